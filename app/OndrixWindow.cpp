/*
 * Builds the main window and ties its menus, previews, picture strips and side panels to one
 * current project. The constructor creates actions, components, menus and toolbars in that order,
 * as later steps use earlier ones, and then setModel hands a project to them; new, opened and
 * recovered projects come in the same way. loadFile waits for open dialogs and settles unsaved
 * edits before it switches projects. Edits start a single-shot timer that writes a recovery copy,
 * which a save or a clean exit removes. Closing first cancels running jobs, then asks about
 * unsaved edits.
 */
#include "OndrixWindow.h"

#include "AdvancedWaitingWidget.h"
#include "Config.h"
#include "FileUtils.h"
#include "ProjectRecovery.h"
#include "RecentFilesMenu.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "SimpleDialog.h"
#include "SimulationController.h"
#include "WaitingWidget.h"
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
#include "actions/UserGuideAction.h"
#include "actions/ViewsAction.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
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
#include <QDebug>
#include <QDesktopWidget>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#ifdef ONDRIX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {
// Dynamic property that marks a dialog which already has a HideWatcher, so that loadAfterDialogs
// adds no second one.
constexpr char kLoadWatchProperty[] = "ondrixLoadWatch";

// Calls back once, when the watched widget is hidden or destroyed; goes with the widget.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget* widget, std::function<void()> done)
        : QObject(widget), m_widget(widget), m_done(std::move(done))
    {
        widget->installEventFilter(this);
        // The watcher is a child of the widget. This signal arrives while the widget is being torn
        // down, so finish(false) must not touch m_widget.
        connect(widget, &QObject::destroyed, this, [this] { finish(false); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Hide)
            finish(true);
        return false;
    }

private:
    // Runs the callback at most once: an empty m_done means that it has run. While the widget
    // lives, the filter and the mark are taken off, so the same dialog can be watched again at its
    // next showing. In the destroyed case the widget deletes this child itself.
    void finish(bool widgetAlive)
    {
        if (!m_done)
            return;
        if (widgetAlive) {
            m_widget->removeEventFilter(this);
            m_widget->setProperty(kLoadWatchProperty, false);
            // Not a plain delete: the code is still inside this object's own event filter.
            deleteLater();
        }
        // The member is emptied before the call, so a hide or destruction caused by the callback
        // finds nothing left to run.
        std::exchange(m_done, nullptr)();
    }

    QWidget* m_widget;
    std::function<void()> m_done;
};

// A job's waiting window: only the end of its job closes it.
SimpleDialog* jobDialog(QWidget* widget)
{
    // A null widget gives null here, so callers can pass activeModalWidget() directly. Hidden
    // dialogs and those the user may dismiss do not count as jobs.
    auto* dialog = qobject_cast<SimpleDialog*>(widget);
    return dialog && dialog->isVisible() && !dialog->isUserDismissable() ? dialog : nullptr;
}

// What the Cancel button of the job's waiting window does.
void cancelJob(SimpleDialog* dialog)
{
    if (auto* waiting = dialog->findChild<WaitingWidget*>())
        waiting->onCancelButtonPressed();
    if (auto* waiting = dialog->findChild<AdvancedWaitingWidget*>())
        waiting->onCancelButtonPressed();
}

