#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class QAction;
class QFileSystemWatcher;
class ProjectData;
class SimulationData;

namespace Ui {
class SimulationMenuBar;
}

// The Simulation panel beside the Simulation tab: edits the simulation parameters of the current project
// and shows the interlaced image to be simulated.
class SimulationMenuBar : public QWidget, public Observer<ProjectData>
{
    Q_OBJECT

public:
    SimulationMenuBar(QAction* loadInterlacedImageAction, QAction* simulateAction, QWidget* parent = nullptr);
    ~SimulationMenuBar() override;

    void setModel(std::shared_ptr<ProjectData> const& project) override;

private slots:
    void updateView();

private:
    std::shared_ptr<SimulationData> simulation() const;

    void angleOfViewEditingFinished();
    void interlacingDistanceEditingFinished();
    void frameSizeEditingFinished();
    void registrationStateChanged();

    void refreshAngleOfView();
    void refreshInterlacingDistance();
    void refreshBorderSize();
    void refreshBorderColor();
    void refreshBackgroundColor();
    void refreshImageInfo();

    std::unique_ptr<Ui::SimulationMenuBar> ui;
    std::shared_ptr<ProjectData> model;
    // The shown image and its folder: a job that writes the file again is seen at once.
    QFileSystemWatcher* imageWatcher;
};
