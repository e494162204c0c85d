#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class ProjectData;
class SimulationController;

// "Simulate": checks the project, then switches the window to the simulation
// and builds the scene.
class SimulateAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit SimulateAction(QWidget* parent);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);
    // Shows the check's messages itself; true when there are none.
    bool validate();

public slots:
    void execute();

private:
    std::shared_ptr<SimulationController> m_simulationController;
    std::shared_ptr<ProjectData> m_project;
};
