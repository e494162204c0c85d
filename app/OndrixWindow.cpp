#include "OndrixWindow.h"

#include "Config.h"
#include "FileUtils.h"
#include "RecentFilesMenu.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "actions/AboutAction.h"
#include "actions/AddImagesAction.h"
#include "actions/CreateInterlacedImageAction.h"
#include "actions/DepthOfFieldAction.h"
#include "actions/LicenseAction.h"
#include "actions/LoadImagesAction.h"
#include "actions/LoadInterlacedImageAction.h"
#include "actions/OptionsAction.h"
#include "actions/PitchTestAction.h"
#include "actions/SaveProjectAction.h"
#include "actions/SaveProjectAsAction.h"
#include "actions/SimulateAction.h"
#include "actions/StereoBaseAction.h"
#include "data/DataSerializer.h"
#include "data/ImageData.h"
#include "data/PictureFiles.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "gui/AnaglyphImagePreviewWidget.h"
#include "gui/AnaglyphListView.h"
#include "gui/AnaglyphListViewMediator.h"
#include "gui/CompositeImageListViewMediator.h"
#include "gui/CompositeImageListViewWidget.h"
#include "gui/CompositeImagePreviewWidget.h"
#include "gui/ImageListViewModel.h"
#include "gui/MarkedScrollBar.h"
#include "gui/PrintMenuBar.h"
#include "gui/SidebarScrollArea.h"
#include "gui/SimulationMenuBar.h"
#include "gui/SimulationRenderWidget.h"
#include "gui/ThumbImagePreviewWidget.h"
#include "gui/ThumbListView.h"
#include "gui/ThumbListViewMediator.h"
#include "tools/AnaglyphListDepthToolMediator.h"
#include "tools/BandingsToolPlugin.h"
#include "tools/DefaultImageFilter.h"
#include "tools/DepthToolPlugin.h"
#include "tools/MarginsPlugin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
constexpr char kLoadWatchProperty[] = "ondrixLoadWatch";

// Calls back once, when the watched widget is hidden or destroyed; goes with the widget.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget* widget, std::function<void()> done)
        : QObject(widget), m_widget(widget), m_done(std::move(done))
    {
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this] { finish(false); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Hide)
            finish(true);
        return false;
    }

private:
    void finish(bool widgetAlive)
    {
        if (!m_done)
            return;
        if (widgetAlive) {
            m_widget->removeEventFilter(this);
            m_widget->setProperty(kLoadWatchProperty, false);
            deleteLater();
        }
        std::exchange(m_done, nullptr)();
    }

    QWidget* m_widget;
    std::function<void()> m_done;
};
} // namespace

OndrixWindow::OndrixWindow(QString const& projectFile, QWidget* parent)
    : QMainWindow(parent), projectFile(projectFile), simulationController(std::make_shared<SimulationController>())
{
    setWindowTitle(QCoreApplication::applicationName() + " " + Config::getVersion().getStandardVersion());
    setWindowIcon(QIcon(QStringLiteral(":/resources/images/Anaglyph.svg")));

    createActions();
    createComponents();
    createMenus();
    createToolbars();

    setModel(std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject()));
}

OndrixWindow::~OndrixWindow() = default;

void OndrixWindow::createActions()
{
    newProjectAction = new QAction(QIcon::fromTheme("document-new"), tr("&New Project"), this);
    newProjectAction->setShortcut(QKeySequence(tr("Ctrl+N")));
    newProjectAction->setStatusTip(tr("Create a new document"));
    connect(newProjectAction, &QAction::triggered, this, &OndrixWindow::onNewProjectAction);

    openProjectAction = new QAction(QIcon::fromTheme("document-open"), tr("&Open Project..."), this);
    openProjectAction->setShortcut(QKeySequence(tr("Ctrl+O")));
    connect(openProjectAction, &QAction::triggered, this, &OndrixWindow::onOpenProjectAction);

    saveProjectAction = new SaveProjectAction(this);
    saveProjectAsAction = new SaveProjectAsAction(this);
    loadImagesAction = new LoadImagesAction(this);
    addImagesAction = new AddImagesAction(this);
    createInterlacedImageAction = new CreateInterlacedImageAction(this);
    loadInterlacedImageAction = new LoadInterlacedImageAction(this);
    simulateAction = new SimulateAction(this);

    exitAction = new QAction(QIcon::fromTheme("application-exit"), tr("Exit"), this);
    connect(exitAction, &QAction::triggered, this, &OndrixWindow::onExitAction);

    aboutAction = new AboutAction(this);
    optionsAction = new OptionsAction(this);
    licenseAction = new LicenseAction(this);
    pitchTestAction = new PitchTestAction(this);
    stereoBaseAction = new StereoBaseAction(this);
    depthOfFieldAction = new DepthOfFieldAction(this);

    // The recent-projects menu exists before any of these can fire (createMenus).
    connect(saveProjectAction, &SaveProjectAction::projectSaved, this,
            [this](QString fileName) { recentFilesMenu->adjustForCurrentFile(fileName); });
    connect(saveProjectAsAction, &SaveProjectAsAction::projectSaved, this,
            [this](QString fileName) { recentFilesMenu->adjustForCurrentFile(fileName); });
    pitchTestAction->setSimulationController(simulationController);
}

