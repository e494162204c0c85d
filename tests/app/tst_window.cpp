/*
 * Builds real main windows and checks them from outside, through menu commands, child widgets, the
 * settings file and the project files left on disk. One temporary folder holds the pictures,
 * settings, icon theme and projects for the whole class, while init() resets the recent list, the
 * autosave interval and the recovery copy before each row. A test that expects a modal dialog
 * queues its answers in a ModalAnswerer first, triggers the command, then checks that the answers
 * were used up and which titles and texts appeared. Projects are given different numbers of
 * pictures, so the row count of the picture strip tells which one the window holds.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "OndrixWindow.h"
#include "ProjectRecovery.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "actions/ScreenshotAction.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/AnaglyphListView.h"
#include "gui/ImageListViewModel.h"
#include "gui/MarkedScrollBar.h"
#include "gui/ThumbListView.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {
// The entries of a menu or tool bar: texts, "|" for separators, "<widget>" for embedded widgets.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList result;
    for (QAction* action : actions) {
        // Separators and embedded widgets have no telling text of their own, so a marker stands in
        // their place and their position in the order is checked too.
        if (action->isSeparator())
            result << "|";
        else if (qobject_cast<QWidgetAction*>(action))
            result << "<widget>";
        else
            result << action->text();
    }
    return result;
}

// A command as the menus show it.
QAction* actionWithText(QMainWindow& window, const QString& text)
{
    // Searches the menus in bar order and returns the first exact match, so the text needs its
    // ampersand and dots, as in "&Save Project". A command that is in none of the menus gives
    // null, which is why the screenshot command is looked up by its type further down.
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// The title is matched with its ampersand, "&File" for example. Null when no menu has it.
QMenu* menuTitled(QMainWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Window titles of tool bars carry no ampersand, so the same group is "File" here and "&File"
// among the menus.
QToolBar* toolBarTitled(QMainWindow& window, const QString& title)
{
    for (QToolBar* toolBar : window.findChildren<QToolBar*>()) {
        if (toolBar->windowTitle() == title)
            return toolBar;
    }
    return nullptr;
}

// Rows of the picture strip's model, one for each picture of the current project, including
// pictures whose files are missing.
int stripRows(QMainWindow& window)
{
    return window.findChild<ImageListViewModel*>()->rowCount();
}

// Opens the settings anew at each call, so the result is what the window has stored, newest first.
// Without a stored value the list is empty.
QStringList recentFiles()
{
    return SessionSettings(Config::getSettingsFile()).value(SettingsKeys::RECENT_FILES).toStringList();
}

// The picture paths a project document names, as they are written.
QStringList storedPictures(const QString& path)
{
    // Reads the XML directly instead of through DataSerializer, so a relative path is seen as it
    // was written. A file that cannot be opened or parsed gives an empty list.
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QStringList paths;
    const QDomNodeList files = document.elementsByTagName("files");
    for (int i = 0; i < files.size(); ++i) {
        // The text of each direct child element of a "files" element counts as one path, in
        // document order.
        for (QDomElement e = files.at(i).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            paths << e.text();
    }
    return paths;
}

// The two markers tell a document that cannot be read from one that merely lacks the attribute, so
// a failed comparison shows which of them happened.
QString rootAttribute(const QString& path, const QString& name)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return "<unreadable>";
    return document.documentElement().attribute(name, "<none>");
}

// A project that cannot be loaded gives -1, which no expected count equals. An existing project
// without pictures gives 0.
int picturesIn(const QString& path)
{
    QFile file(path);
    const auto project = DataSerializer::loadProject(file);
    return project ? project->print()->image()->files()->size() : -1;
}

// Has to contain each icon name that commandTable expects, or that row fails. The 18 names serve
// 19 commands, because the stereo base calculator and the views from a pair share one icon.
const QStringList kIconNames = {
    "document-new",     "help-contents",  "document-open", "document-save",         "document-save-as",
    "load-images",      "add-images",     "cogs",          "load-interlaced-image", "eye",
    "application-exit", "pitch-test",     "help-about",    "preferences-system",    "system-licence",
    "stereo-base",      "depth-of-field", "depth-tool"};
} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and deleted with the test object, so files written by one test are still
    // there in the next.
    QTemporaryDir m_dir;
    // Absolute paths of picture0.png to picture2.png, in that order. Helpers index into it, so no
    // test can ask for more than three pictures.
    QStringList m_pictures;

    // A project file naming count of the test pictures.
    QString writeProject(const QString& name, int count)
    {
        // The project is saved into the shared folder beside the pictures, and a second call with
        // the same name writes that file again. count may be 0 to 3. The result is the full path,
        // or an empty string if saving failed.
        auto project = DataSerializer::createDefaultProject();
        for (int i = 0; i < count; ++i) {
            auto file = std::make_shared<FileData>();
            file->setFilePath(m_pictures.at(i));
            file->setFileName(QFileInfo(m_pictures.at(i)).fileName());
            project->print()->image()->files()->append(file);
        }
        QFile file(m_dir.filePath(name));
        if (!DataSerializer::saveProject(*project, file))
            return {};
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        // Set before the first window is built, so the tests read and write these settings and not
        // the user's.
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        QCoreApplication::setApplicationName("Ondrix");
        for (int i = 0; i < 3; ++i)
            m_pictures << TestSupport::writeGradientPicture(m_dir.filePath(QString("picture%1.png").arg(i)), 40, 30, i);

        // A tiny icon theme that knows every command's icon name, so the names can be read back.
        const QString themeDir = m_dir.filePath("icons/window-test");
        QDir().mkpath(themeDir + "/scalable");
        QFile index(themeDir + "/index.theme");
        QVERIFY(index.open(QIODevice::WriteOnly));
        // Qt accepts a folder as an icon theme only with this index, and looks for icons just in
        // the directories it lists.
        index.write("[Icon Theme]\nName=window-test\nDirectories=scalable\n\n[scalable]\nSize=48\nType=Scalable\n");
        index.close();
        // The same small square serves for all names, since the tests compare names and not
        // pictures.
        for (const QString& name : kIconNames) {
            QFile icon(themeDir + "/scalable/" + name + ".svg");
            QVERIFY(icon.open(QIODevice::WriteOnly));
            icon.write(
                "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>");
        }
        // The search path is the folder above the theme, and the theme's name is the name of its
        // own folder.
        QIcon::setThemeSearchPaths({m_dir.filePath("icons")});
        QIcon::setThemeName("window-test");
    }

    // QtTest calls this before each test function and before each row of a data-driven one.
    void init()
    {
        SessionSettings(Config::getSettingsFile()).remove(SettingsKeys::RECENT_FILES);
        // 1 is the shortest interval that writes a recovery copy, which keeps the waits short. The
        // test of the switched-off copy stores 0 over it.
        TestSupport::writeSetting(SettingsKeys::AUTOSAVE_INTERVAL, 1);
        // A copy left by an earlier row would be offered for recovery at the next first show, or
        // would satisfy a wait for a new copy at once.
        QFile::remove(recoveryPath());
    }

    // Beside the pictures, so that a path written relative to its folder would show.
    QString recoveryPath() const { return m_dir.filePath("recovery.ondrix"); }

    // A window on the project read from a file of count pictures, then edited: one picture more.
    std::shared_ptr<ProjectData> editedProject(OndrixWindow& window, const QString& name, int count)
    {
        // count is also the index of the picture added below, so it can be at most 2.
        QFile file(writeProject(name, count));
        auto project = std::shared_ptr<ProjectData>(DataSerializer::loadProject(file));
        // Null after a failed load. The window then keeps its default project, and callers that
        // need the edit have to check the result.
        if (!project)
            return project;
        // The window gets the project before the edit, so it sees the change happen: count
        // pictures are in the file and count + 1 in memory.
        window.setModel(project);
        auto picture = std::make_shared<FileData>();
        picture->setFilePath(m_pictures.at(count));
        project->print()->image()->files()->append(picture);
        return project;
    }

    void startsWithTheDefaultProject()
    {
        // An empty path means that no project was named, so the window stays with its default
        // project.
        OndrixWindow window("");
        QCOMPARE(window.windowTitle(), QString("Ondrix 2.0.4"));
        QVERIFY(!window.windowIcon().isNull());
        auto* tabs = window.findChild<QTabWidget*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QString("Image"));
        QCOMPARE(stripRows(window), 0);
        // A project without changes has nothing to save, so the command starts out disabled.
        QVERIFY(!actionWithText(window, "&Save Project")->isEnabled());
    }

    void simulateWithValidDataShowsTheSimulationTab()
    {
        // The default project alone would end in an error box, so the values the simulation checks
        // are filled in here, together with an input picture that exists.
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        project->simulation()->setAngleOfView("30");
        project->simulation()->setInterlacingDistance("20");
        project->simulation()->setInputImageFileName(m_pictures.first());
        project->print()->setOpticalPitch("60");
        project->print()->setHorizontalResolution("720");
        project->print()->setVerticalResolution("720");
        project->print()->setWidth("6");
        project->print()->setHeight("4");
        window.setModel(project);
        window.show();
        auto* tabs = window.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QString("Simulation"));
        QCOMPARE(tabs->currentIndex(), 0);

        ModalAnswerer answerer; // any message box would be a failed check
        actionWithText(window, "Simulate")->trigger();
        // Nothing is queued, so any dialog that opens is recorded as unexpected, and its text
        // appears in the failure message.
        QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected().join(" / ")));
        QCOMPARE(tabs->currentIndex(), 1);
    }

    // Separators count as entries, so a group that moves or loses its divider fails as well as a
    // command that moves. "kind" decides whether the title is looked up among the menus or the
    // tool bars.
    void menusAndToolBarsKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");
        // The separator at the top belongs to the expected order, just like those between the
        // groups.
        QTest::newRow("File menu") << "menu"
                                   << "&File"
                                   << QStringList{"|",
                                                  "&New Project",
                                                  "&Open Project...",
                                                  "Recent Projects",
                                                  "&Save Project",
                                                  "Save Project as...",
                                                  "|",
                                                  "Load images...",
                                                  "Add images...",
                                                  "Load interlaced image...",
                                                  "|",
                                                  "Exit"};
        QTest::newRow("Tools menu") << "menu"
                                    << "Tools"
                                    << QStringList{"Interlace...",
                                                   "Simulate",
                                                   "|",
                                                   "Pitch test...",
                                                   "Stereo base...",
                                                   "Depth of field...",
                                                   "|",
                                                   "Views from Stereo Pair...",
                                                   "Views from Depth Map...",
                                                   "|",
                                                   "Options..."};
        QTest::newRow("Help menu") << "menu"
                                   << "Help" << QStringList{"User Guide", "Licence Agreement", "About"};
        QTest::newRow("File tool bar") << "toolbar"
                                       << "File"
                                       << QStringList{"&New Project", "&Open Project...", "&Save Project",
                                                      "Save Project as..."};
        QTest::newRow("Tools tool bar, About at the right end")
            << "toolbar"
            << "Tools" << QStringList{"|", "Pitch test...", "Stereo base...", "Depth of field...",
                                      "|", "Options...",    "<widget>",       "About"};
    }

    void menusAndToolBarsKeepTheirOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        OndrixWindow window("");
        if (kind == "menu") {
            QMenu* menu = menuTitled(window, title);
            QVERIFY(menu);
            QCOMPARE(entries(menu->actions()), expected);
        } else {
            QToolBar* toolBar = toolBarTitled(window, title);
            QVERIFY(toolBar);
            QCOMPARE(entries(toolBar->actions()), expected);
            // The tool bar cannot be dragged, and no context menu opens on it that could hide it.
            QVERIFY(!toolBar->isMovable());
            QCOMPARE(toolBar->contextMenuPolicy(), Qt::PreventContextMenu);
        }
    }

    void menuBarHoldsFileToolsHelp()
    {
        // The whole list is compared, so an added fourth menu fails as well as a changed order.
        OndrixWindow window("");
        QStringList titles;
        for (QAction* action : window.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "Tools", "Help"}));
    }

    // The text is both the lookup key and the expected label. An empty shortcut or status tip
    // means that the command has none, so one that gains either fails its row.
    void commandTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("statusTip");
        QTest::newRow("New Project") << "&New Project"
                                     << "document-new"
                                     << "Ctrl+N"
                                     << "Create a new document";
        QTest::newRow("Open Project") << "&Open Project..."
                                      << "document-open"
                                      << "Ctrl+O"
                                      << "";
        QTest::newRow("Save Project") << "&Save Project"
                                      << "document-save"
                                      << "Ctrl+S"
                                      << "Save project to file";
        QTest::newRow("Save Project as") << "Save Project as..."
                                         << "document-save-as"
                                         << ""
                                         << "Save project to new file";
        QTest::newRow("Load images") << "Load images..."
                                     << "load-images"
                                     << ""
                                     << "Load images to be interlaced";
        QTest::newRow("Add images") << "Add images..."
                                    << "add-images"
                                    << ""
                                    << "Add images to the existing sequence";
        QTest::newRow("Interlace") << "Interlace..."
                                   << "cogs"
                                   << ""
                                   << "Interlace";
        QTest::newRow("Load interlaced image") << "Load interlaced image..."
                                               << "load-interlaced-image"
                                               << ""
                                               << "Load interlaced image";
        QTest::newRow("Simulate") << "Simulate"
                                  << "eye"
                                  << ""
                                  << "Simulate";
        QTest::newRow("Exit") << "Exit"
                              << "application-exit"
                              << ""
                              << "";
        QTest::newRow("Pitch test") << "Pitch test..."
                                    << "pitch-test"
                                    << ""
                                    << "Open Pitch Test dialog";
        QTest::newRow("About") << "About"
                               << "help-about"
                               << ""
                               << "Open product information dialog";
        QTest::newRow("User Guide") << "User Guide"
                                    << "help-contents"
                                    << "F1"
                                    << "Open the user guide";
        QTest::newRow("Options") << "Options..."
                                 << "preferences-system"
                                 << ""
                                 << "Open options dialog";
        QTest::newRow("Licence Agreement") << "Licence Agreement"
                                           << "system-licence"
                                           << ""
                                           << "Open Product Licence Agreement dialog";
        QTest::newRow("Stereo base") << "Stereo base..."
                                     << "stereo-base"
                                     << ""
                                     << "Open Stereo Base calculator";
        QTest::newRow("Depth of field") << "Depth of field..."
                                        << "depth-of-field"
                                        << ""
                                        << "Open Depth of Field dialog";
        // Uses the same icon as the stereo base calculator. The two commands differ in text and
        // status tip.
        QTest::newRow("Views from a pair") << "Views from Stereo Pair..."
                                           << "stereo-base"
                                           << ""
                                           << "Make the sequence's views from a left and a right picture";
        QTest::newRow("Views from a depth map") << "Views from Depth Map..."
                                                << "depth-tool"
                                                << ""
                                                << "Make the sequence's views from a picture and its depth map";
    }

    void commandTable()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, shortcut);
        QFETCH(QString, statusTip);
        OndrixWindow window("");
        QAction* action = actionWithText(window, text);
        QVERIFY2(action, qPrintable(text));
        // The name comes back because the test theme holds an icon of that name. A command that
        // asks for another name fails here.
        QCOMPARE(action->icon().name(), icon);
        // An empty text makes an empty key sequence, which equals that of an action without a
        // shortcut.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->statusTip(), statusTip);
        // Owned inside the window (the Print panel adopts the two commands its buttons trigger).
        QVERIFY(action->parent() == &window || window.isAncestorOf(qobject_cast<QWidget*>(action->parent())));
    }

    void stripMenusOfferTheViewsCommands()
    {
        OndrixWindow window("");
        int menus = 0;
        for (QToolButton* button : window.findChildren<QToolButton*>()) {
            // The strips' buttons are recognised by their tool tip together with an attached menu.
            // Other tool buttons in the window are passed over.
            if (button->toolTip() != "Other..." || !button->menu())
                continue;
            ++menus;
            // Just the first four entries are compared, so whatever follows them in the menu is
            // free to change.
            QCOMPARE(entries(button->menu()->actions()).mid(0, 4),
                     (QStringList{"Load images...", "Add images...", "Views from Stereo Pair...",
                                  "Views from Depth Map..."}));
        }
        // The picture strip's and the pair strip's.
        QCOMPARE(menus, 2);
    }

    // Rows are selected in the listed order, but left and right follow the strip: selecting 2 and
    // then 0 gives left 0 and right 2. The value -1 stands for a field that stays empty, as it
    // does when the selection is not exactly two pictures.
    void pairCommandOffersTheSelectedPairInStripOrder_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("selected right to left") << QList<int>{2, 0} << 0 << 2;
        QTest::newRow("one selected") << QList<int>{1} << -1 << -1;
        QTest::newRow("three selected") << QList<int>{0, 1, 2} << -1 << -1;
    }

    void pairCommandOffersTheSelectedPairInStripOrder()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, left);
        QFETCH(int, right);
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        for (int i = 0; i < 3; ++i) {
            auto file = std::make_shared<FileData>();
            file->setFilePath(m_pictures.at(i));
            project->print()->image()->files()->append(file);
        }
        window.setModel(project);
        // Shown, as both strips are then, stacked one over the other.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* strip = window.findChild<ThumbListView*>();
        // A newly set project makes its first row current. The selection is cleared so that just
        // the listed rows count.
        strip->selectionModel()->clearSelection();
        for (int row : selected)
            strip->selectionModel()->select(strip->model()->index(row, 0), QItemSelectionModel::Select);

        // A start value that the form cannot show, so a handler that never ran is told apart from
        // a field that was left empty.
        QString shownLeft = "unset";
        QString shownRight = "unset";
        {
            ModalAnswerer answerer;
            // Runs while the dialog is open and copies the texts out, since the fields belong to
            // the dialog. Rejecting it then ends the command without making any views.
            answerer.handle([&](QWidget* modal) {
                shownLeft = modal->findChild<QLineEdit*>("leftField")->text();
                shownRight = modal->findChild<QLineEdit*>("rightField")->text();
                static_cast<QDialog*>(modal)->reject();
            });
            actionWithText(window, "Views from Stereo Pair...")->trigger();
            QVERIFY(answerer.finished());
        }
        // The form shows paths with the platform's separators, so the expected path is converted
        // the same way.
        QCOMPARE(shownLeft, left < 0 ? QString() : QDir::toNativeSeparators(m_pictures.at(left)));
        QCOMPARE(shownRight, right < 0 ? QString() : QDir::toNativeSeparators(m_pictures.at(right)));
    }

    void setModelHandsOutTheParts()
    {
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        for (int i = 0; i < 2; ++i) {
            auto file = std::make_shared<FileData>();
            file->setFilePath(m_pictures.at(i));
            project->print()->image()->files()->append(file);
        }
        project->print()->setOpticalPitch("61.5");
        // Weak pointers watch the project and its print part without keeping them alive, so they
        // can show later whether the window has let go.
        std::weak_ptr<ProjectData> first = project;
        std::weak_ptr<PrintData> firstPrint = project->print();
        window.setModel(project);

        QCOMPARE(stripRows(window), 2);
        // Both strips start on the first picture of the new project.
        QCOMPARE(window.findChild<ThumbListView*>()->currentIndex().row(), 0);
        QCOMPARE(window.findChild<AnaglyphListView*>()->leftIndex().row(), 0);
        // Looks through the line edits of the whole window, since one that shows this value is
        // enough.
        bool pitchShown = false;
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            pitchShown = pitchShown || field->text() == "61.5";
        QVERIFY2(pitchShown, "the Print panel does not show the project's optical pitch");
        // The save command follows the project it was given.
        project->print()->setWidth("5");
        QVERIFY(actionWithText(window, "&Save Project")->isEnabled());

        // The test gives up its own reference first. From here on, anything that keeps the old
        // project alive is part of the window.
        project.reset();
        window.setModel(std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject()));
        QCOMPARE(stripRows(window), 0);
        // Waits with the event loop running, so a part that is released by a deferred deletion
        // still counts as released.
        QTRY_VERIFY2(first.expired(), "a part of the window still holds the previous project");
        QVERIFY(firstPrint.expired());
    }

    // The commands run from the menus on the project the window handed them.
    void commandsRunOnTheWindowsProject_data()
    {
        // "press" answers a message box with OK, "reject" closes a form and "cancel" leaves a file
        // dialog. The two error rows work because the default project lacks the values that
        // interlacing and simulating need.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::newRow("Interlace checks the default project") << "Interlace..."
                                                              << "press"
                                                              << "Error";
        QTest::newRow("Simulate checks the default project") << "Simulate"
                                                             << "press"
                                                             << "Error";
        QTest::newRow("Pitch test opens its form") << "Pitch test..."
                                                   << "reject"
                                                   << "Pitch Test";
        QTest::newRow("Load images asks for pictures") << "Load images..."
                                                       << "cancel"
                                                       << "Select images";
        QTest::newRow("Stereo base opens its calculator") << "Stereo base..."
                                                          << "reject"
                                                          << "Stereo Base";
        QTest::newRow("Depth of field opens its calculator") << "Depth of field..."
                                                             << "reject"
                                                             << "Lenticular Depth of Field";
        QTest::newRow("Options opens its form") << "Options..."
                                                << "reject"
                                                << "Options";
        QTest::newRow("About opens the product information") << "About"
                                                             << "reject"
                                                             << "Ondrix";
        QTest::newRow("Licence Agreement opens the same form") << "Licence Agreement"
                                                               << "reject"
                                                               << "Ondrix";
    }

    void commandsRunOnTheWindowsProject()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        OndrixWindow window("");
        ModalAnswerer answerer;
        if (answer == "press")
            answerer.press(QMessageBox::Ok);
        else if (answer == "reject")
            answerer.reject();
        else
            answerer.cancelDialog();
        actionWithText(window, text)->trigger();
        // Lets events run while it waits, so a dialog that opens only after trigger() has returned
        // is covered too.
        QTRY_VERIFY(answerer.finished());
        QCOMPARE(answerer.titles().size(), 1);
        // The beginning of the title is enough, so a form may add more text after the expected
        // words.
        QVERIFY2(answerer.titles().first().startsWith(title), qPrintable(answerer.titles().first()));
    }

    void stripsScrollTogether()
    {
        OndrixWindow window("");
        auto* thumbs = window.findChild<ThumbListView*>()->horizontalScrollBar();
        auto* pairs = window.findChild<AnaglyphListView*>()->horizontalScrollBar();
        // The strips are empty and a scroll bar clamps its value to its range, so without a range
        // of their own the values 40 and 70 could not be set.
        thumbs->setRange(0, 100);
        pairs->setRange(0, 100);
        thumbs->setValue(40);
        QCOMPARE(pairs->value(), 40);
        // The link has to work both ways, so the second move starts from the other strip.
        pairs->setValue(70);
        QCOMPARE(thumbs->value(), 70);
    }

    void loadFileFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QString(m_dir.filePath("missing.ondrix")) << "Project file not found!";
        QTest::newRow("broken XML") << QString(ONDRIX_TEST_DATA "/projects/broken.ondrix") << "Error loading project!";
        QTest::newRow("empty file") << QString(ONDRIX_TEST_DATA "/projects/empty.ondrix") << "Error loading project!";
        // The word is a placeholder. The test replaces it with the path of a pipe that it creates
        // for this row.
        QTest::newRow("a FIFO") << QString("fifo") << "Error loading project!";
    }

    void loadFileFailures()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QTemporaryDir fifoDir;
        if (path == "fifo")
            path = TestSupport::makeFifo(fifoDir.filePath("pipe.ondrix"));
        // Started before the load, so a load that blocks on the pipe fails at the last check of
        // this test instead of hanging the run.
        FifoUnblocker guard(path, 3000);
        OndrixWindow window("");
        // A good project comes first, so there is something to lose. After the failed load the
        // strip must still show its two pictures, and the recent list must be unchanged.
        window.loadFile(writeProject("current.ondrix", 2));
        QCOMPARE(stripRows(window), 2);
        const QStringList recentBefore = recentFiles();

        ModalAnswerer answerer;
        answerer.press(QMessageBox::Ok);
        window.loadFile(path);
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Error"});
        QCOMPARE(answerer.texts(), QStringList{message});
        QCOMPARE(stripRows(window), 2);
        QCOMPARE(recentFiles(), recentBefore);
        QVERIFY2(!guard.unblocked(), "the load waited on the FIFO");
    }

    // "listed" is how many paths the message names and "more" is its closing line. Ten is the
    // limit: with 12 missing, ten are named and 12 - 10 = 2 are counted.
    void missingPicturesAreNamedInOneMessage_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("more");
        QTest::newRow("none missing: no message") << 0 << 0 << "";
        QTest::newRow("three missing") << 3 << 3 << "";
        QTest::newRow("ten missing") << 10 << 10 << "";
        QTest::newRow("twelve missing: ten named, two counted") << 12 << 10 << "and 2 more";
    }

    void missingPicturesAreNamedInOneMessage()
    {
        QFETCH(int, missing);
        QFETCH(int, listed);
        QFETCH(QString, more);
        auto project = DataSerializer::createDefaultProject();
        QStringList gone;
        QTemporaryDir pictures;
        for (int i = 0; i < missing; ++i)
            gone << pictures.filePath(QString("gone%1.png").arg(i));
        // Pictures that are there stand among the missing; missing is missing, enabled or not.
        QStringList paths = gone;
        // Two pictures that exist go in at the front and in the middle. With three missing, the
        // order becomes picture0, gone0, picture1, gone1, gone2.
        paths.insert(0, m_pictures.at(0));
        paths.insert(paths.size() / 2, m_pictures.at(1));
        for (const QString& path : paths) {
            auto file = std::make_shared<FileData>();
            file->setFilePath(path);
            file->setFileName(QFileInfo(path).fileName());
            // Disables the third entry. That is picture1 when three are missing and gone1 when ten
            // or twelve are. With none missing there are two entries, value(2) is empty and
            // nothing is disabled.
            file->setEnabled(path != paths.value(2));
            project->print()->image()->files()->append(file);
        }
        QCOMPARE(gone.size(), missing);
        QFile file(m_dir.filePath("missing-pictures.ondrix"));
        QVERIFY(DataSerializer::saveProject(*project, file));

        OndrixWindow window("");
        ModalAnswerer answerer;
        // With nothing missing no answer is queued, so a message box would count as unexpected.
        if (missing > 0)
            answerer.press(QMessageBox::Ok);
        window.loadFile(file.fileName());
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        // Missing pictures keep their place in the strip, so the rows are the missing ones plus
        // the two that exist.
        QCOMPARE(stripRows(window), missing + 2);
        if (missing == 0) {
            QVERIFY(answerer.texts().isEmpty());
            return;
        }
        QCOMPARE(answerer.titles(), QStringList{"Warning"});
        // The names follow the order of the project file, and the existing pictures between them
        // are left out.
        QString expected = "These pictures are missing or cannot be read:\n" + gone.mid(0, listed).join("\n");
        if (!more.isEmpty())
            expected += "\n" + more;
        QCOMPARE(answerer.texts(), QStringList{expected});
    }

    // "rows" is the strip after the first show. A missing project leaves the default one in place,
    // hence 0 rows along with its message.
    void commandLineProjectLoadsAfterTheFirstShow_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no project named: no load, no message") << "none" << 0 << "";
        QTest::newRow("a project: loaded and remembered") << "valid" << 3 << "";
        QTest::newRow("a missing project: told over the default project")
            << "missing" << 0 << "Project file not found!";
    }

    void commandLineProjectLoadsAfterTheFirstShow()
    {
        QFETCH(QString, which);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QString path;
        if (which == "valid")
            path = writeProject("startup.ondrix", 3);
        else if (which == "missing")
            path = m_dir.filePath("nowhere.ondrix");

        ModalAnswerer answerer;
        if (!message.isEmpty())
            answerer.press(QMessageBox::Ok);
        OndrixWindow window(path);
        // Constructing the window loads nothing yet, so a named project does not show before the
        // window does.
        QCOMPARE(stripRows(window), 0);
        window.show();
        // Without a named project the next check would pass at once. This pause gives a wrong load
        // or message time to appear.
        QTest::qWait(50);
        QTRY_VERIFY(answerer.finished());
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(stripRows(window), rows);
        // Only a project that was really loaded enters the recent list; the missing path does not.
        QCOMPARE(recentFiles(), which == "valid" ? QStringList{path} : QStringList());

        // Later shows load nothing again.
        window.hide();
        window.show();
        // Gives a repeated load the same time to show itself as the first one had.
        QTest::qWait(50);
        QVERIFY(answerer.unexpected().isEmpty());
    }

    // The two pictures stay after No. Yes leaves the default project with none.
    void newProjectAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("No keeps the project") << int(QMessageBox::No) << 2;
        QTest::newRow("Yes drops it, unsaved changes too") << int(QMessageBox::Yes) << 0;
    }

    void newProjectAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, rows);
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        for (int i = 0; i < 2; ++i) {
            auto file = std::make_shared<FileData>();
            file->setFilePath(m_pictures.at(i));
            project->print()->image()->files()->append(file);
        }
        window.setModel(project);
        // The added pictures are unsaved changes. Even so, the single title checked below shows
        // that one question covers both the reset and the changes.
        QVERIFY(!project->saved());
        ModalAnswerer answerer;
        answerer.press(QMessageBox::StandardButton(answer));
        actionWithText(window, "&New Project")->trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"New Project"});
        QCOMPARE(answerer.texts(), QStringList{"Reset existing project?"});
        QCOMPARE(stripRows(window), rows);
        // A new project has no file yet, so it adds nothing to the recent list.
        QVERIFY(recentFiles().isEmpty());
    }

    void openProject_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<int>("rows");
        QTest::newRow("a chosen file replaces the project") << true << 3;
        QTest::newRow("cancel changes nothing") << false << 1;
    }

    void openProject()
    {
        QFETCH(bool, choose);
        QFETCH(int, rows);
        OndrixWindow window("");
        // Loaded from its file and not edited, so no question about unsaved changes comes between
        // the command and the file dialog.
        window.loadFile(writeProject("before.ondrix", 1));
        const QString chosen = writeProject("chosen.ondrix", 3);
        ModalAnswerer answerer;
        if (choose)
            answerer.chooseFile(chosen);
        else
            answerer.cancelDialog();
        actionWithText(window, "&Open Project...")->trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Load Project"});
        QCOMPARE(stripRows(window), rows);
        // The opened file moves to the front. After a cancel the project loaded before is still
        // first.
        QCOMPARE(recentFiles().first(), choose ? chosen : m_dir.filePath("before.ondrix"));
    }

    // Three ways to open a file, each with three answers, give nine rows, and a tenth opens the
    // very file that was just saved. Save and Discard both end with the three pictures of the new
    // file, while Cancel leaves the two of the edited project.
    void openingOverUnsavedChanges_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<int>("rows");
        for (const QString source : {"Open Project", "Recent Projects", "hand-off"}) {
            QTest::addRow("%s, Save writes the project, then opens the file", qPrintable(source))
                << source << int(QMessageBox::Save) << false << 3;
            QTest::addRow("%s, Discard opens the file without saving", qPrintable(source))
                << source << int(QMessageBox::Discard) << false << 3;
            QTest::addRow("%s, Cancel keeps the project and its changes", qPrintable(source))
                << source << int(QMessageBox::Cancel) << false << 2;
        }
        // The edit added a second picture to a file that held one. Two rows therefore show that
        // the file was read after the save, not before.
        QTest::newRow("Save, then the very file it wrote opens as saved")
            << "hand-off" << int(QMessageBox::Save) << true << 2;
    }

    void openingOverUnsavedChanges()
    {
        QFETCH(QString, source);
        QFETCH(int, answer);
        QFETCH(bool, sameFile);
        QFETCH(int, rows);
        OndrixWindow window("");
        const QString editedPath = writeProject("edited.ondrix", 1);
        QFile editedFile(editedPath);
        // Loaded here and not through the window, so the test holds the project and can edit it
        // directly.
        auto edited = std::shared_ptr<ProjectData>(DataSerializer::loadProject(editedFile));
        QVERIFY(edited);
        window.setModel(edited);
        // An edit: a second picture, not saved yet.
        auto file = std::make_shared<FileData>();
        file->setFilePath(m_pictures.at(1));
        edited->print()->image()->files()->append(file);
        QVERIFY(!edited->saved());
        QCOMPARE(stripRows(window), 2);
        const QString chosen = sameFile ? editedPath : writeProject("replacement.ondrix", 3);

        ModalAnswerer answerer;
        // Answers are used in the order in which the dialogs appear: the file is chosen first, and
        // the question about the changes follows. The other two ways already have a path and start
        // with the question.
        if (source == "Open Project")
            answerer.chooseFile(chosen);
        answerer.press(QMessageBox::StandardButton(answer));
        if (source == "Open Project")
            actionWithText(window, "&Open Project...")->trigger();
        else if (source == "Recent Projects")
            window.onRecentFileSelected(chosen);
        else
            window.loadFile(chosen);

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        // The file dialog, where there is one, is recorded before the question, so the question's
        // title is the last.
        QCOMPARE(answerer.titles().last(), QString("Open Project"));
        QCOMPARE(answerer.texts(), QStringList{"The current project has unsaved changes."});
        QCOMPARE(stripRows(window), rows);
        QFile onDisk(editedPath);
        const auto written = DataSerializer::loadProject(onDisk);
        // Read back from disk: Save has written the second picture, while Discard and Cancel leave
        // the file with its one.
        QCOMPARE(written->print()->image()->files()->size(), answer == QMessageBox::Save ? 2 : 1);
        if (answer == QMessageBox::Cancel)
            QVERIFY(!recentFiles().contains(chosen));
        else
            QCOMPARE(recentFiles().first(), chosen);
    }

    // An empty file name makes an untitled project, which needs a Save As dialog before it can be
    // written. The titles are in order of appearance, and "rows" is 3 where the other file opens
    // and 1 where the current project stays.
    void savingFirstCanStopTheOpening_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("untitled: Save As writes it, then the file opens")
            << ""
            << "choose" << 3 << QStringList{"Open Project", "Save Project"};
        QTest::newRow("untitled: Save As cancelled, nothing opens")
            << ""
            << "cancel" << 1 << QStringList{"Open Project", "Save Project"};
        QTest::newRow("the save fails: nothing opens") << "blocked.ondrix"
                                                       << "" << 1 << QStringList{"Open Project", "Error"};
    }

    void savingFirstCanStopTheOpening()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, dialog);
        QFETCH(int, rows);
        QFETCH(QStringList, titles);
        // A folder where the project file would go: nothing can be written under that name.
        QVERIFY(QDir(m_dir.path()).mkpath("blocked.ondrix"));
        const QString saveAs = m_dir.filePath("untitled-saved.ondrix");
        // The first row writes this file. It has to be gone before the next one, or the check for
        // its absence would fail.
        QFile::remove(saveAs);
        OndrixWindow window("");
        auto current = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        if (!fileName.isEmpty())
            current->setFileName(m_dir.filePath(fileName));
        window.setModel(current);
        auto file = std::make_shared<FileData>();
        file->setFilePath(m_pictures.at(0));
        current->print()->image()->files()->append(file);
        QVERIFY(!current->saved());
        const QString chosen = writeProject("other.ondrix", 3);

        ModalAnswerer answerer;
        // The question about the changes comes first. What follows is either the Save As dialog
        // or, for the blocked name, the error box.
        answerer.press(QMessageBox::Save);
        if (dialog == "choose")
            answerer.chooseFile(saveAs);
        else if (dialog == "cancel")
            answerer.cancelDialog();
        else
            answerer.press(QMessageBox::Ok);
        window.loadFile(chosen);

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.titles(), titles);
        QCOMPARE(stripRows(window), rows);
        // Three rows mean that the save succeeded and the other file was opened. In the other rows
        // the project must still count as unsaved, and no new file may exist.
        QCOMPARE(current->saved(), rows == 3);
        QCOMPARE(QFile::exists(saveAs), rows == 3);
        if (dialog.isEmpty())
            QCOMPARE(answerer.texts().last(), QString("Error saving project!"));
    }

    void handOffWaitsForTheOpenDialog_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("saved project: loaded once the dialog is gone") << false;
        QTest::newRow("unsaved project: asked once the dialog is gone") << true;
    }

    void handOffWaitsForTheOpenDialog()
    {
        QFETCH(bool, unsaved);
        OndrixWindow window("");
        auto current = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        // A default project counts as saved until it is changed, which the height below does for
        // the second row.
        window.setModel(current);
        if (unsaved)
            current->print()->setHeight("9");
        const QString first = writeProject("handed-first.ondrix", 1);
        const QString last = writeProject("handed-last.ondrix", 3);

        // A plain dialog takes the place of a command's form. Its exec() holds an event loop while
        // files are handed to the window.
        QDialog commandDialog;
        int rowsWhileOpen = -1;
        ModalAnswerer answerer;
        // Both files arrive while the dialog is open. The row count is taken before the dialog
        // closes, to show that neither of them was loaded underneath it.
        answerer.handle([&](QWidget* modal) {
            window.loadFile(first);
            window.loadFile(last);
            rowsWhileOpen = stripRows(window);
            static_cast<QDialog*>(modal)->reject();
        });
        // Queued after the handler, because the question may come only once the dialog is gone.
        if (unsaved)
            answerer.press(QMessageBox::Discard);
        commandDialog.exec();
        QCOMPARE(rowsWhileOpen, 0);
        // The waiting load runs after exec() has returned, so the test lets events pass until the
        // three pictures are there.
        QTRY_COMPARE(stripRows(window), 3);
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        // Two files were handed over, but the question comes once.
        QCOMPARE(answerer.texts(), unsaved ? QStringList{"The current project has unsaved changes."} : QStringList());
        // The later file replaces the earlier one. The first is never loaded, so it is missing
        // from the recent list.
        QCOMPARE(recentFiles(), QStringList{last});
    }

    void relativeCommandLinePathIsRememberedAbsolute()
    {
        const QString path = writeProject("relative.ondrix", 2);
        const QString before = QDir::currentPath();
        // The working folder belongs to the whole process. It has to stay changed until the load
        // is done, since the relative name is resolved against it.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        OndrixWindow window("relative.ondrix");
        window.show();
        QTRY_COMPARE(stripRows(window), 2);
        QVERIFY(QDir::setCurrent(before));
        // The stored path is absolute, so the entry still works when the program is started from
        // another folder.
        QCOMPARE(recentFiles(), QStringList{path});
    }

    void recentProjectsKeepTheNewestFirst()
    {
        OndrixWindow window("");
        const QString a = writeProject("a.ondrix", 1);
        const QString b = writeProject("b.ondrix", 2);
        window.loadFile(a);
        window.loadFile(b);
        QCOMPARE(recentFiles(), (QStringList{b, a}));
        // Loading the same file again keeps one entry, first.
        window.loadFile(b);
        QCOMPARE(recentFiles(), (QStringList{b, a}));

        // Choosing an entry moves it to the front: b, a becomes a, b without a second entry for a.
        window.onRecentFileSelected(a);
        QCOMPARE(stripRows(window), 1);
        QCOMPARE(recentFiles(), (QStringList{a, b}));

        // Saving under a new name puts that name first.
        const QString saved = m_dir.filePath("saved-as.ondrix");
        {
            // The block ends this answerer before the next one is made, so two of them never wait
            // for dialogs at the same time.
            ModalAnswerer answerer;
            answerer.chooseFile(saved);
            actionWithText(window, "Save Project as...")->trigger();
            QVERIFY(answerer.finished());
        }
        QCOMPARE(recentFiles(), (QStringList{saved, a, b}));

        // A recent entry whose file is gone is reported and changes nothing.
        QVERIFY(QFile::remove(b));
        ModalAnswerer gone;
        gone.press(QMessageBox::Ok);
        window.onRecentFileSelected(b);
        QVERIFY(gone.finished());
        QCOMPARE(gone.texts(), QStringList{"Project file not found!"});
        // Still the one picture of the project loaded from a, which was last saved under the new
        // name.
        QCOMPARE(stripRows(window), 1);
    }

    void recentProjectsMenuHoldsAtMostFive()
    {
        OndrixWindow window("");
        QStringList loaded;
        for (int i = 0; i < 7; ++i) {
            // Kept newest first like the stored list. After seven loads it runs from r6 to r0, and
            // the stored list must hold r6 to r2.
            loaded.prepend(writeProject(QString("r%1.ondrix").arg(i), 1));
            window.loadFile(loaded.first());
        }
        QCOMPARE(recentFiles(), loaded.mid(0, 5));
    }

    void closingAsksOnlyForAnUnsavedProject_data()
    {
        // An answer of 0 means that no question is expected, so nothing is queued for that row.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("saved project: no question") << false << 0 << true;
        QTest::newRow("unsaved, No: stays open") << true << int(QMessageBox::No) << false;
        QTest::newRow("unsaved, Yes: closes without saving") << true << int(QMessageBox::Yes) << true;
    }

    void closingAsksOnlyForAnUnsavedProject()
    {
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        window.setModel(project);
        // Shown first, so that visibility can tell afterwards whether the window closed.
        window.show();
        if (edit)
            project->print()->setHeight("7");

        ModalAnswerer answerer;
        if (answer)
            answerer.press(QMessageBox::StandardButton(answer));
        // Exit takes the same path as closing the window. In the test the window object lives on,
        // so its state can still be read.
        actionWithText(window, "Exit")->trigger();
        QVERIFY(answerer.finished());
        if (answer) {
            QCOMPARE(answerer.titles(), QStringList{"Warning"});
            QCOMPARE(answerer.texts(), QStringList{"The project has not been saved. Are you sure you want to exit?"});
        }
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(project->print()->height(), edit ? QString("7") : project->print()->height());
    }

    void unsavedEditsAreCopiedForRecovery()
    {
        OndrixWindow window("");
        // Given before the edit, so the change below has a place to be copied to.
        window.setRecoveryFile(recoveryPath());
        const auto project = editedProject(window, "autosaved.ondrix", 1);
        QVERIFY(project && !project->saved());
        // The copy is written by a timer. The five seconds are a limit with room to spare, and the
        // wait ends as soon as the file appears.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath()), 5000);

        // The user's file is left alone.
        QCOMPARE(picturesIn(project->fileName()), 1);
        // The user's file names its picture relative to its own folder. The recovery copy lies in
        // that same folder in this test, so a relative path there would be noticed just below.
        QCOMPARE(storedPictures(project->fileName()), QStringList{"picture0.png"});
        // The copy reads the same wherever it lies, and knows where it came from.
        QCOMPARE(storedPictures(recoveryPath()), (QStringList{m_pictures.at(0), m_pictures.at(1)}));
        // Lets a recovered project go back to the file it was opened from, although the copy has a
        // path of its own.
        QCOMPARE(rootAttribute(recoveryPath(), "origin"), project->fileName());
        // Whole or not there: nothing of the atomic write stays beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"recovery.ondrix*"}, QDir::Files), QStringList{"recovery.ondrix"});

        // Later edits reach it too.
        QVERIFY(QFile::remove(recoveryPath()));
        // The first copy was removed just before, so a file that appears now must come from this
        // second edit.
        project->print()->setHeight("5");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath()), 5000);
        const auto copy = ProjectRecovery(recoveryPath()).read();
        QVERIFY(copy);
        QCOMPARE(copy->print()->height(), QString("5"));
    }

    void noRecoveryCopyWhenTurnedOff()
    {
        // Stored before the window is built, replacing the 1 that init() wrote.
        TestSupport::writeSetting(SettingsKeys::AUTOSAVE_INTERVAL, 0);
        OndrixWindow window("");
        window.setRecoveryFile(recoveryPath());
        // The project has unsaved changes, so the copy is missing because of the setting and not
        // for want of something to save.
        QVERIFY(editedProject(window, "not-autosaved.ondrix", 1));
        // Longer than the shortest interval that writes one.
        QTest::qWait(1500);
        QVERIFY(!QFile::exists(recoveryPath()));
    }

    void savingOrExitingRemovesTheCopy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Save Project") << "save";
        QTest::newRow("Save Project as") << "save as";
        QTest::newRow("Exit without saving") << "exit";
    }

    void savingOrExitingRemovesTheCopy()
    {
        QFETCH(QString, how);
        OndrixWindow window("");
        window.setRecoveryFile(recoveryPath());
        window.show();
        const auto project = editedProject(window, "to-save.ondrix", 1);
        // The copy has to exist first, or its absence at the end would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath()), 5000);

        ModalAnswerer answerer;
        if (how == "save") {
            actionWithText(window, "&Save Project")->trigger();
        } else if (how == "save as") {
            // The new name differs from the project's own, so the original file must keep its one
            // picture.
            answerer.chooseFile(m_dir.filePath("saved-elsewhere.ondrix"));
            actionWithText(window, "Save Project as...")->trigger();
        } else {
            answerer.press(QMessageBox::Yes);
            actionWithText(window, "Exit")->trigger();
            QVERIFY(!window.isVisible());
        }
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QVERIFY(!QFile::exists(recoveryPath()));
        // Both ways of saving leave the project saved. Exit drops the changes without writing
        // them.
        QCOMPARE(project->saved(), how != "exit");
        // Only Save Project writes the second picture into the original file. Save As puts it into
        // the new file, and Exit writes it nowhere.
        QCOMPARE(picturesIn(m_dir.filePath("to-save.ondrix")), how == "save" ? 2 : 1);
    }

    void recoveryIsOfferedAtTheFirstShow_data()
    {
        // "titled" tells whether the copy remembers a project file of its own. It decides later
        // whether Save has to ask for a name.
        QTest::addColumn<bool>("titled");
        QTest::addColumn<int>("answer");
        QTest::newRow("Recover: the edits are back, unsaved, under the project's name")
            << true << int(QMessageBox::Yes);
        QTest::newRow("Recover an untitled project: still untitled") << false << int(QMessageBox::Yes);
        QTest::newRow("Discard: the default project, the copy gone") << true << int(QMessageBox::Discard);
    }

    void recoveryIsOfferedAtTheFirstShow()
    {
        QFETCH(bool, titled);
        QFETCH(int, answer);
        // The file on disk keeps one picture throughout the set-up. The second one exists only in
        // the recovery copy.
        const QString original = writeProject("crashed.ondrix", 1);
        {
            // What a run that ended without closing left behind: two pictures, one of them not saved.
            QFile file(original);
            auto left = DataSerializer::loadProject(file);
            auto picture = std::make_shared<FileData>();
            picture->setFilePath(m_pictures.at(1));
            left->print()->image()->files()->append(picture);
            // Without a file name the copy has no file to go back to, which makes it an untitled
            // project.
            if (!titled)
                left->setFileName(QString());
            QVERIFY(ProjectRecovery(recoveryPath()).write(*left));
        }
        // The question names the time of the copy in the locale's short form. It is read before
        // the window is shown, because answering Discard deletes the file.
        const QString written = QLocale().toString(QFileInfo(recoveryPath()).lastModified(), QLocale::ShortFormat);

        OndrixWindow window("");
        {
            // Gone before the save below: an answerer rejects the file dialogs it has no step for.
            ModalAnswerer answerer;
            answerer.press(QMessageBox::StandardButton(answer));
            // The path has to be known before the show, since the offer is made when the window
            // first appears.
            window.setRecoveryFile(recoveryPath());
            window.show();
            QTRY_VERIFY(answerer.finished());
            QCOMPARE(answerer.texts(),
                     QStringList{
                         QString("Ondrix did not close properly. Recover the unsaved project from %1?").arg(written)});
        }
        const bool recovered = answer == QMessageBox::Yes;
        QCOMPARE(stripRows(window), recovered ? 2 : 0);
        // Recovering keeps the copy, so the work is still protected until it is saved. Discarding
        // removes it at once.
        QCOMPARE(QFile::exists(recoveryPath()), recovered);
        // A recovered project counts as changed, so it can be saved right away. The default
        // project after Discard cannot.
        QCOMPARE(actionWithText(window, "&Save Project")->isEnabled(), recovered);
        if (!recovered)
            return;

        // Save writes where the project belongs: its own file, or the one the user names for an untitled one.
        const QString target = titled ? original : m_dir.filePath("named-after-recovery.ondrix");
        ModalAnswerer saving;
        if (!titled)
            saving.chooseFile(target);
        actionWithText(window, "&Save Project")->trigger();
        QVERIFY2(saving.finished(), qPrintable(saving.unexpected().join(", ")));
        // A project with a file of its own is saved without a dialog. An untitled one asks for the
        // name first.
        QCOMPARE(saving.titles(), titled ? QStringList() : QStringList{"Save Project"});
        // The recovered picture has reached the real file: one was there before and two are there
        // now.
        QCOMPARE(picturesIn(target), 2);
        QVERIFY(!QFile::exists(recoveryPath()));
    }

    // The answers are given in the order of the questions, first about the job and then, if the
    // project is unsaved, about leaving it. A No at either point keeps the window open, but only a
    // No to the first keeps the job running.
    void closingDuringAJobAsksToCancelIt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("No: the job goes on, the window stays")
            << "Screenshot" << false << QList<int>{QMessageBox::No} << false;
        QTest::newRow("Yes: cancelled, then closed") << "Screenshot" << false << QList<int>{QMessageBox::Yes} << true;
        QTest::newRow("Yes, then the unsaved project is asked about as at every exit")
            << "Screenshot" << true << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << true;
        QTest::newRow("Yes, then No to leaving the unsaved project: the window stays")
            << "Screenshot" << true << QList<int>{QMessageBox::Yes, QMessageBox::No} << false;
        QTest::newRow("Interlacing follows the same rule: Yes")
            << "Interlace..." << false << QList<int>{QMessageBox::Yes} << true;
        QTest::newRow("Interlacing follows the same rule: No")
            << "Interlace..." << false << QList<int>{QMessageBox::No} << false;
    }

    void closingDuringAJobAsksToCancelIt()
    {
        QFETCH(QString, command);
        QFETCH(bool, unsaved);
        QFETCH(QList<int>, answers);
        QFETCH(bool, closes);
        // The job must still be running when the window is closed, so the sample count is raised
        // here. The setting outlives the test, so the last line lowers it to 5.
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 100);
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        project->simulation()->setAngleOfView("30");
        project->simulation()->setInterlacingDistance("20");
        project->simulation()->setInputImageFileName(m_pictures.first());
        const bool screenshot = command == "Screenshot";
        // A small page for the screenshot's scene, a large print for the interlacing job.
        project->print()->setOpticalPitch("60");
        // Resolution times size gives 30 x 4 = 120 by 30 x 3 = 90 for the screenshot, against 720
        // x 20 = 14400 by 720 x 15 = 10800 for interlacing.
        project->print()->setHorizontalResolution(screenshot ? "30" : "720");
        project->print()->setVerticalResolution(screenshot ? "30" : "720");
        project->print()->setWidth(screenshot ? "4" : "20");
        project->print()->setHeight(screenshot ? "3" : "15");
        for (const QString& path : m_pictures) {
            auto picture = std::make_shared<FileData>();
            picture->setFilePath(path);
            project->print()->image()->files()->append(picture);
        }
        window.setModel(project);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString shot = m_dir.filePath("closing.png");
        // Removed before the job starts, so a file found at the end could only come from this run.
        QFile::remove(shot);
        if (screenshot) {
            ModalAnswerer form;
            form.handle(TestSupport::screenshotFormAnswer("4000")).chooseFile(shot);
            // The command has no entry in the menus, so it is found by its type.
            window.findChild<ScreenshotAction*>()->trigger();
            QVERIFY2(form.finished(), qPrintable(form.unexpected().join(", ")));
        } else {
            ModalAnswerer form;
            form.chooseFile(shot);
            actionWithText(window, command)->trigger();
            QVERIFY2(form.finished(), qPrintable(form.unexpected().join(", ")));
        }
        // The job goes on after trigger() has returned, with a top-level window of its own. The
        // guarded pointer turns null when that window is destroyed, which is how the end of the
        // job is noticed below.
        QPointer<QWidget> job = TestSupport::visibleTopLevel(screenshot ? "Generating Screenshot" : "Interlacing");
        QVERIFY(job);
        // The form wrote the screenshot's size into the project.
        if (unsaved)
            project->print()->setHeight("3.5");
        else
            project->setSaved(true);

        // The answerer for the form is gone by now, so this one alone deals with the questions
        // about closing.
        ModalAnswerer answerer;
        for (int answer : answers)
            answerer.press(QMessageBox::StandardButton(answer));
        // A cancelled job needs time to stop, so the window may still be open when this call
        // returns. The checks below therefore wait for the result.
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(answerer.finished(), 60000);
        // The job is asked about before the project, whether or not there are unsaved changes.
        QCOMPARE(answerer.texts().first(), QString("A job is still running. Do you want to cancel it and exit?"));
        if (answers.size() > 1)
            QCOMPARE(answerer.texts().at(1), QString("The project has not been saved. Are you sure you want to exit?"));
        // After No, job and window are both still there. The test then presses the job's own
        // button to end it, so the checks that follow hold for all rows.
        if (answers.first() == QMessageBox::No) {
            QVERIFY(job);
            QVERIFY(window.isVisible());
            job->findChild<QPushButton*>()->click();
        }
        // The job ended cancelled: nothing written.
        QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 60000);
        // Compared only after the job has gone, since a window that was told to close may wait for
        // it. In the rows that stay open it must still be visible then.
        QTRY_COMPARE(window.isVisible(), !closes);
        QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected().join(", ")));
        // Neither the screenshot nor the interlaced picture may be left behind, whichever way the
        // job was cancelled.
        QVERIFY(!QFile::exists(shot));
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 5);
    }
};

ONDRIX_TEST_MAIN(WindowTest)
#include "tst_window.moc"
