#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "actions/ScreenshotAction.h"
#include "actions/SimulationVideoAction.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"

#include "ImageVideoEncoder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int JOB_TIMEOUT_MS = 120000;

bool waitingDialogShown()
{
    return TestSupport::visibleTopLevel("Generating Video") || TestSupport::visibleTopLevel("Generating Screenshot");
}

// The video stream as "codec,width,height,rate,frames".
QString probe(QString const& file)
{
    const QMap<QString, QString> stream = TestSupport::probeVideo(file);
    QStringList fields;
    for (const char* key : {"codec_name", "width", "height", "r_frame_rate", "nb_read_frames"})
        fields << stream.value(key);
    return fields.join(',');
}

// Fills the screenshot form and presses Generate.
std::function<void(QWidget*)> screenshotForm(QString const& width, QString const& height, int typeIndex,
                                             std::function<void()> before = {})
{
    return [=](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QString("Simulation Screenshot"));
        for (auto [name, text] : {std::pair{"widthField", width}, std::pair{"heightField", height}}) {
            auto* field = modal->findChild<QLineEdit*>(name);
            QVERIFY(field);
            field->setText(text);
            emit field->editingFinished();
        }
        modal->findChild<QComboBox*>("renderingTypeComboBox")->setCurrentIndex(typeIndex);
        if (before)
            before();
        modal->findChild<QPushButton*>("generateButton")->click();
    };
}

// Types a frame count into the video form (Auto off) and presses Generate.
std::function<void(QWidget*)> videoForm(QString const& frames, std::function<void()> before = {})
{
    return [=](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QString("Simulation Video"));
        modal->findChild<QCheckBox*>("autoFramesCheckBox")->setChecked(false);
        modal->findChild<QLineEdit*>("framesField")->setText(frames);
        if (before)
            before();
        modal->findChild<QPushButton*>("generateButton")->click();
    };
}
} // namespace

class ExportCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_window;
    std::shared_ptr<ProjectData> m_project;
    std::shared_ptr<SimulationController> m_controller;
    std::unique_ptr<QSignalSpy> m_pauses;
    QString m_picture;

    QList<bool> pauses() const
    {
        QList<bool> result;
        for (QList<QVariant> const& call : *m_pauses)
            result << call.first().toBool();
        return result;
    }

