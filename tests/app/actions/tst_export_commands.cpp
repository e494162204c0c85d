/*
 * Runs the screenshot and video export commands from the menu action to the written file, and
 * checks the files, the questions asked and the pausing of the simulation. A test gives an action
 * the project and the controller, queues its answers to the coming dialogs in a ModalAnswerer, and
 * only then triggers the action, because the dialogs open while trigger() runs. The job itself
 * outlives trigger(), so files are looked at only after the waiting window has gone. Project,
 * controller and pause spy are new for each test, while the settings and m_dir are shared by all
 * of them.
 */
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
// Upper limit of a wait, two minutes. The QTRY macros poll and go on as soon as their condition
// holds, so a passing test does not wait this long.
constexpr int JOB_TIMEOUT_MS = 120000;

bool waitingDialogShown()
{
    // A visible waiting window stands for a running job. The answer is also false before a job has
    // started, so a test asks only after trigger().
    return TestSupport::visibleTopLevel("Generating Video") || TestSupport::visibleTopLevel("Generating Screenshot");
}

// The video stream as "codec,width,height,rate,frames".
QString probe(QString const& file)
{
    const QMap<QString, QString> stream = TestSupport::probeVideo(file);
    QStringList fields;
    // The key order fixes the order of the fields. A key that is absent gives an empty field, so a
    // file without a readable video stream compares as ",,,," and the failure message shows what
    // is missing.
    for (const char* key : {"codec_name", "width", "height", "r_frame_rate", "nb_read_frames"})
        fields << stream.value(key);
    return fields.join(',');
}

