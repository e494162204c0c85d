/*
 * Shows the simulated print and keeps its camera in step with the project. The controller's create
 * signal builds a new scene from the record and renders it, while its reset signal only puts the
 * stored camera back. In the other direction, the rotation bar, the zoom actions and camera moves
 * inside the view are written to the record as text with three decimals. The bar works in whole
 * degrees and the camera in radians, so values are converted at each crossing.
 */
#include "SimulationRenderWidget.h"

#include "Config.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "actions/ResetSimulationAction.h"
#include "actions/ScreenshotAction.h"
#include "actions/SimulationSceneUtils.h"
#include "actions/SimulationVideoAction.h"
#include "data/PositionData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

#include "Angles.h"
#include "CyclesWidget.h"
#include "EmptySceneFactory.h"
#include "Position.h"

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.141592653589793;

QString cameraText(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

// The widget starts with a controller of its own so that the actions have one from the start, but
// it connects to the signals of a controller only in setSimulationController(). The order of the
// steps matters: the tool bar and the actions must exist before createToolBars() joins them, and
// the bar and the view before they are connected.
SimulationRenderWidget::SimulationRenderWidget(QWidget* parent)
    : QWidget(parent), controller(std::make_shared<SimulationController>())
{
    createComponents();
    createActions();
    createToolBars();
    connect(rotationBar, &QScrollBar::valueChanged, this, &SimulationRenderWidget::rotationChanged);
    connect(cyclesWidget, &CyclesWidget::sceneChanged, this, &SimulationRenderWidget::cameraChanged);
}

SimulationRenderWidget::~SimulationRenderWidget() = default;

void SimulationRenderWidget::createComponents()
{
    outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);

    frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    innerLayout = new QVBoxLayout(frame);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);

    cyclesWidget = new CyclesWidget(frame);
    rotationBar = new QScrollBar(Qt::Horizontal, frame);
    // An empty range keeps the bar at 0 until createScene() sets the real one.
    rotationBar->setRange(0, 0);
    rotationBar->setValue(0);
    innerLayout->addWidget(cyclesWidget);
    innerLayout->addWidget(rotationBar);

    toolBar = new QToolBar(this);
    toolBar->setFocusPolicy(Qt::StrongFocus);
    outerLayout->addWidget(frame);
    outerLayout->addWidget(toolBar);

    setAutoFillBackground(true);
}

void SimulationRenderWidget::createActions()
{
    zoomInAction = new QAction(this);
    zoomInAction->setIcon(QIcon::fromTheme(QStringLiteral("zoom-in")));
    zoomInAction->setToolTip(tr("Zoom In"));
    zoomInAction->setShortcut(QKeySequence::ZoomIn);
    connect(zoomInAction, &QAction::triggered, this, &SimulationRenderWidget::zoomIn);

    zoomOutAction = new QAction(this);
    zoomOutAction->setIcon(QIcon::fromTheme(QStringLiteral("zoom-out")));
    zoomOutAction->setToolTip(tr("Zoom Out"));
    zoomOutAction->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOutAction, &QAction::triggered, this, &SimulationRenderWidget::zoomOut);

    screenshotAction = new ScreenshotAction(this);
    screenshotAction->setToolTip(tr("Take a Screenshot"));
    screenshotAction->setSimulationController(controller);

    videoAction = new SimulationVideoAction(this);
    videoAction->setToolTip(tr("Generate a Video"));
    videoAction->setSimulationController(controller);

    resetAction = new ResetSimulationAction(this);
    resetAction->setToolTip(tr("Reset"));
    resetAction->setSimulationController(controller);
}

void SimulationRenderWidget::createToolBars()
{
    toolBar->addAction(zoomInAction);
    toolBar->addAction(zoomOutAction);
    toolBar->addAction(resetAction);
    toolBar->addSeparator();
    toolBar->addAction(screenshotAction);
    toolBar->addAction(videoAction);
}

std::shared_ptr<SimulationData> SimulationRenderWidget::simulation() const
{
    return project->simulation();
}

void SimulationRenderWidget::setModel(std::shared_ptr<ProjectData> const& newProject)
{
    // Handing over the same project again must not clear the scene that is on show.
    if (newProject == project)
        return;
    project = newProject;
    screenshotAction->setModel(project);
    videoAction->setModel(project);
    resetAction->setModel(project ? project->simulation() : nullptr);
    // A new or loaded project shows nothing until the next Simulate.
    cyclesWidget->setupScene(std::make_unique<EmptySceneFactory>());
}

void SimulationRenderWidget::setSimulationController(std::shared_ptr<SimulationController> newController)
{
    // Old connections go first. Without this, handing over the same controller twice would run
    // create() twice for one signal.
    if (controller)
        disconnect(controller.get(), nullptr, this, nullptr);
    controller = std::move(newController);
    connect(controller.get(), &SimulationController::pause, this, [this](bool paused) { cyclesWidget->pause(paused); });
    connect(controller.get(), &SimulationController::create, this, &SimulationRenderWidget::create);
    connect(controller.get(), &SimulationController::reset, this, &SimulationRenderWidget::updateScene);
    screenshotAction->setSimulationController(controller);
    videoAction->setSimulationController(controller);
    resetAction->setSimulationController(controller);
}

// The sample count is read from the settings at each create signal, so a changed setting applies
// from the next simulation on. It is set before createScene(), which already starts the rendering.
void SimulationRenderWidget::create()
{
    const SessionSettings settings(Config::getSettingsFile());
    cyclesWidget->setSamples(
        static_cast<unsigned short>(SettingsKeys::boundedValue(settings, SettingsKeys::ONLINE_SAMPLES_SETTING)));
    createScene();
}

