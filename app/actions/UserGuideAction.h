#pragma once

#include "gui/UserGuideWidget.h"

#include <QAction>
#include <QPointer>

// "User Guide": the guide compiled into the program, in a window of its own beside the main window.
class UserGuideAction : public QAction
{
    Q_OBJECT

public:
    explicit UserGuideAction(QWidget* parent = nullptr);

    void execute();

    // The open guide window, null while none is open.
    UserGuideWidget* window() const { return m_window; }

private:
    QPointer<UserGuideWidget> m_window;
};
