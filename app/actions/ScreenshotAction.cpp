/*
 * Leads from the menu command to a rendered picture file: the simulation's check, the form, the
 * file name, then a worker handed to a job. In execute each step can end the sequence, so the
 * worker is made once all input is there. The static check and createWorker need no action object,
 * which lets a caller without a window apply the same rules and build the same job. A
 * StatusController made for each screenshot links the worker, the waiting dialog and the pausing
 * of the viewport.
 */
#include "ScreenshotAction.h"

#include "ActionUtils.h"
#include "Config.h"
#include "ScreenshotWorker.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "SimulationSceneUtils.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/ScreenshotDataValidator.h"
#include "data/SimulationData.h"
#include "data/SimulationDataValidator.h"
#include "gui/ScreenshotWidget.h"

#include "Angles.h"
#include "CyclesRenderer.h"
#include "FileUtils.h"
#include "ImageDenoiser.h"
#include "Position.h"
#include "SimpleDialog.h"
#include "StatusController.h"

#include <QIcon>

ScreenshotAction::ScreenshotAction(QWidget* parent)
    : QAction(parent), m_simulationController(std::make_shared<SimulationController>())
{
    setIcon(QIcon::fromTheme(QStringLiteral("screenshot")));
    setText(tr("Screenshot"));
    setStatusTip(tr("Generate a Screenshot of the Simulation"));
    connect(this, &QAction::triggered, this, &ScreenshotAction::execute);
}

void ScreenshotAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

void ScreenshotAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    m_simulationController = std::move(controller);
}

void ScreenshotAction::execute()
{
    if (!m_project)
        return;
    if (!validate())
        return;
    if (!displayDataInputDialog())
        return;
    const QString fileName = displayFileSelectionDialog();
    if (fileName.isEmpty())
        return;
    createScreenshot(fileName);
}

bool ScreenshotAction::validate()
{
    SimulationDataValidator validator(m_project, nullptr);
    return ActionUtils::validateOrShowErrors(validator, parentWidget());
}

bool ScreenshotAction::displayDataInputDialog()
{
    // The form works on the project's own screenshot record, the one createWorker reads later, so
    // no values have to be handed on from here.
    auto* form = new ScreenshotWidget(nullptr);
    form->setModel(m_project->simulation()->screenshot());
    form->adjustSize();
    return ActionUtils::runFormDialog(form, tr("Simulation Screenshot"),
                                      QIcon::fromTheme(QStringLiteral("screenshot")));
}

QString ScreenshotAction::displayFileSelectionDialog()
{
    // The type picked in the dialog is not returned on its own: the worker takes the picture
    // format from the extension of this name.
    return FileUtils::getSaveFile(parentWidget(), tr("Generate Screenshot"), Config::getSettingsFile(),
                                  QString::fromLatin1(SettingsKeys::LAST_OPEN_DIR),
                                  tr("JPEG (*.jpg);;PNG (*.png);;TIFF files (*.tif)"), tr("JPEG (*.jpg)"), QString(),
                                  {});
}

void ScreenshotAction::createScreenshot(QString const& fileName)
{
    auto controller = std::make_shared<StatusController>();
    // The lambda reads the member when it is called, so a controller set after this line is the
    // one used.
    ActionUtils::pauseViewportDuringJob(*controller, this, [this] { return m_simulationController.get(); });

    SimpleDialog* dialog = ActionUtils::createWaitingDialog(controller, tr("Generating Screenshot"),
                                                            QIcon::fromTheme(QStringLiteral("screenshot")));
    // Only the end of the job's thread closes it: Escape would hide Cancel while the job goes on.
    dialog->setUserDismissable(false);

    // The release ends this function's ownership: nothing here deletes the worker, and the raw
    // pointer goes on to runJob.
    ScreenshotWorker* worker = createWorker(*m_project, fileName).release();
    worker->setStatusController(controller);

    ActionUtils::runJob(worker, controller, dialog, this, parentWidget(), tr("The screenshot could not be made."));
}

QStringList ScreenshotAction::check(std::shared_ptr<ProjectData> const& project)
{
    SimulationDataValidator simulation(project, nullptr);
    simulation.validate();
    QStringList errors = simulation.getErrors().errors;
    // As the command: the form and its check come only after the simulation's check has passed.
    if (!errors.isEmpty())
        return errors;
    // Reached only with a clean simulation check, after which the screenshot record is read from
    // the project.
    ScreenshotDataValidator screenshot(project->simulation()->screenshot(), nullptr);
    screenshot.validate();
    return screenshot.getErrors().errors;
}

std::unique_ptr<ScreenshotWorker> ScreenshotAction::createWorker(ProjectData const& project, QString const& fileName)
{
    SimulationData const& simulation = *project.simulation();
    ScreenshotData const& screenshot = *simulation.screenshot();
    // Text that is not a whole number gives 0 here. The sizes are narrowed to unsigned short
    // below, so they have to lie within 0 to 65535.
    const int width = screenshot.size().width().toInt(nullptr, 10);
    const int height = screenshot.size().height().toInt(nullptr, 10);
    // The record's position supplies x and y only; the camera's distance from the sheet is the
    // interlacing distance.
    const Position position(simulation.position().x().toDouble(), simulation.position().y().toDouble(),
                            simulation.interlacingDistance().toDouble());

    std::unique_ptr<CyclesRenderer> renderer = SimulationSceneUtils::createRenderer(project);
    renderer->setCameraZoom(simulation.zoom().toDouble());
    // The record holds degrees while the renderer is given radians: 90 becomes about 1.571.
    renderer->setCameraRotation(simulation.rotation().toDouble() * RADIANS_PER_DEGREE);
    renderer->setCameraPosition(position);

    // The worker takes over the renderer with its camera already set, and generateAnaglyph later
    // derives both eye angles from that camera.
    return std::make_unique<ScreenshotWorker>(std::move(renderer), std::make_unique<ImageDenoiser>(), fileName,
                                              static_cast<unsigned short>(width), static_cast<unsigned short>(height),
                                              screenshot.renderingType());
}