void OndrixWindow::createComponents()
{
    imageListViewModel = new ImageListViewModel(this);

    thumbListView = new ThumbListView(this);
    thumbListView->setModel(imageListViewModel);
    thumbPreviewWidget = new ThumbImagePreviewWidget(this);
    new ThumbListViewMediator(imageListViewModel, thumbListView, thumbPreviewWidget, this);
    thumbMarginsPlugin = new MarginsPlugin(this);
    thumbMarginsPlugin->setEnabled(true);
    thumbPreviewWidget->addPlugin(thumbMarginsPlugin);
    bandingsToolPlugin = new BandingsToolPlugin(this);
    thumbPreviewWidget->addPlugin(bandingsToolPlugin);
    thumbImageFilter = new DefaultImageFilter(this);
    thumbPreviewWidget->setFilter(thumbImageFilter);

    anaglyphListView = new AnaglyphListView(this);
    anaglyphListView->setModel(imageListViewModel);
    anaglyphPreviewWidget = new AnaglyphImagePreviewWidget(this);
    new AnaglyphListViewMediator(imageListViewModel, anaglyphListView, anaglyphPreviewWidget, this);
    anaglyphMarginsPlugin = new MarginsPlugin(this);
    anaglyphMarginsPlugin->setEnabled(true);
    anaglyphPreviewWidget->addPlugin(anaglyphMarginsPlugin);
    depthToolPlugin = new DepthToolPlugin(this);
    {
        // Read once: a new value takes effect at the next start.
        const SessionSettings settings(Config::getSettingsFile());
        depthToolPlugin->setMaxParallax(
            SettingsKeys::boundedValue(settings, SettingsKeys::DEPTH_TOOL_MAX_PARALLAX_SETTING));
    }
    anaglyphPreviewWidget->addPlugin(depthToolPlugin);
    anaglyphImageFilter = new DefaultImageFilter(this);
    anaglyphPreviewWidget->setFilter(anaglyphImageFilter);
    new AnaglyphListDepthToolMediator(imageListViewModel, anaglyphListView, depthToolPlugin, this);

    connect(thumbListView->horizontalScrollBar(), &QScrollBar::valueChanged, anaglyphListView->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(anaglyphListView->horizontalScrollBar(), &QScrollBar::valueChanged, thumbListView->horizontalScrollBar(),
            &QScrollBar::setValue);

    imageListViewWidget = new CompositeImageListViewWidget(thumbListView, anaglyphListView,
                                                           QVector<QAction*>{loadImagesAction, addImagesAction}, this);

    imagePreviewWidget = new CompositeImagePreviewWidget(thumbPreviewWidget, anaglyphPreviewWidget, this);
    imagePreviewWidget->setContentsMargins(5, 5, 5, 0);

    new CompositeImageListViewMediator(imageListViewWidget, imagePreviewWidget, this);

    printMenuBar = new PrintMenuBar(loadImagesAction, createInterlacedImageAction, this);
    simulationMenuBar = new SimulationMenuBar(loadInterlacedImageAction, simulateAction, this);
    simulationRenderWidget = new SimulationRenderWidget(this);
    simulationRenderWidget->setSimulationController(simulationController);
    simulationRenderWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    simulationRenderWidget->setContentsMargins(5, 5, 5, 0);

    tabWidget = new QTabWidget(this);
    tabWidget->addTab(imagePreviewWidget, tr("Image"));
    tabWidget->addTab(simulationRenderWidget, tr("Simulation"));
    tabWidget->tabBar()->setFocusPolicy(Qt::NoFocus);

    connect(simulationController.get(), &SimulationController::init, this, [this]() { tabWidget->setCurrentIndex(1); });

    // Both side panels share the wider one's width.
    const int panelWidth = std::max(printMenuBar->sizeHint().width(), simulationMenuBar->sizeHint().width());
    printMenuBar->setMinimumWidth(panelWidth);
    simulationMenuBar->setMinimumWidth(panelWidth);

    auto* leftScrollArea = new SidebarScrollArea(this);
    leftScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    leftScrollArea->setWidgetResizable(true);
    leftScrollArea->setWidget(printMenuBar);

    auto* rightScrollArea = new SidebarScrollArea(this);
    rightScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rightScrollArea->setWidgetResizable(true);
    rightScrollArea->setWidget(simulationMenuBar);

    auto* centralWidget = new QWidget(this);
    auto* layout = new QGridLayout(centralWidget);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(leftScrollArea, 0, 0);
    layout->addWidget(tabWidget, 0, 1);
    layout->addWidget(rightScrollArea, 0, 2);
    layout->addWidget(imageListViewWidget, 1, 0, 1, 3);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 100);
    layout->setColumnStretch(2, 0);
    layout->setRowStretch(0, 100);
    layout->setRowStretch(1, 0);
    layout->setRowStretch(2, 0);
    setCentralWidget(centralWidget);
}

