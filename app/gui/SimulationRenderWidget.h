#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class CyclesWidget;
class ProjectData;
class QAction;
class QFrame;
class QScrollBar;
class QToolBar;
class QVBoxLayout;
class ResetSimulationAction;
class ScreenshotAction;
class SimulationVideoAction;
class SimulationController;
class SimulationData;

// The Simulation tab's 3D viewport: the print path-traced under its lens sheet, turned with the bar below
// and zoomed from the tool bar. Every camera change is written back into the project.
class SimulationRenderWidget : public QWidget, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit SimulationRenderWidget(QWidget* parent = nullptr);
    ~SimulationRenderWidget() override;

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);

    void createScene();
    void updateScene();
    void updateView();

private:
    void createComponents();
    void createActions();
    void createToolBars();

    std::shared_ptr<SimulationData> simulation() const;

    void create();
    void rotationChanged();
    void zoomIn();
    void zoomOut();
    void cameraChanged();

    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    ScreenshotAction* screenshotAction = nullptr;
    SimulationVideoAction* videoAction = nullptr;
    ResetSimulationAction* resetAction = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* innerLayout = nullptr;
    QFrame* frame = nullptr;
    QScrollBar* rotationBar = nullptr;
    QToolBar* toolBar = nullptr;
    CyclesWidget* cyclesWidget = nullptr;
    std::shared_ptr<ProjectData> project;
    std::shared_ptr<SimulationController> controller;
};
