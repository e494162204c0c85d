#pragma once

#include "VideoParams.h"
#include "data/Observer.h"

#include <QAction>
#include <QString>

#include <memory>
#include <optional>

class ProjectData;
class SimulationController;
class SimulationVideoWorker;
class StatusController;
class VideoFormat;

// "Video...": the video form over its view model, then the output file, then the sweep rendered and encoded on a
// thread of its own behind a two-bar waiting dialog while the viewport is paused.
class SimulationVideoAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit SimulationVideoAction(QWidget* parent = nullptr);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);

    void execute();
    bool validate();
    std::optional<VideoParams> displayDataInputDialog();
    // The path the encoder gets; empty when the user cancelled. Existing pictures of the sequence are asked about;
    // those beyond frames, the pictures the new sequence will have, are removed when the user agrees.
    QString displayFileSelectionDialog(int frames);
    void createVideo(QString const& fileName, VideoParams const& params);

    // The chosen path with the numbering mark "_[###]" removed from the base name and the format's extension; an
    // empty base name becomes "Video".
    static QString cleanVideoPath(QString const& chosen, VideoFormat const& format);
    // The files an export to path would replace: the file itself for WebM, every numbered picture of a sequence.
    static QStringList existingTargets(QString const& path, VideoFormat const& format);
    // The pictures of an earlier sequence under that name beyond the frames of the new one.
    static QStringList staleFrames(QString const& path, VideoFormat const& format, int frames);

    // The simulation's check, then (when it passed) the video form's check of the project's video settings: the
    // messages in order, empty when a video may be made.
    static QStringList check(std::shared_ptr<ProjectData> const& project);
    // The sweep the video form computes for the project's video settings.
    static VideoParams videoParams(std::shared_ptr<ProjectData> const& project);
    // The job for the project's simulation and video record, with the encoder of its format writing to fileName;
    // the command line runs the same.
    static std::unique_ptr<SimulationVideoWorker> createWorker(ProjectData const& project, QString const& fileName,
                                                               VideoParams const& params);

private:
    // Removes the stale pictures the user agreed to replace; false, and the user told, if one stays.
    bool removeStaleFrames(QString const& path, VideoFormat const& format, int frames);

    std::shared_ptr<ProjectData> m_project;
    std::shared_ptr<SimulationController> m_simulationController;
};
