#pragma once

#include <QAction>

// "Options...": the settings form, which writes each setting itself.
class OptionsAction : public QAction
{
    Q_OBJECT

public:
    explicit OptionsAction(QWidget* parent = nullptr);

    void execute();
};
