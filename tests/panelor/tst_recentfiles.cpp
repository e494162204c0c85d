/*
 * Drives RecentFilesMenu and compares the list kept in the settings file with the entries the menu
 * shows. The menu has a fixed row of entry actions, then a separator, then Clear; unused entries
 * are hidden and not removed, and the helpers rely on this order. adjustForCurrentFile puts a path
 * at the front, stores the list and updates the entries. Every test starts with a new temporary
 * folder, so no list carries over from one to the next.
 */
#include "TestSupport.h"

#include "RecentFilesMenu.h"
#include "SessionSettings.h"

#include <QAction>
#include <QSignalSpy>

namespace {
// Stops at the separator, which leaves Clear out. Hidden entries are included, so the result has
// the menu's maximum size even when the list is empty.
QList<QAction*> entries(const RecentFilesMenu& menu)
{
    QList<QAction*> result;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            break;
        result << action;
    }
    return result;
}

QStringList shownPaths(const RecentFilesMenu& menu)
{
    QStringList paths;
    // The full path is kept in the action's data; its text shows the file name only.
    for (QAction* action : entries(menu))
        if (action->isVisible())
            paths << action->data().toString();
    return paths;
}

QStringList shownTexts(const RecentFilesMenu& menu)
{
    QStringList texts;
    for (QAction* action : entries(menu))
        if (action->isVisible())
            texts << action->text();
    return texts;
}
} // namespace

class RecentFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newKeyShowsOnlyClear();
    void newestFirst_data();
    void newestFirst();
    void lowerMaximumShowsFirstEntriesUntilNextAdjust();
    void sameNameInOtherFoldersKeepsFullPath();
    void entryEmitsItsPathEvenWhenMissing();
    void clearEmptiesTheStoredList();
    void zeroMaximumKeepsNothing();
    void menusOnOneKeyShareTheList();

private:
    QString settingsFile() const { return m_dir->filePath("settings.ini"); }
    // Opens the settings anew for each call, so the checks see what was stored and not what the
    // menu shows. Needs m_dir, which init sets.
    QStringList stored() const { return SessionSettings(settingsFile(), nullptr).value("recentFiles").toStringList(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void RecentFilesTest::init()
{
    // Qt Test calls init before each test function and each data row. Replacing the pointer
    // deletes the previous folder with its settings file.
    m_dir = std::make_unique<QTemporaryDir>();
}

void RecentFilesTest::newKeyShowsOnlyClear()
{
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    const QList<QAction*> actions = menu.actions();
    // 5 entries, the separator and Clear.
    QCOMPARE(actions.size(), 7);
    QCOMPARE(entries(menu).size(), 5);
    QVERIFY(shownPaths(menu).isEmpty());
    QVERIFY(actions[5]->isSeparator());
    QCOMPARE(actions[6]->text(), QString("Clear"));
    // The menu is disabled as a whole while the list is empty, although Clear is still in it.
    QVERIFY(!menu.isEnabled());
}

void RecentFilesTest::newestFirst_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three in turn") << QStringList{"/p/a.ondrix", "/p/b.ondrix", "/p/c.ondrix"}
                                   << QStringList{"/p/c.ondrix", "/p/b.ondrix", "/p/a.ondrix"};
    // The reopened path is moved and not added twice: a, b, c, a gives a, c, b.
    QTest::newRow("reopened file moves to the front")
        << QStringList{"/p/a.ondrix", "/p/b.ondrix", "/p/c.ondrix", "/p/a.ondrix"}
        << QStringList{"/p/a.ondrix", "/p/c.ondrix", "/p/b.ondrix"};
    // The menu holds five, so the sixth path drops a, the one opened first.
    QTest::newRow("sixth file pushes the oldest out")
        << QStringList{"/p/a.ondrix", "/p/b.ondrix", "/p/c.ondrix", "/p/d.ondrix", "/p/e.ondrix", "/p/f.ondrix"}
        << QStringList{"/p/f.ondrix", "/p/e.ondrix", "/p/d.ondrix", "/p/c.ondrix", "/p/b.ondrix"};
    // Paths are compared exactly, even where the file system would take both for one file.
    QTest::newRow("letter case makes separate entries")
        << QStringList{"/p/A.ondrix", "/p/a.ondrix"} << QStringList{"/p/a.ondrix", "/p/A.ondrix"};
}

void RecentFilesTest::newestFirst()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, expected);
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    for (const QString& file : opened)
        menu.adjustForCurrentFile(file);
    QCOMPARE(stored(), expected);
    QCOMPARE(shownPaths(menu), expected);
    QCOMPARE(shownTexts(menu).first(), QFileInfo(expected.first()).fileName());
    QCOMPARE(menu.windowFilePath(), opened.last());
    QVERIFY(menu.isEnabled());
}