void OndrixWindow::createMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addSeparator();
    fileMenu->addAction(newProjectAction);
    fileMenu->addAction(openProjectAction);
    recentFilesMenu = new RecentFilesMenu(5, Config::getSettingsFile(), SettingsKeys::RECENT_FILES, this);
    recentFilesMenu->setTitle(tr("Recent Projects"));
    connect(recentFilesMenu, &RecentFilesMenu::recentFileSelected, this, &OndrixWindow::onRecentFileSelected);
    fileMenu->addMenu(recentFilesMenu);
    fileMenu->addAction(saveProjectAction);
    fileMenu->addAction(saveProjectAsAction);
    fileMenu->addSeparator();
    fileMenu->addAction(loadImagesAction);
    fileMenu->addAction(addImagesAction);
    fileMenu->addAction(loadInterlacedImageAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    QMenu* toolsMenu = menuBar()->addMenu(tr("Tools"));
    toolsMenu->addAction(createInterlacedImageAction);
    toolsMenu->addAction(simulateAction);
    toolsMenu->addSeparator();
    toolsMenu->addAction(pitchTestAction);
    toolsMenu->addAction(stereoBaseAction);
    toolsMenu->addAction(depthOfFieldAction);
    toolsMenu->addSeparator();
    toolsMenu->addAction(optionsAction);

    QMenu* helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->addAction(licenseAction);
    helpMenu->addAction(aboutAction);
}