void SimulationRenderWidget::createScene()
{
    if (!project)
        return;
    SimulationData const& data = *simulation();

    const double d = data.interlacingDistance().toDouble();
    const double angleOfView = data.angleOfView().toDouble();
    const double rotation = data.rotation().toDouble();
    const Position position(data.position().x().toDouble(), data.position().y().toDouble(), d);
    const double zoom = data.zoom().toDouble();

    {
        // Setting the range or the value would otherwise emit valueChanged, and rotationChanged()
        // would store the bar's whole degrees: a rotation of "12.400" would turn into "12.000".
        const QSignalBlocker blocker(rotationBar);
        // The bar reaches half the angle of view to either side, rounded to whole degrees with
        // halves away from zero: 45 gives 22.5 and so a range of -23 to 23. The range is set
        // before the value because the bar clips its value to the range.
        const int half = static_cast<int>(std::round(angleOfView * 0.5));
        rotationBar->setRange(-half, half);
        rotationBar->setValue(static_cast<int>(std::round(rotation)));
    }

    // Rendering comes last, after the stored camera has been applied. The camera gets the exact
    // rotation, while the bar shows it rounded.
    cyclesWidget->setupScene(SimulationSceneUtils::sceneFactory(*project));
    cyclesWidget->setCameraRotation(rotation * RADIANS_PER_DEGREE);
    cyclesWidget->setCameraPosition(position);
    cyclesWidget->setCameraZoom(zoom);
    cyclesWidget->render();

    updateView();
}

// Puts the stored camera back into the existing scene, without building it anew or changing the
// bar's range. A stored rotation beyond that range still reaches the camera, while the bar stops
// at its end.
void SimulationRenderWidget::updateScene()
{
    if (!project)
        return;
    SimulationData const& data = *simulation();
    const double d = data.interlacingDistance().toDouble();
    const double rotation = data.rotation().toDouble();
    const Position position(data.position().x().toDouble(), data.position().y().toDouble(), d);
    const double zoom = data.zoom().toDouble();
    {
        // Blocked for the same reason as in createScene(): the rounded value must not be written
        // back.
        const QSignalBlocker blocker(rotationBar);
        rotationBar->setValue(static_cast<int>(std::round(rotation)));
    }
    cyclesWidget->setCameraRotation(rotation * RADIANS_PER_DEGREE);
    cyclesWidget->setCameraPosition(position);
    cyclesWidget->setCameraZoom(zoom);
    updateView();
}

// Each zoom action stays enabled only while the camera is strictly inside the limit on its side.
// Run this after a zoom change made here, or the buttons show the old state.
void SimulationRenderWidget::updateView()
{
    const double zoom = cyclesWidget->getCameraZoom();
    zoomInAction->setEnabled(cyclesWidget->getCameraMaxZoom() > zoom);
    zoomOutAction->setEnabled(zoom > cyclesWidget->getCameraMinZoom());
}

void SimulationRenderWidget::rotationChanged()
{
    const int value = rotationBar->value();
    cyclesWidget->setCameraRotation(value * RADIANS_PER_DEGREE);
    if (project)
        simulation()->setRotation(cameraText(value));
}

void SimulationRenderWidget::zoomIn()
{
    // The factors 1.25 and 0.8 undo each other, so zooming in from 2 gives 2.5 and zooming out
    // again gives 2, unless a limit cuts a step short.
    const double zoom = std::min(cyclesWidget->getCameraZoom() * 1.25, cyclesWidget->getCameraMaxZoom());
    if (project)
        simulation()->setZoom(cameraText(zoom));
    cyclesWidget->setCameraZoom(zoom);
    updateView();
}

void SimulationRenderWidget::zoomOut()
{
    const double zoom = std::max(cyclesWidget->getCameraZoom() * 0.8, cyclesWidget->getCameraMinZoom());
    if (project)
        simulation()->setZoom(cameraText(zoom));
    cyclesWidget->setCameraZoom(zoom);
    updateView();
}

// Takes over a camera change made inside the view: zoom, rotation and position are read from it,
// turned into record text and stored. Only the rotation is limited here.
void SimulationRenderWidget::cameraChanged()
{
    if (!project)
        return;
    SimulationData& data = *simulation();
    data.setZoom(cameraText(cyclesWidget->getCameraZoom()));
    double rotation = cyclesWidget->getCameraRotation() * 180.0 / PI;
    // A drag turns the print no further than the rotation bar reaches. A rotation stored beyond it stays until
    // the camera turns.
    const double low = rotationBar->minimum();
    const double high = rotationBar->maximum();
    // Half of the last stored decimal is the threshold, so the rounding in cameraText() does not
    // count as a turn. The comparison is negated because comparisons with NaN are false: a NaN
    // rotation thus counts as turned.
    const bool turned = !(std::abs(rotation - data.rotation().toDouble()) < 0.0005);
    if (turned && !(rotation >= low && rotation <= high)) {
        // NaN is caught first, since clamp would pass it through. With a range of -23 to 23, a
        // drag to 30 stores "23.000" and the camera is set back to match.
        rotation = std::isnan(rotation) ? 0.0 : std::clamp(rotation, low, high);
        cyclesWidget->setCameraRotation(rotation * RADIANS_PER_DEGREE);
    }
    data.setRotation(cameraText(rotation));
    const Position position = cyclesWidget->getCameraPosition();
    // The third coordinate is stored as a fixed text. Both createScene() and updateScene() take
    // the camera's distance from the interlacing distance instead.
    data.setPosition(PositionData(cameraText(position.x()), cameraText(position.y()), QStringLiteral("0.0")));
}
