#include "ModalAnswerer.h"
#include "TestSupport.h"
#include "XSession.h"

#include "Config.h"
#include "OndrixWindow.h"
#include "SettingsKeys.h"
#include "actions/ScreenshotAction.h"
#include "data/DataSerializer.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <unistd.h>

// The window manager's close request reaches the main window on a real display, also while a job's waiting
// window blocks it.
class WindowXvfbTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs an X display (xvfb-run)");
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 100);
    }

    void closeRequestDuringAJob_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes: the job is cancelled, then the window closes") << int(QMessageBox::Yes);
        QTest::newRow("No: the job goes on, the window stays") << int(QMessageBox::No);
    }

    void closeRequestDuringAJob()
    {
        QFETCH(int, answer);
        OndrixWindow window("");
        auto project = std::shared_ptr<ProjectData>(DataSerializer::createDefaultProject());
        project->simulation()->setAngleOfView("30");
        project->simulation()->setInterlacingDistance("20");
        project->simulation()->setInputImageFileName(
            TestSupport::writeGradientPicture(m_dir.filePath("print.png"), 120, 90));
        project->print()->setOpticalPitch("60");
        project->print()->setHorizontalResolution("30");
        project->print()->setVerticalResolution("30");
        project->print()->setWidth("4");
        project->print()->setHeight("3");
        window.setModel(project);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString shot = m_dir.filePath("closing.png");
        {
            ModalAnswerer form;
            form.handle(TestSupport::screenshotFormAnswer("4000")).chooseFile(shot);
            window.findChild<ScreenshotAction*>()->trigger();
            QVERIFY2(form.finished(), qPrintable(form.unexpected().join(", ")));
        }
        QPointer<QWidget> job = TestSupport::visibleTopLevel("Generating Screenshot");
        QVERIFY(job);
        QVERIFY(QTest::qWaitForWindowExposed(job));
        // The form wrote the screenshot's size into the project.
        project->setSaved(true);

        ModalAnswerer answerer;
        answerer.press(QMessageBox::StandardButton(answer));
        QVERIFY(XSession::sendDeleteWindow(window.winId()));
        QTRY_VERIFY_WITH_TIMEOUT(answerer.finished(), 20000);
        QCOMPARE(answerer.texts(), QStringList{"A job is still running. Do you want to cancel it and exit?"});
        if (answer == QMessageBox::No) {
            QVERIFY(job);
            job->findChild<QPushButton*>()->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 60000);
        QTRY_COMPARE(window.isVisible(), answer == QMessageBox::No);
        QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected().join(", ")));
        QVERIFY(!QFile::exists(shot));
    }
};

int main(int argc, char** argv)
{
    // This test is an X client itself. Under AddressSanitizer, libxkbcommon's length-bounded strndup of X atom
    // names (not NUL-terminated, and valid) trips strict string checks, as for the program the other display
    // tests start: started again without them; everything else stays checked.
    QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    if (sanitizer.contains("strict_string_checks=1")) {
        qputenv("ASAN_OPTIONS", sanitizer.replace("strict_string_checks=1", "strict_string_checks=0"));
        execv("/proc/self/exe", argv);
        return 1;
    }
    // As the program itself does: nothing here draws with OpenGL, and the system's GL driver that Qt's
    // integration would load (and unload) keeps allocations the leak check cannot name.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    TestSupport::prepareEnvironment();
    TestHome home;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSupport::initializeLibrary();
    WindowXvfbTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_xvfb.moc"
