#pragma once

#include "data/Observer.h"

#include <QAction>
#include <QString>
#include <QStringList>

#include <memory>

class ProjectData;
class ScreenshotWorker;
class SimulationController;

// "Screenshot": the screenshot form, then the file, then the offline render on a thread of its own while the
// viewport is paused.
class ScreenshotAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit ScreenshotAction(QWidget* parent = nullptr);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);

    void execute();
    bool validate();
    bool displayDataInputDialog();
    QString displayFileSelectionDialog();
    void createScreenshot(QString const& fileName);

    // The simulation's check, then (when it passed) the form's check of the screenshot record: the messages in
    // order, empty when a screenshot may be made.
    static QStringList check(std::shared_ptr<ProjectData> const& project);
    // The job for the project's simulation and screenshot record; the command line runs the same.
    static std::unique_ptr<ScreenshotWorker> createWorker(ProjectData const& project, QString const& fileName);

private:
    std::shared_ptr<ProjectData> m_project;
    std::shared_ptr<SimulationController> m_simulationController;
};
