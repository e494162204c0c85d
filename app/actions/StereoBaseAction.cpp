/*
 * Ties the action to execute(), which opens the calculator on the record last given to setModel()
 * and does nothing while there is none.
 */
#include "StereoBaseAction.h"

#include "ActionUtils.h"
#include "data/StereoBaseData.h"
#include "gui/StereoBaseCalculatorWidget.h"

#include <QIcon>

StereoBaseAction::StereoBaseAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("stereo-base")));
    setText(QAction::tr("Stereo base..."));
    setStatusTip(QAction::tr("Open Stereo Base calculator"));
    connect(this, &QAction::triggered, this, &StereoBaseAction::execute);
}

void StereoBaseAction::setModel(std::shared_ptr<StereoBaseData> const& newModel)
{
    model = newModel;
}

void StereoBaseAction::execute()
{
    if (!model)
        return;
    // A new form for each call, handed to runFormDialog(); no pointer to it is kept here.
    auto* form = new StereoBaseCalculatorWidget();
    form->setModel(model);
    form->adjustSize();
    ActionUtils::runFormDialog(form, QAction::tr("Stereo Base"), QIcon::fromTheme(QStringLiteral("stereo-base")));
}