void OndrixWindow::createToolbars()
{
    fileToolBar = addToolBar(tr("File"));
    fileToolBar->addAction(newProjectAction);
    fileToolBar->addAction(openProjectAction);
    fileToolBar->addAction(saveProjectAction);
    fileToolBar->addAction(saveProjectAsAction);

    toolsToolBar = addToolBar(tr("Tools"));
    toolsToolBar->addSeparator();
    toolsToolBar->addAction(pitchTestAction);
    toolsToolBar->addAction(stereoBaseAction);
    toolsToolBar->addAction(depthOfFieldAction);
    toolsToolBar->addSeparator();
    toolsToolBar->addAction(optionsAction);
    auto* spacer = new QWidget(toolsToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolsToolBar->addWidget(spacer);
    toolsToolBar->addAction(aboutAction);

    for (QToolBar* toolBar : {fileToolBar, toolsToolBar}) {
        toolBar->setMovable(false);
        toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

void OndrixWindow::setModel(std::shared_ptr<ProjectData> const& project)
{
    this->project = project;
    if (!project)
        return;

    imageListViewModel->setModel(project->print()->image()->files());
    thumbListView->setModel(imageListViewModel);
    anaglyphListView->setModel(imageListViewModel);
    printMenuBar->setModel(project);
    simulationMenuBar->setModel(project);
    simulationRenderWidget->setModel(project);
    saveProjectAction->setModel(project);
    saveProjectAsAction->setModel(project);
    depthOfFieldAction->setModel(project->depthOfField());
    stereoBaseAction->setModel(project->stereoBase());
    pitchTestAction->setModel(project->pitchTest());
    thumbImageFilter->setModel(project->print());
    anaglyphImageFilter->setModel(project->print());
    depthToolPlugin->setModel(project);
    bandingsToolPlugin->setModel(project->print());
    thumbMarginsPlugin->setModel(project->print());
    anaglyphMarginsPlugin->setModel(project->print());
    loadImagesAction->setModel(project->print());
    addImagesAction->setModel(project->print());
    createInterlacedImageAction->setModel(project);
    loadInterlacedImageAction->setModel(project->simulation());
    simulateAction->setModel(project);
    simulateAction->setSimulationController(simulationController);
}

void OndrixWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || shown)
        return;
    // Deferred so that the load's messages appear over the visible window.
    QTimer::singleShot(0, this, [this]() {
        if (!projectFile.isEmpty())
            loadFile(projectFile);
    });
    shown = true;
}

void OndrixWindow::onNewProjectAction()
{
    if (askResetProject())
        setModel(std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject()));
}

bool OndrixWindow::askResetProject()
{
    const auto answer = QMessageBox::question(QApplication::desktop(), "New Project", "Reset existing project?",
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    return answer == QMessageBox::Yes;
}

void OndrixWindow::onOpenProjectAction()
{
    const QString filter = tr("Ondrix Project (*.ondrix)");
    const QString path = FileUtils::getOpenFile(this, tr("Load Project"), Config::getSettingsFile(),
                                                SettingsKeys::LAST_OPEN_DIR, filter, filter);
    if (!path.isEmpty())
        loadFile(path);
}

void OndrixWindow::onExitAction()
{
    close();
}

void OndrixWindow::onRecentFileSelected(QString const& filePath)
{
    loadFile(filePath);
}

void OndrixWindow::loadFile(QString const& path)
{
    // A hand-off from a second start or the desktop can arrive while a dialog is open: the command behind it
    // and the user's answer come first.
    if (QApplication::activeModalWidget()) {
        loadAfterDialogs(path);
        return;
    }
    if (!QFile::exists(path)) {
        QMessageBox::critical(QApplication::desktop(), tr("Error"), tr("Project file not found!"), QMessageBox::Ok);
        return;
    }
    QFile file(path);
    std::shared_ptr<ProjectData> loaded(DataSerializer::loadProject(file));
    if (!loaded) {
        QMessageBox::critical(QApplication::desktop(), tr("Error"), tr("Error loading project!"), QMessageBox::Ok);
        return;
    }
    if (project && !project->saved() && !askResetProject())
        return;
    setModel(loaded);
    // Absolute, so that the entry also works from another working folder.
    recentFilesMenu->adjustForCurrentFile(QFileInfo(file.fileName()).absoluteFilePath());
    const QString missing = PictureFiles::missingMessage(PictureFiles::missing(*loaded->print()->image()->files()));
    if (!missing.isEmpty())
        QMessageBox::warning(QApplication::desktop(), tr("Warning"), missing, QMessageBox::Ok);
}

void OndrixWindow::loadAfterDialogs(QString const& path)
{
    // The latest hand-off wins: only one project can be current.
    pendingLoad = path;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property(kLoadWatchProperty).toBool())
        return;
    modal->setProperty(kLoadWatchProperty, true);
    new HideWatcher(modal, [window = QPointer<OndrixWindow>(this)] {
        if (!window)
            return;
        // Queued, so that the dialog's own event loop has ended first.
        QTimer::singleShot(0, window, [window] {
            const QString next = std::exchange(window->pendingLoad, QString());
            if (!next.isEmpty())
                window->loadFile(next);
        });
    });
}

void OndrixWindow::closeEvent(QCloseEvent* event)
{
    if (project->saved())
        return;
    event->ignore();
    const auto answer = QMessageBox::question(QApplication::desktop(), tr("Warning"),
                                              tr("The project has not been saved. Are you sure you want to exit?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        event->accept();
}
