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

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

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
            form.handle([](QWidget* modal) {
                    for (const char* name : {"widthField", "heightField"}) {
                        auto* field = modal->findChild<QLineEdit*>(name);
                        field->setText("4000");
                        emit field->editingFinished();
                    }
                    modal->findChild<QPushButton*>("generateButton")->click();
                })
                .chooseFile(shot);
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

ONDRIX_TEST_MAIN(WindowXvfbTest)
#include "tst_window_xvfb.moc"