void RecentFilesTest::lowerMaximumShowsFirstEntriesUntilNextAdjust()
{
    const QStringList seven{"/1.ondrix", "/2.ondrix", "/3.ondrix", "/4.ondrix", "/5.ondrix", "/6.ondrix", "/7.ondrix"};
    // The temporary settings object ends with this statement, before the menu reads the list.
    SessionSettings(settingsFile(), nullptr).setValue("recentFiles", seven);
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    QCOMPARE(shownPaths(menu), seven.mid(0, 5));
    // Building the menu with a lower maximum hides entries 6 and 7 but must not rewrite the stored
    // list.
    QCOMPARE(stored(), seven);
    menu.adjustForCurrentFile("/3.ondrix");
    // Path 3 goes to the front, the others keep their order, and the cut to five now drops 6 and 7
    // for good.
    QCOMPARE(stored(), (QStringList{"/3.ondrix", "/1.ondrix", "/2.ondrix", "/4.ondrix", "/5.ondrix"}));
}

void RecentFilesTest::sameNameInOtherFoldersKeepsFullPath()
{
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    menu.adjustForCurrentFile("/one/print.ondrix");
    menu.adjustForCurrentFile("/two/print.ondrix");
    // Both entries read the same; only the path in their data tells them apart.
    QCOMPARE(shownTexts(menu), (QStringList{"print.ondrix", "print.ondrix"}));
    QCOMPARE(shownPaths(menu), (QStringList{"/two/print.ondrix", "/one/print.ondrix"}));
}

void RecentFilesTest::entryEmitsItsPathEvenWhenMissing()
{
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    menu.adjustForCurrentFile("/gone/first.ondrix");
    menu.adjustForCurrentFile("/gone/second.ondrix");
    QSignalSpy selected(&menu, &RecentFilesMenu::recentFileSelected);
    // Index 1 is the older file, as the newest stands at 0. Its folder does not exist, yet the
    // path must be sent unchanged.
    entries(menu)[1]->trigger();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QString("/gone/first.ondrix"));
    // Choosing a missing file does not take it off the list.
    QCOMPARE(stored().size(), 2);
}

void RecentFilesTest::clearEmptiesTheStoredList()
{
    RecentFilesMenu menu(5, settingsFile(), "recentFiles", nullptr);
    menu.adjustForCurrentFile("/p/a.ondrix");
    menu.adjustForCurrentFile("/p/b.ondrix");
    const int actionCount = menu.actions().size();
    // Clear is the last action of the menu.
    menu.actions().last()->trigger();
    QVERIFY(stored().isEmpty());
    QVERIFY(shownPaths(menu).isEmpty());
    QVERIFY(!menu.isEnabled());
    // Clearing hides the entries but keeps their actions, so later files have places to appear in.
    QCOMPARE(menu.actions().size(), actionCount);
}

void RecentFilesTest::zeroMaximumKeepsNothing()
{
    RecentFilesMenu menu(0, settingsFile(), "recentFiles", nullptr);
    // With no entries only the separator and Clear remain.
    QCOMPARE(menu.actions().size(), 2);
    menu.adjustForCurrentFile("/p/a.ondrix");
    QVERIFY(stored().isEmpty());
    QVERIFY(!menu.isEnabled());
}

void RecentFilesTest::menusOnOneKeyShareTheList()
{
    RecentFilesMenu first(5, settingsFile(), "recentFiles", nullptr);
    first.adjustForCurrentFile("/p/a.ondrix");
    // Built after the first menu has stored its path, so it must find that path in the settings
    // when it is created.
    RecentFilesMenu second(5, settingsFile(), "recentFiles", nullptr);
    QCOMPARE(shownPaths(second), QStringList{"/p/a.ondrix"});
    // Another key in the same settings file has a list of its own.
    RecentFilesMenu otherKey(5, settingsFile(), "otherRecentFiles", nullptr);
    QVERIFY(shownPaths(otherKey).isEmpty());
}

ONDRIX_TEST_MAIN(RecentFilesTest)
#include "tst_recentfiles.moc"
