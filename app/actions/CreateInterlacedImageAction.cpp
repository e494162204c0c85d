/*
 * Turns a project into an interlacing job and runs it behind a waiting dialog. execute checks the
 * project, then the picture files, asks for the output file and only then builds the worker, so
 * every refusal comes before a thread exists. jobParameters does the conversion from the project's
 * texts to numbers, and createWorker adds the one setting it needs. These two and check are static
 * and use no window, so a job can also be made without the action.
 */
#include "CreateInterlacedImageAction.h"

#include "ActionUtils.h"
#include "Config.h"
#include "FileUtils.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "SimpleDialog.h"
#include "StatusController.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/InterlacingValidator.h"
#include "data/LayoutUtils.h"
#include "data/PictureFiles.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/TransitionType.h"
#include "interlacer/InterlacerWorker.h"

#include <QIcon>

CreateInterlacedImageAction::CreateInterlacedImageAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme("cogs"));
    setText(tr("Interlace..."));
    setStatusTip(tr("Interlace"));
    connect(this, &QAction::triggered, this, &CreateInterlacedImageAction::execute);
}

void CreateInterlacedImageAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

bool CreateInterlacedImageAction::validate(std::shared_ptr<ProjectData> const& project)
{
    return ActionUtils::showErrors(check(project), parentWidget());
}

QStringList CreateInterlacedImageAction::check(std::shared_ptr<ProjectData> const& project)
{
    InterlacingValidator validator(project, nullptr);
    // The check also refuses a sequence whose pictures are all disabled: the job needs at least one.
    validator.validate();
    return validator.getErrors().errors;
}

// The caller owns the worker returned. The keep-height setting is read at this moment, so a later
// change does not reach a worker already made.
std::unique_ptr<InterlacerWorker> CreateInterlacedImageAction::createWorker(ProjectData const& project,
                                                                            QString const& outputFile)
{
    const SessionSettings settings(Config::getSettingsFile());
    const bool keepHeight = settings.value(SettingsKeys::INTERLACER_TO_KEEP_HEIGHT).toBool();
    const InterlacerJobParameters p = jobParameters(project, outputFile, keepHeight);
    return std::make_unique<InterlacerWorker>(p.inputImages, p.outputFile, p.opticalPitch, p.horizontalResolution,
                                              p.verticalResolution, p.width, p.height, p.stretchEnabled, p.layout,
                                              p.marginWidth, p.marginHeight, p.transitionWeight, p.transitionType,
                                              p.bokehEnabled, p.sideImagesToBlend);
}

// The result depends on the arguments alone, as the setting comes in as keepHeight. The project
// must have a print and an image, and should have passed check, since the texts are converted here
// without testing whether they are numbers.
InterlacerJobParameters CreateInterlacedImageAction::jobParameters(ProjectData const& project,
                                                                   QString const& outputFile, bool keepHeight)
{
    const PrintData& print = *project.print();
    const ImageData& image = *print.image();
    const PageLayout page = LayoutUtils::convert(print);

    InterlacerJobParameters parameters;
    parameters.outputFile = outputFile;
    // The pitch is turned into the width of one lens: 50 lenses per inch gives 1 / 50 = 0.02 inch.
    // A text that is not a number converts to 0 and would make the width infinite, which is why
    // the check has to come first.
    parameters.opticalPitch = 1.0 / print.opticalPitch().toDouble();
    parameters.horizontalResolution = print.horizontalResolution().toDouble();
    parameters.verticalResolution = print.verticalResolution().toDouble();
    parameters.width = page.getTotalWidth();
    parameters.height = page.getTotalHeight();
    // The setting and the parameter are opposites: keeping the height means no stretching.
    parameters.stretchEnabled = !keepHeight;
    parameters.layout = print.layoutOption();
    parameters.marginWidth = page.getMarginWidth();
    parameters.marginHeight = page.getMarginHeight();
    parameters.transitionWeight = image.transitionCurveWeight().toDouble();
    // Any curve type other than SMOOTH becomes LINEAR.
    parameters.transitionType =
        image.transitionCurveType() == TransitionType::SMOOTH ? TransitionCurve::SMOOTH : TransitionCurve::LINEAR;
    parameters.bokehEnabled = image.bokeh();
    // A text that is not a whole number gives 0. The value has to stay within 65535, because the
    // cast keeps only the low 16 bits: 65537 would become 1.
    parameters.sideImagesToBlend = static_cast<uint16_t>(image.sideImagesToBlend().toUInt(nullptr, 10));
    // Disabled pictures are left out and the rest keep their order, so A, B, C with B disabled
    // gives A, C.
    for (const auto& entry : *image.files()) {
        if (entry->isEnabled())
            parameters.inputImages.append(entry->filePath());
    }
    return parameters;
}

void CreateInterlacedImageAction::execute()
{
    // A project loaded while the dialogs are open must not change what this job checks and interlaces.
    const std::shared_ptr<ProjectData> project = m_project;
    if (!project)
        return;
    if (!validate(project))
        return;
    // Every unreadable picture is named before the user picks a file, not the first one after the job failed.
    const QStringList unreadable = PictureFiles::unreadable(*project->print()->image()->files());
    if (!unreadable.isEmpty()) {
        ActionUtils::showErrors({PictureFiles::unreadableMessage(unreadable)}, parentWidget());
        return;
    }

    SessionSettings settings(Config::getSettingsFile());
    const QString filter = tr("Image (*.png)");
    const QString outputFile =
        FileUtils::getSaveFile(parentWidget(), tr("Save interlaced image"), Config::getSettingsFile(),
                               SettingsKeys::LAST_OPEN_DIR, filter, filter, QString(), {});
    // An empty name means the user cancelled; nothing has been created yet that would need
    // cleaning up.
    if (outputFile.isEmpty())
        return;

    // Ownership is given up here because runJob connects the worker's finished signal to its
    // deleteLater; a unique_ptr kept in this function would delete it while the thread still uses
    // it.
    InterlacerWorker* worker = createWorker(*project, outputFile).release();
    // Read before the job starts, so changing the option while it runs has no effect on this
    // image.
    const bool autoLoad = settings.value(SettingsKeys::AUTO_LOAD_INTERLACED_IMAGE).toBool();

    auto controller = std::make_shared<StatusController>();
    auto* dialog =
        ActionUtils::createWaitingDialog(controller, tr("Interlacing"), QIcon(":/resources/images/Interlacer.svg"));
    // Only the end of the job's thread closes it.
    dialog->setUserDismissable(false);

    // The worker and the dialog share one controller, which is how the progress reaches the
    // window. It has to be set before runJob, which starts the thread.
    worker->setStatusController(controller);

    // The image belongs to the project the job was started for, even if another one is loaded meanwhile;
    // a project that has been closed since gets nothing.
    const std::weak_ptr<ProjectData> target = project;
    // With this as the context, the lambda runs in the action's thread and not in the worker's, so
    // the simulation data is changed only there. The connection also ends if the action is
    // destroyed.
    connect(worker, &InterlacerWorker::imageSaved, this, [target, autoLoad](QString const& file) {
        if (!autoLoad)
            return;
        if (const auto locked = target.lock())
            locked->simulation()->setInputImageFileName(file);
    });

    ActionUtils::runJob(worker, controller, dialog, this, parentWidget(), tr("Interlacing failed."));
    // runJob returns as soon as the thread is started, so this signal says that a job was
    // launched, not that the image exists. The early returns above do not emit it.
    emit actionExecuted();
}
