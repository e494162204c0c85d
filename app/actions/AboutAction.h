#pragma once

#include <QAction>

// "About": the product information, on the About tab.
class AboutAction : public QAction
{
    Q_OBJECT

public:
    explicit AboutAction(QWidget* parent = nullptr);

    void execute();
};
