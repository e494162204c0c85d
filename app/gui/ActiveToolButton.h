#pragma once

#include <QToolButton>

class QAction;

// Tool button that follows a bound action from the action's next change on.
class ActiveToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ActiveToolButton(QWidget* parent = nullptr);

    void setAction(QAction* action);

private:
    void refresh();

    QAction* action = nullptr;
};