#ifdef ONDRIX_HAVE_XCB
// The window manager's close request: WM_PROTOCOLS carrying WM_DELETE_WINDOW. Atoms belong to the display, so a
// short connection of our own looks them up once.
bool isCloseRequest(QByteArray const& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<xcb_generic_event_t const*>(message);
    // The top bit marks events sent by another client, as window managers do. Masking it turns 161
    // into 33, the value of XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    // Looked up at the first client message and kept for the process. A failed connection leaves
    // both atoms at XCB_ATOM_NONE, and the test below then gives false.
    static const std::pair<xcb_atom_t, xcb_atom_t> atoms = [] {
        std::pair<xcb_atom_t, xcb_atom_t> result{XCB_ATOM_NONE, XCB_ATOM_NONE};
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        auto intern = [connection](char const* name) {
            // The argument 1 asks only for an existing atom, so the lookup creates none. The reply
            // is allocated by xcb and has to be freed here.
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return atom;
        };
        if (!xcb_connection_has_error(connection))
            result = {intern("WM_PROTOCOLS"), intern("WM_DELETE_WINDOW")};
        xcb_disconnect(connection);
        return result;
    }();
    const auto* client = reinterpret_cast<xcb_client_message_event_t const*>(event);
    return atoms.first != XCB_ATOM_NONE && client->format == 32 && client->type == atoms.first &&
           client->data.data32[0] == atoms.second;
}
#else
bool isCloseRequest(QByteArray const&, void*)
{
    return false;
}
#endif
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

    // The timer has to exist before setModel, which may stop it through discardRecovery. No
    // recovery path is set yet, so nothing is autosaved until setRecoveryFile is called.
    autosaveTimer = new QTimer(this);
    autosaveTimer->setSingleShot(true);
    connect(autosaveTimer, &QTimer::timeout, this, &OndrixWindow::writeRecovery);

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

    userGuideAction = new UserGuideAction(this);
    aboutAction = new AboutAction(this);
    optionsAction = new OptionsAction(this);
    licenseAction = new LicenseAction(this);
    pitchTestAction = new PitchTestAction(this);
    stereoBaseAction = new StereoBaseAction(this);
    depthOfFieldAction = new DepthOfFieldAction(this);
    viewsFromPairAction = new ViewsAction(ViewsJob::Source::STEREO_PAIR, this);
    viewsFromDepthAction = new ViewsAction(ViewsJob::Source::DEPTH_MAP, this);
    // The callback reads the selection when it is called, not now: the strips it looks at are made
    // later, in createComponents.
    viewsFromPairAction->setSelection([this] { return selectedPictures(); });

    // The recent-projects menu exists before any of these can fire (createMenus).
    // A saved project needs no recovery copy any more.
    connect(saveProjectAction, &SaveProjectAction::projectSaved, this, [this](QString fileName) {
        recentFilesMenu->adjustForCurrentFile(fileName);
        if (project->saved())
            discardRecovery();
    });
    connect(saveProjectAsAction, &SaveProjectAsAction::projectSaved, this, [this](QString fileName) {
        recentFilesMenu->adjustForCurrentFile(fileName);
        if (project->saved())
            discardRecovery();
    });
    pitchTestAction->setSimulationController(simulationController);
}

