/*
 * Produces a video file or a numbered picture sequence of the simulation. The command checks the
 * project, takes the sweep from a form, settles the target name along with any files it would
 * replace, and then hands a worker to a job. The number of frames is needed before the render
 * starts, because it decides which pictures of an older sequence have to go. The static functions
 * hold the rules for names, checks and the worker, so they can be used without the dialogs.
 */
#include "SimulationVideoAction.h"

#include "ActionUtils.h"
#include "Config.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "SimulationSceneUtils.h"
#include "SimulationVideoViewModel.h"
#include "SimulationVideoWorker.h"
#include "TemporaryDir.h"
#include "VideoUtils.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/SimulationDataValidator.h"
#include "data/SimulationVideoData.h"
#include "gui/SimulationVideoWidget.h"

#include "AdvancedWaitingWidget.h"
#include "CyclesRenderer.h"
#include "FileUtils.h"
#include "ImageDenoiser.h"
#include "ImageVideoEncoder.h"
#include "Position.h"
#include "SimpleDialog.h"
#include "StatusController.h"
#include "WebmVideoEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QRegExp>

#include <algorithm>

namespace {
// The mark in brackets only shows that numbers will follow; cleanVideoPath takes it out again.
const QString PROPOSED_SEQUENCE_NAME = QStringLiteral("Video_[###]");
const QString FALLBACK_BASE_NAME = QStringLiteral("Video");
// Used for WebM alone: a picture sequence has no playing speed.
constexpr unsigned short FRAMES_PER_SECOND = 24;

bool isWebm(VideoFormat const& format)
{
    return format.value() == VideoFormat::WEBM.value();
}
} // namespace

SimulationVideoAction::SimulationVideoAction(QWidget* parent)
    : QAction(parent), m_simulationController(std::make_shared<SimulationController>())
{
    setIcon(QIcon::fromTheme(QStringLiteral("video")));
    setText(tr("Video..."));
    setStatusTip(tr("Generate a Video of the Simulation"));
    connect(this, &QAction::triggered, this, &SimulationVideoAction::execute);
}

void SimulationVideoAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

void SimulationVideoAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    m_simulationController = std::move(controller);
}

void SimulationVideoAction::execute()
{
    if (!m_project)
        return;
    if (!validate())
        return;
    const std::optional<VideoParams> params = displayDataInputDialog();
    if (!params)
        return;
    // An empty name stands for a cancelled dialog and also for old pictures that could not be
    // removed; either way no video is started.
    const QString fileName = displayFileSelectionDialog(params->frames());
    if (fileName.isEmpty())
        return;
    createVideo(fileName, *params);
}

bool SimulationVideoAction::validate()
{
    SimulationDataValidator validator(m_project, nullptr);
    return ActionUtils::validateOrShowErrors(validator, parentWidget());
}

std::optional<VideoParams> SimulationVideoAction::displayDataInputDialog()
{
    // Shared with the form and kept here, so that the entered values can still be read after the
    // dialog has ended.
    auto viewModel = std::make_shared<SimulationVideoViewModel>(m_project);
    auto* form = new SimulationVideoWidget(nullptr);
    form->setModel(viewModel);
    form->adjustSize();
    if (!ActionUtils::runFormDialog(form, tr("Simulation Video"), QIcon::fromTheme(QStringLiteral("video"))))
        return std::nullopt;
    return viewModel->videoParams();
}

// Makes the final path from the dialog's answer: the last extension and the numbering mark go, and
// the format's own extension is added. With the PNG format, "/out/Video_[###].png" becomes
// "/out/Video.png". For a sequence this is the base from which ImageVideoEncoder finds its
// numbered files, not the name of one picture.
QString SimulationVideoAction::cleanVideoPath(QString const& chosen, VideoFormat const& format)
{
    const QFileInfo info(chosen);
    QString baseName = info.completeBaseName();
    // Only the numbering mark the file dialog proposes: everything else is the user's name as typed.
    baseName.remove(QRegExp(QStringLiteral("_\\[#+\\]"), Qt::CaseSensitive, QRegExp::RegExp));
    // "_01" or "_[###]" alone would leave a hidden ".png" behind.
    if (baseName.isEmpty())
        baseName = FALLBACK_BASE_NAME;
    return info.absolutePath() + QLatin1Char('/') + baseName + format.fileExtension();
}

