/*
 * Shows the settings form in a modal dialog that deletes the form when closed; the result is
 * ignored because the form does the writing itself.
 */
#include "OptionsAction.h"

#include "ActionUtils.h"
#include "gui/OptionsWidget.h"

#include <QIcon>

OptionsAction::OptionsAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("preferences-system")));
    setText(tr("Options..."));
    setStatusTip(tr("Open options dialog"));
    connect(this, &QAction::triggered, this, &OptionsAction::execute);
}

void OptionsAction::execute()
{
    auto* form = new OptionsWidget();
    form->adjustSize();
    ActionUtils::runFormDialog(form, tr("Options"), QIcon::fromTheme(QStringLiteral("preferences-system")));
}
