/*
 * Binds a button to an action both ways: a click triggers the action, and the action's changed
 * signal copies its state and appearance to the button.
 */
#include "ActiveToolButton.h"

#include <QAction>

ActiveToolButton::ActiveToolButton(QWidget* parent) : QToolButton(parent) {}

void ActiveToolButton::setAction(QAction* newAction)
{
    action = newAction;
    connect(this, &QAbstractButton::clicked, newAction, &QAction::trigger);
    connect(newAction, &QAction::changed, this, &ActiveToolButton::refresh);
}

void ActiveToolButton::refresh()
{
    if (!action)
        return;
    setEnabled(action->isEnabled());
    setIcon(action->icon());
    setText(action->text());
    // Must follow setText, which replaces the shortcut with the text's mnemonic or clears it.
    setShortcut(action->shortcut());
    setToolTip(action->toolTip());
}
