/*
 * Opens the depth-of-field form on the record last given to setModel and does nothing while there
 * is none.
 */
#include "DepthOfFieldAction.h"

#include "ActionUtils.h"
#include "data/DepthOfFieldData.h"
#include "gui/DepthOfFieldCalculatorWidget.h"

#include <QIcon>

DepthOfFieldAction::DepthOfFieldAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("depth-of-field")));
    setText(QAction::tr("Depth of field..."));
    setStatusTip(QAction::tr("Open Depth of Field dialog"));
    connect(this, &QAction::triggered, this, &DepthOfFieldAction::execute);
}

void DepthOfFieldAction::setModel(std::shared_ptr<DepthOfFieldData> const& newModel)
{
    model = newModel;
}

void DepthOfFieldAction::execute()
{
    if (!model)
        return;
    auto* form = new DepthOfFieldCalculatorWidget();
    // The form works on the shared record itself, not on a copy made here, so the dialog's result
    // needs no handling afterwards.
    form->setModel(model);
    form->adjustSize();
    // The dialog takes over the form and deletes it, so form must not be used after this call.
    ActionUtils::runFormDialog(form, QAction::tr("Lenticular Depth of Field"),
                               QIcon::fromTheme(QStringLiteral("depth-of-field")));
}
