#pragma once

#include <QAction>

// "Licence Agreement": the same form as About, on its Licence tab.
class LicenseAction : public QAction
{
    Q_OBJECT

public:
    explicit LicenseAction(QWidget* parent = nullptr);

    void execute();
};
