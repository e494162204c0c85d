#pragma once

#include "InterlacerJobParameters.h"
#include "data/Observer.h"

#include <QAction>

#include <memory>

class InterlacerWorker;
class ProjectData;

// "Interlace...": checks the print, asks for the output PNG and runs the interlacing job on its own
// thread behind a modal waiting dialog. The written image can become the simulation's input image.
class CreateInterlacedImageAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit CreateInterlacedImageAction(QWidget* parent);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    // Shows the check's messages itself; true when there are none.
    bool validate(std::shared_ptr<ProjectData> const& project);

    // The job's values for the project; keepHeight is the "interlacerToKeepHeight" setting.
    static InterlacerJobParameters jobParameters(ProjectData const& project, QString const& outputFile,
                                                 bool keepHeight);
    // The check's messages for the project, in order; empty when it may be interlaced.
    static QStringList check(std::shared_ptr<ProjectData> const& project);
    // The job for the project with the settings as they are now; the command line runs the same.
    static std::unique_ptr<InterlacerWorker> createWorker(ProjectData const& project, QString const& outputFile);

public slots:
    void execute();

signals:
    void actionExecuted();

private:
    std::shared_ptr<ProjectData> m_project;
};
