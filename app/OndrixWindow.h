#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class AboutAction;
class AddImagesAction;
class AnaglyphImagePreviewWidget;
class AnaglyphListView;
class BandingsToolPlugin;
class CompositeImageListViewWidget;
class CompositeImagePreviewWidget;
class CreateInterlacedImageAction;
class DefaultImageFilter;
class DepthOfFieldAction;
class DepthToolPlugin;
class ImageListViewModel;
class LoadImagesAction;
class LicenseAction;
class UserGuideAction;
class LoadInterlacedImageAction;
class MarginsPlugin;
class OptionsAction;
class PitchTestAction;
class PrintMenuBar;
class ProjectData;
class QAction;
class QCloseEvent;
class QShowEvent;
class QTabWidget;
class QToolBar;
class QTimer;
class RecentFilesMenu;
class SaveProjectAction;
class SaveProjectAsAction;
class SimulateAction;
class SimulationController;
class SimulationMenuBar;
class SimpleDialog;
class SimulationRenderWidget;
class StereoBaseAction;
class ViewsAction;
class ThumbImagePreviewWidget;
class ThumbListView;

// The program's main window: builds every command, view and panel once, holds the current
// project and hands each of them its part whenever another project becomes current.
class OndrixWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit OndrixWindow(QString const& projectFile, QWidget* parent = nullptr);
    ~OndrixWindow() override;

    void setModel(std::shared_ptr<ProjectData> const& project);
    // Loads a project file and makes it current; tells the user when it cannot.
    void loadFile(QString const& path);
    // Keeps a copy of the project's unsaved edits in this file, so that a crash loses none of them, and at the
    // first show offers the copy an earlier run left there. Empty (the default) keeps no copy.
    void setRecoveryFile(QString const& path);

public slots:
    void onNewProjectAction();
    void onOpenProjectAction();
    void onExitAction();
    void onRecentFileSelected(QString const& filePath);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(QByteArray const& eventType, void* message, long* result) override;

private:
    // The paths of the selected pictures of the strip on show, in strip order.
    QStringList selectedPictures() const;
    void createActions();
    void createComponents();
    void createMenus();
    void createToolbars();
    // The New Project question; true on Yes.
    bool askResetProject();
    // Reads a project file; tells the user and gives null when it cannot.
    std::shared_ptr<ProjectData> readProject(QString const& path);
    // Before another project replaces one with unsaved changes: Save, Discard or Cancel. True when it may go.
    bool settleUnsavedChanges();
    // Save Project on the current project (Save As when it has no file yet); true once it is saved.
    bool saveCurrentProject();
    void onProjectEdited();
    void writeRecovery();
    void discardRecovery();
    void offerRecovery();
    // The waiting windows of the jobs that run now.
    QList<SimpleDialog*> runningJobs() const;
    // Asks whether to cancel the running jobs; on Yes cancels them and closes the window once they have ended.
    void askToCancelJobsAndClose();
    void closeOnceJobsEnded();
    // Loads path once no modal dialog is open any more.
    void loadAfterDialogs(QString const& path);

    std::shared_ptr<ProjectData> project;
    RecentFilesMenu* recentFilesMenu = nullptr;

    QAction* newProjectAction = nullptr;
    QAction* openProjectAction = nullptr;
    SaveProjectAction* saveProjectAction = nullptr;
    SaveProjectAsAction* saveProjectAsAction = nullptr;
    QAction* exitAction = nullptr;
    AboutAction* aboutAction = nullptr;
    OptionsAction* optionsAction = nullptr;
    LicenseAction* licenseAction = nullptr;
    UserGuideAction* userGuideAction = nullptr;
    LoadImagesAction* loadImagesAction = nullptr;
    AddImagesAction* addImagesAction = nullptr;
    LoadInterlacedImageAction* loadInterlacedImageAction = nullptr;
    CreateInterlacedImageAction* createInterlacedImageAction = nullptr;
    SimulateAction* simulateAction = nullptr;
    PitchTestAction* pitchTestAction = nullptr;
    StereoBaseAction* stereoBaseAction = nullptr;
    DepthOfFieldAction* depthOfFieldAction = nullptr;
    ViewsAction* viewsFromPairAction = nullptr;
    ViewsAction* viewsFromDepthAction = nullptr;

    PrintMenuBar* printMenuBar = nullptr;
    SimulationMenuBar* simulationMenuBar = nullptr;
    SimulationRenderWidget* simulationRenderWidget = nullptr;
    CompositeImageListViewWidget* imageListViewWidget = nullptr;
    CompositeImagePreviewWidget* imagePreviewWidget = nullptr;
    ThumbListView* thumbListView = nullptr;
    ThumbImagePreviewWidget* thumbPreviewWidget = nullptr;
    AnaglyphListView* anaglyphListView = nullptr;
    AnaglyphImagePreviewWidget* anaglyphPreviewWidget = nullptr;
    DepthToolPlugin* depthToolPlugin = nullptr;
    BandingsToolPlugin* bandingsToolPlugin = nullptr;
    MarginsPlugin* thumbMarginsPlugin = nullptr;
    MarginsPlugin* anaglyphMarginsPlugin = nullptr;
    ImageListViewModel* imageListViewModel = nullptr;
    DefaultImageFilter* thumbImageFilter = nullptr;
    DefaultImageFilter* anaglyphImageFilter = nullptr;

    QToolBar* fileToolBar = nullptr;
    QToolBar* toolsToolBar = nullptr;
    QTabWidget* tabWidget = nullptr;

    QString projectFile;
    QString pendingLoad;
    QString recoveryFile;
    QTimer* autosaveTimer = nullptr;
    bool closeAfterJobs = false;
    bool shown = false;
    std::shared_ptr<SimulationController> simulationController;
};
