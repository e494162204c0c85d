/*
 * Writes the starting camera values into the shared simulation record and then signals reset
 * through the controller, so that a directly connected listener reading the record finds the new
 * values. Without a record the command does nothing.
 */
#include "ResetSimulationAction.h"

#include "SimulationController.h"
#include "data/PositionData.h"
#include "data/SimulationData.h"

#include <QIcon>

// This controller serves until setSimulationController replaces it, so an early trigger has an
// object to emit on.
ResetSimulationAction::ResetSimulationAction(QWidget* parent)
    : QAction(parent), m_simulationController(std::make_shared<SimulationController>())
{
    setIcon(QIcon::fromTheme("zoom-fit-best"));
    setText(tr("Reset"));
    setStatusTip(tr("Reset"));
    connect(this, &QAction::triggered, this, &ResetSimulationAction::execute);
}

void ResetSimulationAction::setModel(std::shared_ptr<SimulationData> const& simulation)
{
    m_simulation = simulation;
}

void ResetSimulationAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    m_simulationController = std::move(controller);
}

void ResetSimulationAction::execute()
{
    if (!m_simulation)
        return;
    m_simulation->setRotation("0.0");
    m_simulation->setPosition(PositionData("0.0", "0.0", "0.0"));
    m_simulation->setZoom("1.0");
    emit m_simulationController->reset();
}
