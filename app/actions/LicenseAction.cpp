/*
 * Shows the about form, opened at its agreement part, in a modal dialog that deletes the form when
 * closed; the result is ignored, as there is nothing to accept.
 */
#include "LicenseAction.h"

#include "ActionUtils.h"
#include "gui/AboutWidget.h"

#include <QIcon>

LicenseAction::LicenseAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("system-licence")));
    setText(tr("Licence Agreement"));
    setStatusTip(tr("Open Product Licence Agreement dialog"));
    connect(this, &QAction::triggered, this, &LicenseAction::execute);
}

void LicenseAction::execute()
{
    ActionUtils::runFormDialog(new AboutWidget(AboutWidget::AGREEMENT), tr("Ondrix"),
                               QIcon::fromTheme(QStringLiteral("help-about")));
}
