/*
 * Opens the user guide from the Help menu and with F1 and checks that one main window never has
 * more than one guide at a time. The guide is looked up among the main window's children after
 * each request, so a second window would be counted even if it were hidden. Closing the guide
 * deletes it, and the next request starts again at the home page.
 */
#include "TestSupport.h"

#include "Config.h"
#include "OndrixWindow.h"
#include "actions/UserGuideAction.h"
#include "gui/UserGuideWidget.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>

namespace {
// Compares the texts exactly, so a mnemonic such as "&Help" would not match. Returns null when the
// menu or the entry is missing, which the caller has to check before triggering it.
QAction* helpAction(QMainWindow& window, QString const& text)
{
    for (QAction* menu : window.menuBar()->actions()) {
        if (!menu->menu() || menu->text() != "Help")
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// The search goes through all levels of children. It finds the guide only because that window,
// though separate on screen, has the main window as an ancestor.
QList<UserGuideWidget*> guideWindows(QWidget& window)
{
    return window.findChildren<UserGuideWidget*>();
}
} // namespace

class UserGuideActionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }

    void helpMenuOpensOneGuideWindow()
    {
        OndrixWindow window("");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction* action = helpAction(window, "User Guide");
        QVERIFY(action);
        QVERIFY(guideWindows(window).isEmpty());

        action->trigger();
        QCOMPARE(guideWindows(window).size(), 1);
        // A QPointer becomes null when its object is deleted, which lets the test wait for the
        // guide to go without touching a dangling pointer.
        QPointer<UserGuideWidget> guide = guideWindows(window).first();
        QVERIFY(guide->isWindow());
        QVERIFY(guide->isVisible());
        // The main window stays usable beside it.
        QCOMPARE(guide->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(guide->windowTitle(), QString("Ondrix User Guide"));
        QCOMPARE(guide->browser()->source(), UserGuideWidget::homePage());
        QVERIFY(guide->browser()->toPlainText().startsWith("Ondrix User Guide"));

        // A second request shows the same window on the page the reader left it at.
        guide->contents()->setCurrentRow(2);
        // Read back from the browser after the row change, so the test does not depend on which
        // page row 2 leads to.
        const QUrl page = guide->browser()->source();
        action->trigger();
        QCOMPARE(guideWindows(window).size(), 1);
        QCOMPARE(guideWindows(window).first(), guide.data());
        QCOMPARE(guide->browser()->source(), page);

        // Closed, it goes; the next request opens a new one at the contents.
        guide->close();
        // The deletion does not have to happen inside close(); QTRY_VERIFY keeps the event loop
        // running until it does.
        QTRY_VERIFY(guide.isNull());
        action->trigger();
        QCOMPARE(guideWindows(window).size(), 1);
        QCOMPARE(guideWindows(window).first()->browser()->source(), UserGuideWidget::homePage());
    }

    void f1OpensTheGuide()
    {
        OndrixWindow window("");
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt delivers shortcuts according to the active window, so the key may be sent only once
        // the window is active. The same wait is repeated for the guide below.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(guideWindows(window).isEmpty());

        QTest::keyClick(&window, Qt::Key_F1);
        QTRY_COMPARE(guideWindows(window).size(), 1);
        UserGuideWidget* guide = guideWindows(window).first();
        QTRY_VERIFY(guide->isVisible());

        // F1 in the guide itself keeps the one window.
        QApplication::setActiveWindow(guide);
        QVERIFY(QTest::qWaitForWindowActive(guide));
        QTest::keyClick(guide->browser(), Qt::Key_F1);
        QCOMPARE(guideWindows(window).size(), 1);
    }
};

ONDRIX_TEST_MAIN(UserGuideActionTest)
#include "tst_userguideaction.moc"
