/*
 * Sets the About command's icon, text and status tip, and connects its trigger to execute(), which
 * builds a new form on each call and hands it to the shared dialog helper.
 */
#include "AboutAction.h"

#include "ActionUtils.h"
#include "gui/AboutWidget.h"

#include <QIcon>

AboutAction::AboutAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
    setText(tr("About"));
    setStatusTip(tr("Open product information dialog"));
    connect(this, &QAction::triggered, this, &AboutAction::execute);
}

void AboutAction::execute()
{
    ActionUtils::runFormDialog(new AboutWidget(AboutWidget::ABOUT), tr("Ondrix"),
                               QIcon::fromTheme(QStringLiteral("help-about")));
}
