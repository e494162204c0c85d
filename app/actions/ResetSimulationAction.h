#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class SimulationController;
class SimulationData;

// "Reset": puts the simulation's camera back to its starting values and tells
// the viewport.
class ResetSimulationAction : public QAction, public Observer<SimulationData>
{
    Q_OBJECT

public:
    explicit ResetSimulationAction(QWidget* parent);

    void setModel(std::shared_ptr<SimulationData> const& simulation) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);

public slots:
    void execute();

private:
    std::shared_ptr<SimulationController> m_simulationController;
    std::shared_ptr<SimulationData> m_simulation;
};