// Builds the picture strips, previews and panels and lays them out. Both strips share one list
// model, and each gets a mediator constructed with its own preview. It needs the actions from
// createActions, and the project's data arrive only when setModel runs at the end of the
// constructor.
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

    // The two strips scroll together. The loop ends because setValue signals only a real change: a
    // move to 120 sets the other bar to 120, which sets the first to 120 again and stops. If the
    // other bar's maximum is 100, both settle at 100.
    connect(thumbListView->horizontalScrollBar(), &QScrollBar::valueChanged, anaglyphListView->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(anaglyphListView->horizontalScrollBar(), &QScrollBar::valueChanged, thumbListView->horizontalScrollBar(),
            &QScrollBar::setValue);

    imageListViewWidget = new CompositeImageListViewWidget(
        thumbListView, anaglyphListView,
        QVector<QAction*>{loadImagesAction, addImagesAction, viewsFromPairAction, viewsFromDepthAction}, this);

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
    // The order of the tabs matters: the handler below opens the simulation by its index, 1.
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
    // One row holds the left panel, the tabs and the right panel; the strips below span all three
    // columns. The stretch of 100 against 0 gives the tabs the extra width and the upper row the
    // extra height.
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

// Fills the menu bar with the shared actions. It also creates recentFilesMenu, which the save
// handlers and loadFile use without a check, so it must run before a project can be saved or
// loaded.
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
    toolsMenu->addAction(viewsFromPairAction);
    toolsMenu->addAction(viewsFromDepthAction);
    toolsMenu->addSeparator();
    toolsMenu->addAction(optionsAction);

    QMenu* helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->addAction(userGuideAction);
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
    // The expanding spacer takes the free width and pushes the About action to the far end.
    auto* spacer = new QWidget(toolsToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolsToolBar->addWidget(spacer);
    toolsToolBar->addAction(aboutAction);

    for (QToolBar* toolBar : {fileToolBar, toolsToolBar}) {
        toolBar->setMovable(false);
        // Without this policy a right click would bring up the main window's own menu, which can
        // hide toolbars.
        toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

// Makes a project the current one and hands it, or the part each needs, to the widgets, actions
// and plug-ins. A new component that keeps a model of its own has to be added here, or it would go
// on working on the previous project.
void OndrixWindow::setModel(std::shared_ptr<ProjectData> const& project)
{
    // The old project may live on in other hands. Cutting its signals to this window keeps its
    // edits from starting the autosave of the new one.
    if (this->project)
        disconnect(this->project.get(), nullptr, this, nullptr);
    this->project = project;
    if (!project)
        return;
    connect(project.get(), &ProjectData::saveRequest, this, &OndrixWindow::onProjectEdited);
    // The edits a copy kept were saved or dropped with the project they belonged to.
    if (project->saved())
        discardRecovery();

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
    viewsFromPairAction->setModel(project);
    viewsFromDepthAction->setModel(project);
    loadInterlacedImageAction->setModel(project->simulation());
    simulateAction->setModel(project);
    simulateAction->setSimulationController(simulationController);
}

// Gives the file paths of the selected pictures in list order, whatever the order of the clicks:
// rows 3, 0 and 2 give the paths of 0, 2 and 3. The result is empty when nothing is selected.
QStringList OndrixWindow::selectedPictures() const
{
    // Both strips show the same list and are stacked together; the preview mode says which one the user sees.
    const AbstractImageListView* strip = imageListViewWidget->previewMode() == PreviewMode::ANAGLYPH
                                             ? static_cast<AbstractImageListView*>(anaglyphListView)
                                             : thumbListView;
    QStringList paths;
    if (!project || !strip->selectionModel())
        return paths;
    QList<int> rows;
    for (QModelIndex const& index : strip->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    const auto files = project->print()->image()->files();
    for (const int row : rows) {
        if (row >= 0 && row < files->size())
            paths << files->item(row)->filePath();
    }
    return paths;
}

// Only the first show made by the program counts. Spontaneous events come from the window system,
// for example when a minimised window is restored.
void OndrixWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || shown)
        return;
    // Deferred so that the load's messages appear over the visible window.
    QTimer::singleShot(0, this, [this]() {
        // The offer comes first: loading a saved project goes through setModel, which removes the
        // recovery copy.
        offerRecovery();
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
    // Goes through closeEvent, so jobs and unsaved edits are settled just as when the window is
    // closed.
    close();
}

void OndrixWindow::onRecentFileSelected(QString const& filePath)
{
    loadFile(filePath);
}

// Opens a project in steps that leave the current one in place until the end: read the file,
// settle unsaved edits, then switch with setModel. A failed read or a Cancel returns early and
// keeps the current project. The menu, the recent list, a second start and the desktop all come
// through here.
void OndrixWindow::loadFile(QString const& path)
{
    // A hand-off from a second start or the desktop can arrive while a dialog is open: the command behind it
    // and the user's answer come first.
    if (QApplication::activeModalWidget()) {
        loadAfterDialogs(path);
        return;
    }
    // Read before the question about unsaved edits, so a missing or broken file costs the user no
    // decision.
    std::shared_ptr<ProjectData> loaded = readProject(path);
    if (!loaded)
        return;
    if (!project->saved()) {
        const std::shared_ptr<ProjectData> current = project;
        // After Discard the project still counts as unsaved, so the data read above are used as
        // they are.
        if (!settleUnsavedChanges())
            return;
        // The save may have written the very file that is being opened.
        if (current->saved()) {
            loaded = readProject(path);
            if (!loaded)
                return;
        }
    }
    setModel(loaded);
    // Absolute, so that the entry also works from another working folder.
    recentFilesMenu->adjustForCurrentFile(QFileInfo(path).absoluteFilePath());
    const QString missing = PictureFiles::missingMessage(PictureFiles::missing(*loaded->print()->image()->files()));
    if (!missing.isEmpty())
        QMessageBox::warning(QApplication::desktop(), tr("Warning"), missing, QMessageBox::Ok);
}

// Tells the user about a failure itself, so callers just stop on null. A missing file and an
// unreadable one get different messages.
std::shared_ptr<ProjectData> OndrixWindow::readProject(QString const& path)
{
    if (!QFile::exists(path)) {
        QMessageBox::critical(QApplication::desktop(), tr("Error"), tr("Project file not found!"), QMessageBox::Ok);
        return nullptr;
    }
    QFile file(path);
    std::shared_ptr<ProjectData> loaded(DataSerializer::loadProject(file));
    if (!loaded)
        QMessageBox::critical(QApplication::desktop(), tr("Error"), tr("Error loading project!"), QMessageBox::Ok);
    return loaded;
}

// Returns true when opening may go on: after Discard, or after a save that succeeded. Cancel,
// Escape and a save that left the project unsaved return false.
bool OndrixWindow::settleUnsavedChanges()
{
    QMessageBox box(QMessageBox::Warning, tr("Open Project"), tr("The current project has unsaved changes."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::desktop());
    box.button(QMessageBox::Save)->setText(tr("Save"));
    box.button(QMessageBox::Discard)->setText(tr("Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Discard))
        return true;
    if (clicked == box.button(QMessageBox::Save))
        return saveCurrentProject();
    return false;
}

bool OndrixWindow::saveCurrentProject()
{
    // Success is judged by the project's own state after the command. The pointer is kept so that
    // the answer concerns the project that was current at the start.
    const std::shared_ptr<ProjectData> current = project;
    // The same command as the menu's; a failed write has told the user already.
    saveProjectAction->execute();
    return current->saved();
}

// Parks the path until the active modal dialog goes away. If A and then B arrive during one
// dialog, pendingLoad holds B, one watcher exists, and only B is loaded.
void OndrixWindow::loadAfterDialogs(QString const& path)
{
    // The latest hand-off wins: only one project can be current.
    pendingLoad = path;
    QWidget* modal = QApplication::activeModalWidget();
    // A marked dialog has its watcher already, which will pick up the new path from pendingLoad.
    if (!modal || modal->property(kLoadWatchProperty).toBool())
        return;
    modal->setProperty(kLoadWatchProperty, true);
    new HideWatcher(modal, [window = QPointer<OndrixWindow>(this)] {
        if (!window)
            return;
        // Queued, so that the dialog's own event loop has ended first.
        QTimer::singleShot(0, window, [window] {
            // Taking the path out leaves it empty, so a second watcher from a nested dialog finds
            // nothing to load. If another dialog is open by now, loadFile parks the path again.
            const QString next = std::exchange(window->pendingLoad, QString());
            if (!next.isEmpty())
                window->loadFile(next);
        });
    });
}

// Decides in two rounds. With a job running, the close is refused and the user is asked; after a
// Yes, closeOnceJobsEnded calls close() again and this method takes the second round. There
// unsaved edits need a Yes, and then the timer stops and the recovery copy is removed.
void OndrixWindow::closeEvent(QCloseEvent* event)
{
    // A job writes its file on a thread of its own: it is cancelled, never cut off.
    if (!runningJobs().isEmpty()) {
        event->ignore();
        if (!closeAfterJobs)
            askToCancelJobsAndClose();
        return;
    }
    // Cleared before the question on unsaved edits: after a No there, a job that ends later must
    // not close the window.
    closeAfterJobs = false;
    if (!project->saved()) {
        event->ignore();
        const auto answer = QMessageBox::question(QApplication::desktop(), tr("Warning"),
                                                  tr("The project has not been saved. Are you sure you want to exit?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            return;
        event->accept();
    }
    // A clean end: nothing is left to recover.
    autosaveTimer->stop();
    ProjectRecovery(recoveryFile).remove();
}

bool OndrixWindow::nativeEvent(QByteArray const& eventType, void* message, long* result)
{
    // Qt drops the window manager's close request while a modal window blocks this one. A job's waiting window
    // is modal, yet the user must be able to end the program then; any other modal window keeps the request out.
    if (isCloseRequest(eventType, message) && jobDialog(QApplication::activeModalWidget()))
        QTimer::singleShot(0, this, [this] { close(); });
    // The event still goes on to Qt. The queued close() runs after this handler and reaches
    // closeEvent, which finds the job and asks about it.
    return QMainWindow::nativeEvent(eventType, message, result);
}

// Finds jobs by their visible windows, so a job counts as ended once its window is hidden or gone.
QList<SimpleDialog*> OndrixWindow::runningJobs() const
{
    QList<SimpleDialog*> jobs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (SimpleDialog* dialog = jobDialog(widget))
            jobs << dialog;
    }
    return jobs;
}

void OndrixWindow::askToCancelJobsAndClose()
{
    const auto answer = QMessageBox::question(QApplication::desktop(), tr("Warning"),
                                              tr("A job is still running. Do you want to cancel it and exit?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    closeAfterJobs = true;
    // Asked again: a job may have ended while the question was open.
    for (SimpleDialog* dialog : runningJobs()) {
        // Queued, because destroyed is sent from within the destructor, when the dialog is not
        // fully gone yet. The connection comes before cancelJob, so that a dialog which ends at
        // once is noticed too.
        connect(dialog, &QObject::destroyed, this, &OndrixWindow::closeOnceJobsEnded, Qt::QueuedConnection);
        cancelJob(dialog);
    }
    // Covers the case that no job was left or that each ended during the loop; otherwise it does
    // nothing yet.
    closeOnceJobsEnded();
}

// Runs after each dialog that ends. With two jobs, the first call still finds one running and
// returns; the second closes the window. closeEvent clears the flag, so a late extra call does
// nothing.
void OndrixWindow::closeOnceJobsEnded()
{
    if (closeAfterJobs && runningJobs().isEmpty())
        close();
}

// Turns autosave on by giving it a file, or off with an empty path. For a project that already has
// unsaved edits the timer starts now, without waiting for the next edit.
void OndrixWindow::setRecoveryFile(QString const& path)
{
    recoveryFile = path;
    if (recoveryFile.isEmpty())
        autosaveTimer->stop();
    else if (!project->saved())
        onProjectEdited();
}

// Starts the timer at the first edit and lets it run, so steady editing cannot put the write off.
// With an interval of 60 seconds, edits at 0, 20 and 50 lead to one write at 60; an edit at 70
// leads to the next at 130.
void OndrixWindow::onProjectEdited()
{
    if (recoveryFile.isEmpty() || autosaveTimer->isActive())
        return;
    // Read at every edit after a write, so that a new interval takes effect at once.
    const SessionSettings settings(Config::getSettingsFile());
    const int seconds = SettingsKeys::boundedValue(settings, SettingsKeys::AUTOSAVE_INTERVAL_SETTING);
    // Zero seconds means no autosave. QTimer takes milliseconds, so 60 becomes 60000.
    if (seconds > 0)
        autosaveTimer->start(seconds * 1000);
}

void OndrixWindow::writeRecovery()
{
    // The state may have changed since the timer started: a project saved in the meantime needs no
    // copy.
    if (recoveryFile.isEmpty() || project->saved())
        return;
    // A failed write is only logged. The timer is single-shot, so the next try comes after the
    // next edit.
    if (!ProjectRecovery(recoveryFile).write(*project))
        qWarning().noquote() << "Cannot write the recovery file" << recoveryFile;
}

void OndrixWindow::discardRecovery()
{
    // The timer is stopped too, so that a write already scheduled cannot bring the copy back.
    autosaveTimer->stop();
    ProjectRecovery(recoveryFile).remove();
}

// Asks about a copy left by a run that did not end cleanly, since a clean close removes it.
// Declining and a failed read both remove the copy, so the same question does not return at the
// next start.
void OndrixWindow::offerRecovery()
{
    const ProjectRecovery recovery(recoveryFile);
    if (!recovery.exists())
        return;
    QMessageBox box(QMessageBox::Question, tr("Recover Project"),
                    tr("Ondrix did not close properly. Recover the unsaved project from %1?")
                        .arg(QLocale().toString(recovery.written(), QLocale::ShortFormat)),
                    QMessageBox::Yes | QMessageBox::Discard, QApplication::desktop());
    box.button(QMessageBox::Yes)->setText(tr("Recover"));
    box.button(QMessageBox::Discard)->setText(tr("Discard"));
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    if (box.clickedButton() != box.button(QMessageBox::Yes)) {
        recovery.remove();
        return;
    }
    const std::shared_ptr<ProjectData> recovered = recovery.read();
    if (!recovered) {
        QMessageBox::critical(QApplication::desktop(), tr("Error"), tr("The unsaved project cannot be recovered."),
                              QMessageBox::Ok);
        recovery.remove();
        return;
    }
    // Connects the project's saveRequest to this window, so the signal below reaches
    // onProjectEdited only after this call.
    setModel(recovered);
    // As after an edit: Save is offered, and the copy is kept up to date.
    emit recovered->saveRequest();
}
