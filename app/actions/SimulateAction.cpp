/*
 * Passes the request to simulate on to the controller as two signals, init and then create, once
 * the project has passed its check. No scene is built here; that is left to whatever is connected
 * to the controller.
 */
#include "SimulateAction.h"

#include "ActionUtils.h"
#include "SimulationController.h"
#include "data/ProjectData.h"
#include "data/SimulationDataValidator.h"

#include <QIcon>

SimulateAction::SimulateAction(QWidget* parent)
    : QAction(parent), m_simulationController(std::make_shared<SimulationController>())
{
    setIcon(QIcon::fromTheme("eye"));
    setText(tr("Simulate"));
    setStatusTip(tr("Simulate"));
    connect(this, &QAction::triggered, this, &SimulateAction::execute);
}

void SimulateAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

void SimulateAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    m_simulationController = std::move(controller);
}

bool SimulateAction::validate()
{
    SimulationDataValidator validator(m_project, nullptr);
    return ActionUtils::validateOrShowErrors(validator, parentWidget());
}

void SimulateAction::execute()
{
    if (!m_project)
        return;
    if (!validate())
        return;
    // The order matters: init announces the simulation before create asks for its scene.
    emit m_simulationController->init();
    emit m_simulationController->create();
}