// Lists what a new video would meet on disk: at most the one file for WebM, otherwise the numbered
// pictures in ascending order, since the values of a QMap follow its keys. The question to the
// user relies on that order when it names the first one.
QStringList SimulationVideoAction::existingTargets(QString const& path, VideoFormat const& format)
{
    if (isWebm(format))
        return QFileInfo::exists(path) ? QStringList({path}) : QStringList();
    return ImageVideoEncoder::existingFrames(path).values();
}

// Finds the pictures that the new sequence will not overwrite. With 24 frames and existing
// pictures numbered 20 to 30, the result is 25 to 30. WebM has a single file and therefore nothing
// stale.
QStringList SimulationVideoAction::staleFrames(QString const& path, VideoFormat const& format, int frames)
{
    QStringList result;
    if (isWebm(format))
        return result;
    const QMap<int, QString> existing = ImageVideoEncoder::existingFrames(path);
    // The search is strict, so the picture whose number equals the frame count is left out. A
    // negative count is treated as 0.
    for (auto it = existing.upperBound(std::max(frames, 0)); it != existing.end(); ++it)
        result << it.value();
    return result;
}

// Asks for a name until it is free, the user agrees to replace what is there, or the dialog is
// cancelled. The format comes from the form's record, so the dialog offers just the matching file
// type.
QString SimulationVideoAction::displayFileSelectionDialog(int frames)
{
    const VideoFormat format = m_project->simulation()->simulationVideo()->format();
    QString filter;
    if (format.value() == VideoFormat::JPEG_SEQUENCE.value())
        filter = tr("JPEG (*.jpg)");
    else if (format.value() == VideoFormat::PNG_SEQUENCE.value())
        filter = tr("PNG (*.png)");
    else if (format.value() == VideoFormat::TIFF_SEQUENCE.value())
        filter = tr("TIFF (*.tif)");
    else
        filter = tr("WebM (*.webm)");
    QString proposed = isWebm(format) ? QString() : PROPOSED_SEQUENCE_NAME;

    for (;;) {
        const QString chosen =
            FileUtils::getSaveFile(parentWidget(), tr("Generate Video"), Config::getSettingsFile(),
                                   QString::fromLatin1(SettingsKeys::LAST_OPEN_DIR), filter, filter, proposed, {});
        if (chosen.isEmpty())
            return chosen;
        const QString path = cleanVideoPath(chosen, format);
        // The file dialog asked about the name it returned; what the cleaning made of it is asked about here.
        QStringList targets = existingTargets(path, format);
        // The name was left unchanged by the cleaning, so the dialog's own question already
        // covered it and asking again would be a repetition. Other pictures of the sequence stay
        // in the list.
        if (QFileInfo(chosen).absoluteFilePath() == path)
            targets.removeAll(path);
        if (targets.isEmpty())
            return path;
        // The count in the text leaves out the picture that is named: five targets give the first
        // name and "4 more".
        const QString question =
            targets.size() == 1
                ? tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(targets.first()).fileName())
                : tr("%1 and %n more picture(s) of this sequence already exist.\nDo you want to replace them?", nullptr,
                     targets.size() - 1)
                      .arg(QFileInfo(targets.first()).fileName());
        // No is the default button, so pressing Enter does not replace files. On Yes the surplus
        // pictures are deleted at once, before the render begins, and cancelling the render later
        // does not bring them back.
        if (QMessageBox::warning(parentWidget(), tr("Generate Video"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes)
            return removeStaleFrames(path, format, frames) ? path : QString();
        // After No the dialog opens again with the name just chosen, ready to be changed.
        proposed = QFileInfo(chosen).fileName();
    }
}

bool SimulationVideoAction::removeStaleFrames(QString const& path, VideoFormat const& format, int frames)
{
    // Pictures of an earlier, longer sequence would stand beside the new ones as if they belonged to it.
    for (const QString& stale : staleFrames(path, format, frames)) {
        // The first failure ends the removal; pictures deleted before it stay deleted.
        if (!QFile::remove(stale)) {
            QMessageBox::critical(parentWidget(), tr("Error"),
                                  tr("%1 cannot be removed.").arg(QDir::toNativeSeparators(stale)), QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void SimulationVideoAction::createVideo(QString const& fileName, VideoParams const& params)
{
    // The worker reports to both controllers, but the viewport's pause and runJob are tied to the
    // primary one alone. The secondary one serves the second display of the waiting widget.
    auto primary = std::make_shared<StatusController>();
    auto secondary = std::make_shared<StatusController>();
    // The member is looked up at the time of the call, so a controller replaced during the job is
    // respected.
    ActionUtils::pauseViewportDuringJob(*primary, this, [this] { return m_simulationController.get(); });

    auto* waitingWidget = new AdvancedWaitingWidget(nullptr);
    waitingWidget->setPrimaryStatusController(primary);
    waitingWidget->setSecondaryStatusController(secondary);
    SimpleDialog* dialog =
        ActionUtils::createJobDialog(waitingWidget, tr("Generating Video"), QIcon::fromTheme(QStringLiteral("video")));
    // Only the end of the job's thread closes it: Escape would hide Cancel while the job goes on.
    dialog->setUserDismissable(false);

    // Built from the project as it is now, after the dialogs. The release hands on a raw pointer,
    // so this function no longer deletes the worker.
    SimulationVideoWorker* worker = createWorker(*m_project, fileName, params).release();
    worker->setPrimaryStatusController(primary);
    worker->setSecondaryStatusController(secondary);

    ActionUtils::runJob(worker, primary, dialog, this, parentWidget(), tr("The video could not be made."));
}

QStringList SimulationVideoAction::check(std::shared_ptr<ProjectData> const& project)
{
    SimulationDataValidator simulation(project, nullptr);
    simulation.validate();
    QStringList errors = simulation.getErrors().errors;
    // As the command: the form and its check come only after the simulation's check has passed.
    if (errors.isEmpty())
        errors << SimulationVideoViewModel(project).validate();
    return errors;
}

// Gives the same sweep as the form would, from a temporary view model on the project's stored
// values.
VideoParams SimulationVideoAction::videoParams(std::shared_ptr<ProjectData> const& project)
{
    return SimulationVideoViewModel(project).videoParams();
}

std::unique_ptr<SimulationVideoWorker>
SimulationVideoAction::createWorker(ProjectData const& project, QString const& fileName, VideoParams const& params)
{
    SimulationData const& simulation = *project.simulation();
    SimulationVideoData const& video = *simulation.simulationVideo();
    const double distance = simulation.interlacingDistance().toDouble();
    const unsigned short width = video.resolution().getWidth();
    const unsigned short height = video.resolution().getHeight();
    // The angle between the two eyes depends on the viewing distance, so it is worked out once
    // here and given to the worker for the whole sweep.
    const double eyesAngle = VideoUtils::eyesAngle(VideoUtils::STANDARD_EYES_DISTANCE, distance);

    std::unique_ptr<CyclesRenderer> renderer = SimulationSceneUtils::createRenderer(project);
    // The camera starts on the axis straight in front of the sheet. Unlike a screenshot, a video
    // does not take over the record's x and y, zoom or rotation.
    renderer->setCameraPosition(Position(0.0, 0.0, distance));

    std::unique_ptr<VideoEncoder> encoder;
    // WebM needs the picture size, the speed and a temporary folder in advance. The back-and-forth
    // option goes to this encoder only; a picture sequence gets nothing but its base path.
    if (isWebm(video.format()))
        encoder = std::make_unique<WebmVideoEncoder>(fileName, width, height, FRAMES_PER_SECOND,
                                                     video.isBackAndForthEnabled(),
                                                     TemporaryDir::getPath(QStringLiteral("encoder")));
    else
        encoder = std::make_unique<ImageVideoEncoder>(fileName);

    // The form refuses a sweep without frames; a negative count never reaches the worker as a huge one.
    const unsigned int frames = static_cast<unsigned int>(std::max(params.frames(), 0));
    // The worker becomes the owner of renderer, denoiser and encoder, so all three live as long as
    // the job needs them.
    return std::make_unique<SimulationVideoWorker>(std::move(renderer), std::make_unique<ImageDenoiser>(),
                                                   std::move(encoder), params.startAngle(), params.angleIncrement(),
                                                   frames, eyesAngle, width, height, video.renderingType());
}