private slots:
    void initTestCase()
    {
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 5);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
    }

    void init()
    {
        m_picture = TestSupport::writeGradientPicture(m_dir.filePath("print.png"), 120, 90);
        m_project = std::make_shared<ProjectData>();
        const auto print = m_project->print();
        print->setOpticalPitch("60");
        print->setHorizontalResolution("30");
        print->setVerticalResolution("30");
        print->setWidth("4");
        print->setHeight("3");
        m_project->simulation()->setInterlacingDistance("20");
        m_project->simulation()->setAngleOfView("30");
        m_project->simulation()->setInputImageFileName(m_picture);
        m_controller = std::make_shared<SimulationController>();
        m_pauses = std::make_unique<QSignalSpy>(m_controller.get(), &SimulationController::pause);
    }

    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS); }

    void commandTexts()
    {
        ScreenshotAction screenshot(&m_window);
        SimulationVideoAction video(&m_window);
        QCOMPARE(screenshot.text(), QString("Screenshot"));
        QCOMPARE(screenshot.statusTip(), QString("Generate a Screenshot of the Simulation"));
        QCOMPARE(video.text(), QString("Video..."));
        QCOMPARE(video.statusTip(), QString("Generate a Video of the Simulation"));
    }

    void pathCleaning_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numbering mark") << "/out/Video_[###].jpg" << 0 << "/out/Video.jpg";
        QTest::newRow("digits after an underscore") << "/out/clip_007.png" << 1 << "/out/clip.png";
        QTest::newRow("only the base name is cleaned") << "/out/my_videos/clip.webm" << 3 << "/out/my_videos/clip.webm";
        QTest::newRow("bracketed digits keep their brackets") << "/out/clip_[12].png" << 1 << "/out/clip[12].png";
        QTest::newRow("the format's extension wins") << "/out/clip.png" << 3 << "/out/clip.webm";
        QTest::newRow("emptied base name falls back to Video") << "/out/_01.tif" << 2 << "/out/Video.tif";
        QTest::newRow("a bare mark falls back to Video") << "/out/_[###].png" << 1 << "/out/Video.png";
    }

    void pathCleaning()
    {
        QFETCH(QString, chosen);
        QFETCH(int, format);
        QFETCH(QString, expected);
        QCOMPARE(SimulationVideoAction::cleanVideoPath(chosen, *Enum<VideoFormat>::map().value(format)), expected);
    }

    void existingTargets()
    {
        QTemporaryDir out;
        for (const QString name : {"clip.webm", "Video_00001.png", "Video_00003.png"}) {
            QFile file(out.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("clip.webm"), VideoFormat::WEBM, 10),
                 QStringList({out.filePath("clip.webm")}));
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("other.webm"), VideoFormat::WEBM, 10),
                 QStringList());
        // Only the pictures this export would write: frame 3 stays out of a 2-frame sequence.
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("Video.png"), VideoFormat::PNG_SEQUENCE, 2),
                 QStringList({out.filePath("Video_00001.png")}));
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("Video.png"), VideoFormat::PNG_SEQUENCE, 3),
                 QStringList({out.filePath("Video_00001.png"), out.filePath("Video_00003.png")}));
    }

    void screenshotEndToEnd()
    {
        ScreenshotAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(screenshotForm("40", "30", 1)).chooseFile(m_dir.filePath("shot.png"));
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        const QImage shot(m_dir.filePath("shot.png"));
        QCOMPARE(shot.size(), QSize(40, 30));
        QTRY_COMPARE(pauses(), QList<bool>({true, false}));
    }

    // The print picture vanishes after the check: the job fails, says why, and writes nothing.
    void screenshotFailureIsShown()
    {
        ScreenshotAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(screenshotForm("40", "30", 0, [this] { QFile::remove(m_picture); }))
            .chooseFile(m_dir.filePath("broken.png"))
            .press(QMessageBox::Ok);
        action.trigger();
        QTRY_VERIFY_WITH_TIMEOUT(answerer.pending() == 0, JOB_TIMEOUT_MS);
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QCOMPARE(answerer.titles().last(), QString("Error"));
        QVERIFY(!QFile::exists(m_dir.filePath("broken.png")));
        QTRY_COMPARE(pauses().last(), false);
    }

    void webmEndToEnd()
    {
        m_project->simulation()->simulationVideo()->setResolution(VideoResolution::RES_360P);
        m_project->simulation()->simulationVideo()->setBackAndForthEnabled(true);
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(videoForm("3")).chooseFile(m_dir.filePath("clip.webm"));
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        QCOMPARE(probe(m_dir.filePath("clip.webm")), QString("vp8,640,360,24/1,6"));
        QTRY_COMPARE(pauses(), QList<bool>({true, false}));
    }

    // Cancel in the waiting window: the job stops, no video appears, the viewport runs again.
    void cancelledVideoLeavesNothing()
    {
        m_project->simulation()->simulationVideo()->setResolution(VideoResolution::RES_360P);
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(videoForm("100")).chooseFile(m_dir.filePath("cancelled.webm"));
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QWidget* waiting = TestSupport::visibleTopLevel("Generating Video");
        QPushButton* cancel = waiting ? waiting->findChild<QPushButton*>("pushButton") : nullptr;
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        QVERIFY(!QFile::exists(m_dir.filePath("cancelled.webm")));
        QTRY_COMPARE(pauses(), QList<bool>({true, false}));
    }

    void sequenceEndToEnd()
    {
        m_project->simulation()->simulationVideo()->setFormat(VideoFormat::JPEG_SEQUENCE);
        m_project->simulation()->simulationVideo()->setResolution(VideoResolution::RES_360P);
        m_project->simulation()->simulationVideo()->setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        QTemporaryDir out;
        answerer.handle(videoForm("2")).chooseFile(out.filePath("Video_[###].jpg"));
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({"Video_00001.jpg", "Video_00002.jpg"}));
        QCOMPARE(QImage(out.filePath("Video_00002.jpg")).size(), QSize(640, 360));
    }

    // A frame of an earlier export would be replaced: the user is asked, and "No" leads back to the file dialog.
    void existingFramesAreAskedAbout()
    {
        m_project->simulation()->simulationVideo()->setFormat(VideoFormat::PNG_SEQUENCE);
        QTemporaryDir out;
        const QString earlier = ImageVideoEncoder::frameFileName(out.filePath("Video.png"), 2);
        {
            QFile file(earlier);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier frame");
        }
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(videoForm("3"))
            .chooseFile(out.filePath("Video_[###].png"))
            .press(QMessageBox::No)
            .cancelDialog();
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QCOMPARE(answerer.texts().size(), 1);
        QVERIFY2(answerer.texts().first().startsWith("Video_00002.png already exists."),
                 qPrintable(answerer.texts().first()));
        QCOMPARE(pauses(), QList<bool>());
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier frame"));
    }

    // 10 degrees at 5 inches leaves the anaglyph sweep without frames: the form says so and stays open.
    void emptySweepIsRefusedByTheForm()
    {
        m_project->simulation()->setAngleOfView("10");
        m_project->simulation()->setInterlacingDistance("5");
        m_project->simulation()->simulationVideo()->setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        bool stayedOpen = false;
        ModalAnswerer answerer;
        answerer
            .handle([&stayedOpen](QWidget* modal) {
                QVERIFY(modal->findChild<QCheckBox*>("autoFramesCheckBox")->isChecked());
                // From the event loop, so that the error box the click opens is answered by the next step.
                QTimer::singleShot(0, modal, [&stayedOpen, modal] {
                    modal->findChild<QPushButton*>("generateButton")->click();
                    stayedOpen = modal->isVisible();
                    static_cast<QDialog*>(modal)->reject();
                });
            })
            .press(QMessageBox::Ok);
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QVERIFY2(answerer.texts().first().startsWith("Frames must be at least 1"),
                 qPrintable(answerer.texts().first()));
        QVERIFY(stayedOpen);
        QCOMPARE(pauses(), QList<bool>());
    }
};

ONDRIX_TEST_MAIN(ExportCommandsTest)
#include "tst_export_commands.moc"