// Fills the screenshot form and presses Generate.
std::function<void(QWidget*)> screenshotForm(QString const& width, QString const& height, int typeIndex,
                                             std::function<void()> before = {})
{
    // Captured by copy, since the function runs when the dialog opens, long after the arguments of
    // screenshotForm() are gone.
    return [=](QWidget* modal) {
        // A failed check returns from this function only, not from the test: the failure is
        // recorded and Generate stays unpressed.
        QCOMPARE(modal->windowTitle(), QString("Simulation Screenshot"));
        for (auto [name, text] : {std::pair{"widthField", width}, std::pair{"heightField", height}}) {
            auto* field = modal->findChild<QLineEdit*>(name);
            QVERIFY(field);
            field->setText(text);
            // setText() does not emit editingFinished(), which Qt sends on Return or when the
            // field loses focus, so it is sent by hand as if the user had left the field.
            emit field->editingFinished();
        }
        modal->findChild<QComboBox*>("renderingTypeComboBox")->setCurrentIndex(typeIndex);
        // Runs with the form filled in and the click still to come, so a test can change something
        // at the last moment. The default, an empty function, is skipped.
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
    // Removed with the test object, not between tests: a file left by one test is still there for
    // the next. Tests therefore use different names in it, or a directory of their own where they
    // list its content.
    QTemporaryDir m_dir;
    // Parent of the actions. As a QWidget it needs the application object to exist before the test
    // object is made.
    QWidget m_window;
    std::shared_ptr<ProjectData> m_project;
    std::shared_ptr<SimulationController> m_controller;
    // Held by pointer because a spy is bound to one controller and init() makes a new one for each
    // test.
    std::unique_ptr<QSignalSpy> m_pauses;
    QString m_picture;

    // The argument of each pause signal in order: {true, false} is one pause followed by one
    // release, and an empty list means that the simulation was never paused.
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
        // The settings file is moved into the temporary directory before the two values are
        // written.
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 5);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
    }

    void init()
    {
        // Written anew for each test, because screenshotFailureIsShown() deletes it. Its 120 x 90
        // pixels match the print set below: width 4 times resolution 30 is 120, height 3 times 30
        // is 90.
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
        // Attached before an action gets the controller, so no pause is missed.
        m_pauses = std::make_unique<QSignalSpy>(m_controller.get(), &SimulationController::pause);
    }

    // Runs after failed tests too. A test that stopped at a failed check may leave its job
    // running, and the next init() would replace the project and controller under it.
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS); }

    void commandTexts()
    {
        // Neither action gets a model or controller here, so the texts have to be there from
        // construction.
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
        // A key of the map of video formats. As the rows show, 0 gives .jpg, 1 .png, 2 .tif and 3
        // .webm.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        // The underscore goes together with the mark: "Video_[###]" becomes "Video", not "Video_".
        QTest::newRow("numbering mark") << "/out/Video_[###].jpg" << 0 << "/out/Video.jpg";
        QTest::newRow("a mark of one number sign") << "/out/take_[#]_b.tif" << 2 << "/out/take_b.tif";
        QTest::newRow("digits after an underscore are the user's") << "/out/clip_007.png" << 1 << "/out/clip_007.png";
        QTest::newRow("underscores are the user's") << "/out/vid_full.webm" << 3 << "/out/vid_full.webm";
        QTest::newRow("only the base name is looked at")
            << "/out/my_videos_[###]/clip.webm" << 3 << "/out/my_videos_[###]/clip.webm";
        QTest::newRow("bracketed digits are no mark") << "/out/clip_[12].png" << 1 << "/out/clip_[12].png";
        QTest::newRow("empty brackets are no mark") << "/out/clip_[].png" << 1 << "/out/clip_[].png";
        // QString::arg() would take "%1" for a place marker, so a name passed through it as a
        // pattern would come out changed.
        QTest::newRow("percent signs are the user's") << "/out/a%1b_[###].png" << 1 << "/out/a%1b.png";
        QTest::newRow("dots are the user's") << "/out/vid.full.webm" << 3 << "/out/vid.full.webm";
        QTest::newRow("the format's extension wins") << "/out/clip.png" << 3 << "/out/clip.webm";
        QTest::newRow("a base name of digits stays") << "/out/_01.tif" << 2 << "/out/_01.tif";
        // Without the mark and its underscore nothing is left of the base name, hence the
        // fallback.
        QTest::newRow("a bare mark falls back to Video") << "/out/_[###].png" << 1 << "/out/Video.png";
    }

    void pathCleaning()
    {
        QFETCH(QString, chosen);
        QFETCH(int, format);
        QFETCH(QString, expected);
        // The map's value is dereferenced, so the number in a row must be a key of the map.
        QCOMPARE(SimulationVideoAction::cleanVideoPath(chosen, *Enum<VideoFormat>::map().value(format)), expected);
    }

    void existingTargets()
    {
        QTemporaryDir out;
        // The numbers 1, 3 and 7 leave gaps, so a search that stops at the first missing picture
        // would fail. "Video_7.png" lacks the five digits and the .bak file has a further suffix,
        // so neither belongs to the sequence.
        for (const QString name : {"clip.webm", "Video_00001.png", "Video_00003.png", "Video_00007.png", "Video_7.png",
                                   "Video_00002.png.bak"}) {
            QFile file(out.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("clip.webm"), VideoFormat::WEBM),
                 QStringList({out.filePath("clip.webm")}));
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("other.webm"), VideoFormat::WEBM), QStringList());
        // Every picture of the sequence's own name, also those beyond the frames of the new export.
        QCOMPARE(SimulationVideoAction::existingTargets(out.filePath("Video.png"), VideoFormat::PNG_SEQUENCE),
                 QStringList({out.filePath("Video_00001.png"), out.filePath("Video_00003.png"),
                              out.filePath("Video_00007.png")}));
        // Stale are the pictures numbered above the new frame count: with 2 frames, 3 and 7 are
        // left over, while picture 1 is due to be overwritten.
        QCOMPARE(SimulationVideoAction::staleFrames(out.filePath("Video.png"), VideoFormat::PNG_SEQUENCE, 2),
                 QStringList({out.filePath("Video_00003.png"), out.filePath("Video_00007.png")}));
        // The limit itself is not stale: a sequence of 7 frames writes picture 7 anew.
        QCOMPARE(SimulationVideoAction::staleFrames(out.filePath("Video.png"), VideoFormat::PNG_SEQUENCE, 7),
                 QStringList());
        // A single-file format has no stale frames, even with a count of 0 and clip.webm present.
        QCOMPARE(SimulationVideoAction::staleFrames(out.filePath("clip.webm"), VideoFormat::WEBM, 0), QStringList());
    }

    void screenshotEndToEnd()
    {
        ScreenshotAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        // The answers are used in this order: first the form, then the file dialog that follows
        // Generate.
        answerer.handle(screenshotForm("40", "30", 1)).chooseFile(m_dir.filePath("shot.png"));
        action.trigger();
        // Says only that the dialogs were answered as planned; the job may still be rendering.
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        const QImage shot(m_dir.filePath("shot.png"));
        QCOMPARE(shot.size(), QSize(40, 30));
        // Polled, as the release may arrive after the window has gone.
        QTRY_COMPARE(pauses(), QList<bool>({true, false}));
    }

    // The print picture vanishes after the check: the job fails, says why, and writes nothing.
    void screenshotFailureIsShown()
    {
        ScreenshotAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        // The picture is deleted just before the click on Generate. The last step answers the
        // error box.
        answerer.handle(screenshotForm("40", "30", 0, [this] { QFile::remove(m_picture); }))
            .chooseFile(m_dir.filePath("broken.png"))
            .press(QMessageBox::Ok);
        action.trigger();
        // The error box comes from the running job, after trigger() has returned, so finished()
        // can be asked only once no answer is pending.
        QTRY_VERIFY_WITH_TIMEOUT(answerer.pending() == 0, JOB_TIMEOUT_MS);
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QCOMPARE(answerer.titles().last(), QString("Error"));
        // The reason, not the step the job was at.
        QVERIFY2(answerer.texts().last().startsWith("Cannot find the image file"), qPrintable(answerer.texts().last()));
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
        // A file named as the user's would be without its underscore: neither asked about nor touched.
        QTemporaryDir out;
        {
            // The inner scope closes the file, so its text is on disk before the export starts.
            QFile other(out.filePath("vidfull.webm"));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("another video");
        }
        ModalAnswerer answerer;
        answerer.handle(videoForm("3")).chooseFile(out.filePath("vid_full.webm"));
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        // Three frames played forward and then back make the 6 counted here.
        QCOMPARE(probe(out.filePath("vid_full.webm")), QString("vp8,640,360,24/1,6"));
        QFile other(out.filePath("vidfull.webm"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("another video"));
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
        // With 100 frames the job is still under way when Cancel is clicked.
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
        // The whole directory is compared, so a leftover temporary file or a name that still has
        // the mark would fail too.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({"Video_00001.jpg", "Video_00002.jpg"}));
        QCOMPARE(QImage(out.filePath("Video_00002.jpg")).size(), QSize(640, 360));
    }

    // A frame of an earlier export would be replaced: the user is asked, and "No" leads back to the file dialog.
    void existingFramesAreAskedAbout()
    {
        m_project->simulation()->simulationVideo()->setFormat(VideoFormat::PNG_SEQUENCE);
        QTemporaryDir out;
        // Only the second of three frames exists, so a check of the first frame alone would not
        // find it.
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
        // After "No" the file dialog opens a second time, and cancelling it ends the command.
        answerer.handle(videoForm("3"))
            .chooseFile(out.filePath("Video_[###].png"))
            .press(QMessageBox::No)
            .cancelDialog();
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        QCOMPARE(answerer.texts().size(), 1);
        QVERIFY2(answerer.texts().first().startsWith("Video_00002.png already exists."),
                 qPrintable(answerer.texts().first()));
        // No pause at all shows that no job was started.
        QCOMPARE(pauses(), QList<bool>());
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier frame"));
    }

    // A shorter sequence over a longer one: the question counts every earlier picture, and "Yes" leaves only the
    // new pictures of that name, beside files that merely look like them.
    void shorterSequenceReplacesTheLongerOne()
    {
        m_project->simulation()->simulationVideo()->setFormat(VideoFormat::PNG_SEQUENCE);
        m_project->simulation()->simulationVideo()->setResolution(VideoResolution::RES_360P);
        QTemporaryDir out;
        // Each name misses the pattern in one way: a further suffix, one digit, six digits, a
        // small first letter, another extension, another base name.
        const QStringList others = {"Video_00004.png.bak", "Video_4.png",     "Video_000005.png",
                                    "video_00005.png",     "Video_00005.jpg", "Video2_00005.png"};
        for (int index = 1; index <= 5; ++index) {
            QFile file(ImageVideoEncoder::frameFileName(out.filePath("Video.png"), index));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier frame");
        }
        for (const QString& name : others) {
            QFile file(out.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SimulationVideoAction action(&m_window);
        action.setModel(m_project);
        action.setSimulationController(m_controller);
        ModalAnswerer answerer;
        answerer.handle(videoForm("2")).chooseFile(out.filePath("Video_[###].png")).press(QMessageBox::Yes);
        action.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        // One picture is named and four are counted, five in all, although the new sequence has
        // only two frames.
        QVERIFY2(answerer.texts().first().startsWith("Video_00001.png and 4 more picture(s) of this sequence"),
                 qPrintable(answerer.texts().first()));
        QTRY_VERIFY_WITH_TIMEOUT(!waitingDialogShown(), JOB_TIMEOUT_MS);
        // Frames 3 to 5 of the earlier sequence must be gone, and all the lookalikes must remain.
        QStringList expected = others;
        expected << "Video_00001.png"
                 << "Video_00002.png";
        // Both lists are in case-sensitive order, capital "V" before small "v", so they can be
        // compared directly.
        expected.sort();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name), expected);
        // The earlier file held plain text, which loads as an empty image, so the size proves that
        // the frame was replaced.
        QCOMPARE(QImage(out.filePath("Video_00002.png")).size(), QSize(640, 360));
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
                // Auto stays on here, so the frame count comes from the sweep and not from a typed
                // number.
                QVERIFY(modal->findChild<QCheckBox*>("autoFramesCheckBox")->isChecked());
                // From the event loop, so that the error box the click opens is answered by the next step.
                QTimer::singleShot(0, modal, [&stayedOpen, modal] {
                    // The visibility is read after the click has been dealt with, error box
                    // included. The form is then rejected by hand, since otherwise it would stay
                    // open and trigger() would not return.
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

// The include after it brings in the moc output, which a Q_OBJECT class defined in a source file
// needs.
ONDRIX_TEST_MAIN(ExportCommandsTest)
#include "tst_export_commands.moc"
