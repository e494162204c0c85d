/*
 * Runs the built ondrix-cli as a child process and judges it by its exit code, its output streams
 * and the files it leaves. One setup step writes a settings file and a handful of project files
 * into a temporary folder, and the tests then pass these to the program on its command line. Where
 * the result should equal that of the window's commands, the same action classes run in this
 * process, with their dialogs answered by a helper, and the two files are compared byte for byte.
 * Expected refusal messages come from the actions' own checks in the same way. The tests share the
 * folder and the settings, so what one changes can reach the next, and after each test the
 * programs' temporary root has to be empty.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "RunGuard.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "actions/CreateInterlacedImageAction.h"
#include "actions/PitchTestAction.h"
#include "actions/ScreenshotAction.h"
#include "actions/SimulationVideoAction.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/ImageRenderingType.h"
#include "data/PitchTestData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"
#include "data/SizeData.h"
#include "data/VideoFormat.h"
#include "data/VideoResolution.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>

namespace {
// Upper bound for one child run or one wait for a progress window, five minutes. Reaching it makes
// the test fail; a normal run ends the wait early.
constexpr int RUN_TIMEOUT_MS = 300000;

// The macro has to be a string literal, since the compiler joins it with the rest of the path.
QString cliPath()
{
    return QStringLiteral(ONDRIX_BINARY_DIR "/bin/ondrix-cli");
}

// What a child process left behind. The defaults double as the failure value: a run that did not
// start, timed out or crashed keeps -1 and two empty arrays.
struct Run
{
    // No test expects -1 (they ask for 0, 1, 2 or 130), so a run without a normal end fails at the
    // first comparison of its exit code.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// As a default argument this is evaluated anew at each call of runCli, so a variable changed with
// qputenv just before, such as TMPDIR, reaches the child.
QProcessEnvironment defaultEnvironment()
{
    return QProcessEnvironment::systemEnvironment();
}

// Starts the program and blocks until it ends. No event loop runs in this process meanwhile, so
// signals queued here are delivered only once a test processes events again.
Run runCli(QStringList const& arguments, QProcessEnvironment const& environment = defaultEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(cliPath(), arguments);
    Run run;
    // waitForFinished is also false when the program could not be started, so a wrong path ends
    // here as well as a timeout. A crash finishes in time but fails the second condition.
    if (!process.waitForFinished(RUN_TIMEOUT_MS) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits once more after the kill, so that the process is gone before its QProcess object
        // is destroyed.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// An unreadable file and an empty one both give an empty array. Tests that compare two results
// therefore first check that one of them is not empty; otherwise two absent files would count as
// equal.
QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, as WriteOnly truncates. A short write counts as failure.
bool writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// pngcheck's verdict on the file: true when it reads it as a valid PNG.
bool pngcheckAccepts(QString const& path)
{
    QProcess process;
    process.start(QStringLiteral("pngcheck"), {QStringLiteral("-q"), path});
    // If pngcheck is not installed, the process never starts and the answer is false, so the test
    // fails instead of being skipped.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Names in the folder, hidden ones included, so that a temporary file with a leading dot shows up
// too. QDir sorts them by name, which lets two listings be compared directly with ==.
QStringList entries(QString const& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Adds the picture at the end of the list, enabled, with its file name derived from the path. The
// order of calls is the order of the pictures.
void addPicture(ProjectData& project, QString const& path)
{
    auto entry = std::make_shared<FileData>();
    entry->setFilePath(path);
    entry->setFileName(QFileInfo(path).fileName());
    entry->setEnabled(true);
    project.print()->image()->files()->append(entry);
}

// Hands the serializer a file that has not been opened here; loading in the tests below does the
// same.
bool saveProject(ProjectData const& project, QString const& path)
{
    QFile file(path);
    return DataSerializer::saveProject(project, file);
}
} // namespace

// QtTest runs initTestCase once, then the private slots in the order they are declared, and
// cleanup after each of them and after each data row. A slot whose name ends in _data supplies the
// rows for the slot of the same name without the ending.
class CliCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the fixtures and the results, and removes them all when the test object goes.
    QTemporaryDir m_dir;
    // Read by both sides: by this process through Config, and by the program through --settings.
    QString m_settings;
    // The settings name this folder as the place for temporary directories, which is how cleanup
    // can see what a run left.
    QString m_tmpRoot;
    QString m_project;          // small: every job in a moment
    QString m_largeProject;     // an interlacing job that runs long enough to be cancelled
    QString m_badProject;       // fails the interlacing checks
    QString m_brokenProject;    // passes the checks, but one picture cannot be decoded
    QString m_longVideoProject; // a video of many frames
    // Parent for the window actions; the tests never show it. Being a widget member, it needs the
    // application object to exist before the test object is built.
    QWidget m_window;

    // Only joins the names; nothing is created, so it also serves for files that must not exist.
    QString path(QString const& name) const { return m_dir.filePath(name); }
    // Puts the option after the given arguments. Runs without it take their settings from the
    // program's home instead.
    QStringList withSettings(QStringList arguments) const
    {
        return arguments << QStringLiteral("--settings") << m_settings;
    }

    // Builds a new project at each call, so a test can spoil its copy without touching the others.
    // The pictures are written again under the same names with the same arguments.
    std::shared_ptr<ProjectData> smallProject() const
    {
        auto project = std::make_shared<ProjectData>();
        const auto print = project->print();
        // The print measures 1 x 0.6 inches at 100 pixels per inch, which gives the 100 x 60
        // pixels expected in interlaceWritesTheCommandsPrint.
        print->setOpticalPitch("20");
        print->setHorizontalResolution("100");
        print->setVerticalResolution("100");
        print->setWidth("1");
        print->setHeight("0.6");
        print->image()->setSideImagesToBlend("1");
        // Pictures lower than the print: the setting that keeps their height changes the print.
        for (int i = 0; i < 3; ++i)
            addPicture(*project, TestSupport::writeGradientPicture(path(QString("view%1.png").arg(i)), 30, 40, i));

        TestSupport::setSmallExportRecords(*project, TestSupport::writeGradientPicture(path("print.png"), 120, 90, 7));
        return project;
    }

    // The environment of a run without --settings: the program's home under XDG_DATA_HOME.
    QString programHome() const
    {
        // XDG_DATA_HOME has to name a folder of the test's own, because
        // leavesTheProgramsFilesAlone writes into this directory and removes it whole at its end.
        return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Corvanta/Ondrix"));
    }

    // Reads JSON progress lines from the process until one has come; false when the process ends first.
    static bool waitForProgressLine(QProcess& process, QByteArray& seen)
    {
        // A pipe may deliver part of a line or several lines at once, so the bytes are gathered
        // until a line break is among them.
        while (!seen.contains('\n')) {
            // Waits on the process's current read channel. The caller must have set that to
            // StandardError, or output there would not wake it.
            if (!process.waitForReadyRead(RUN_TIMEOUT_MS))
                return false;
            seen += process.readAllStandardError();
        }
        // Only the first line is parsed. Anything after it stays in seen, and the caller appends
        // the rest of the output to that.
        const QJsonDocument line = QJsonDocument::fromJson(seen.left(seen.indexOf('\n')));
        return line.isObject() && line.object().contains("phase") && line.object().contains("percent") &&
               line.object().contains("message");
    }

private slots:
    // Writes the settings and the projects that the other tests use. If a check fails here, QtTest
    // runs none of them.
    void initTestCase()
    {
        QVERIFY(QFileInfo(cliPath()).isExecutable());
        m_tmpRoot = path("tmp-root");
        QVERIFY(QDir().mkpath(m_tmpRoot));
        m_settings = path("settings.ini");
        // Comes before the writes below, so that they land in the file that --settings names
        // later.
        Config::setSettingsFile(m_settings);
        TestSupport::writeSetting(SettingsKeys::OFFLINE_SAMPLES, 5);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, false);
        // Every run with these settings puts its temporary folder under the root that cleanup
        // inspects.
        TestSupport::writeSetting(SettingsKeys::SYSTEM_TMP_DIR, m_tmpRoot);
        TestSupport::writeSetting(SettingsKeys::INTERLACER_TO_KEEP_HEIGHT, false);

        m_project = path("small.ondrix");
        QVERIFY(saveProject(*smallProject(), m_project));

        // 16 x 10 inches at 600 pixels per inch make 9600 x 6000, or 57.6 million pixels, against
        // 6000 for the small print. That leaves time for a signal to arrive while the job is still
        // running.
        auto large = smallProject();
        large->print()->setWidth("16");
        large->print()->setHeight("10");
        large->print()->setHorizontalResolution("600");
        large->print()->setVerticalResolution("600");
        const QString tall = TestSupport::writeGradientPicture(path("tall.png"), 1200, 1600, 3);
        // smallProject has already added three pictures, which have to go before the eight large
        // ones come in. All eight entries point to the same file.
        large->print()->image()->files()->clear();
        for (int i = 0; i < 8; ++i)
            addPicture(*large, tall);
        m_largeProject = path("large.ondrix");
        QVERIFY(saveProject(*large, m_largeProject));

        auto longVideo = smallProject();
        longVideo->simulation()->simulationVideo()->setAutoFramesEnabled(true);
        m_longVideoProject = path("long-video.ondrix");
        QVERIFY(saveProject(*longVideo, m_longVideoProject));

        // A picture whose header is whole and whose pixels are cut off halfway.
        const QString cut = TestSupport::writeGradientPicture(path("cut.png"), 300, 400, 5);
        QFile cutFile(cut);
        QVERIFY(cutFile.resize(cutFile.size() / 2));
        // Confirms that the cut fell behind the header. If the size could no longer be read, the
        // project might be refused by the checks instead of failing later, in the job.
        QVERIFY(QImageReader(cut).size().isValid());
        auto broken = smallProject();
        // The cut picture comes fourth, after three whole ones.
        addPicture(*broken, cut);
        m_brokenProject = path("broken.ondrix");
        QVERIFY(saveProject(*broken, m_brokenProject));

        auto bad = smallProject();
        // Two separate faults, a pitch that is not a number and an empty picture list, since
        // checkPrintsTheCommandsMessages needs at least two messages.
        bad->print()->setOpticalPitch("abc");
        bad->print()->image()->files()->clear();
        m_badProject = path("bad.ondrix");
        QVERIFY(saveProject(*bad, m_badProject));
    }

    // Runs after a failed test as well, so a leftover folder is reported next to the test that
    // caused it.
    void cleanup()
    {
        // Every run removes its own temporary folder, whatever its end.
        QCOMPARE(entries(m_tmpRoot), QStringList());
        // Retries while the event loop runs, as a progress window may need a few more events
        // before it is gone.
        QTRY_VERIFY(!TestSupport::visibleTopLevel("Interlacing"));
    }

    void helpListsEveryCommandAndOption()
    {
        const Run run = runCli({"--help"});
        QCOMPARE(run.exitCode, 0);
        const QString help = QString::fromLocal8Bit(run.out);
        // Each word is also the failure message, so a failing run names the one that the help
        // lacks.
        for (const char* word : {"interlace", "pitch-test", "screenshot", "video", "check", "-o, --output",
                                 "--progress", "-q, --quiet", "--log", "--settings", "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(word)), word);

        const Run version = runCli({"--version"});
        QCOMPARE(version.exitCode, 0);
        // Compares the whole output, line break included, so this line has to change along with
        // the version number.
        QCOMPARE(QString::fromLocal8Bit(version.out), QString("ondrix-cli 2.0.4\n"));
    }

    // The reason is a part of the message, not all of it; the test looks for it anywhere in the
    // line.
    void refusedWithOneLineReason_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");

        const QString out = path("refused.out");
        QTest::newRow("no command") << QStringList{} << "No command given";
        QTest::newRow("unknown command") << QStringList{"print", m_project} << "Unknown command 'print'";
        QTest::newRow("unknown option") << QStringList{"interlace", m_project, "--fast"} << "Unknown option 'fast'";
        QTest::newRow("no project") << QStringList{"interlace"} << "No project file given.";
        QTest::newRow("pitch test without -o") << QStringList{"pitch-test", m_project} << "-o FILE";
        QTest::newRow("screenshot without -o") << QStringList{"screenshot", m_project} << "-o FILE";
        QTest::newRow("video without -o") << QStringList{"video", m_project} << "-o FILE";
        QTest::newRow("project that does not exist")
            << QStringList{"interlace", path("missing.ondrix"), "-o", out} << "Cannot read the project file";
        // view0.png exists, because initTestCase wrote it with the small project. The file can
        // therefore be read, and it is the loading that fails.
        QTest::newRow("file that is not a project")
            << QStringList{"interlace", path("view0.png"), "-o", out} << "Error loading project";
        QTest::newRow("screenshot format not offered")
            << QStringList{"screenshot", m_project, "-o", path("refused.bmp")} << ".png, .jpg or .tif";
        QTest::newRow("video format not offered")
            << QStringList{"video", m_project, "-o", path("refused.avi")} << ".webm";
        // The only row with a --settings of its own. The arguments are passed on as they stand, so
        // the other rows run without the option.
        QTest::newRow("settings file that does not exist")
            << QStringList{"interlace", m_project, "-o", out, "--settings", path("none.ini")}
            << "Cannot read the settings file";
        QTest::newRow("progress mode unknown")
            << QStringList{"interlace", m_project, "-o", out, "--progress=xml"} << "Unknown progress mode";
    }

    // Bad usage has to end with code 2 and create nothing. The listing of the folder before and
    // after shows that no output appeared under any name.
    void refusedWithOneLineReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const QStringList before = entries(m_dir.path());

        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromLocal8Bit(run.err);
        // One line break means one line: no usage text and no second message may follow the
        // reason.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("ondrix-cli: ") && err.contains(reason), qPrintable(err));
        QCOMPARE(entries(m_dir.path()), before);
    }

    // The expected text is built from the action's own check in this process. The wording of a
    // message can change without touching this test, but the number and order of the messages have
    // to agree.
    void checkPrintsTheCommandsMessages()
    {
        const Run good = runCli(withSettings({"check", m_project}));
        QCOMPARE(good.exitCode, 0);
        QCOMPARE(good.err, QByteArray());

        QFile file(m_badProject);
        const std::shared_ptr<ProjectData> bad(DataSerializer::loadProject(file));
        QVERIFY(bad);
        const QStringList messages = CreateInterlacedImageAction::check(bad);
        // With a single message the test could not show that each one gets its own line.
        QVERIFY(messages.size() >= 2);
        // Each line has the form "ondrix-cli: project path: message", with the path exactly as it
        // was given on the command line.
        QString expected;
        for (const QString& message : messages)
            expected += "ondrix-cli: " + m_badProject + ": " + message + "\n";

        const Run run = runCli(withSettings({"check", m_badProject}));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromLocal8Bit(run.err), expected);

        // The job refuses the same project with the same messages, and writes nothing.
        const QString out = path("bad.png");
        const Run job = runCli(withSettings({"interlace", m_badProject, "-o", out}));
        QCOMPARE(job.exitCode, 2);
        QCOMPARE(QString::fromLocal8Bit(job.err), expected);
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(!QFileInfo::exists(path("bad.png")));
    }

    // Each job is refused, before anything is written, with the messages its command's checks give.
    void jobsRefusedByTheirChecks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::newRow("pitch test with a start pitch that is not a number") << "pitch-test"
                                                                            << "bad-pitch"
                                                                            << "refused.png";
        QTest::newRow("screenshot of no size") << "screenshot"
                                               << "bad-shot"
                                               << "refused.png";
        QTest::newRow("screenshot of a print that fails the simulation's check") << "screenshot"
                                                                                 << "bad-print"
                                                                                 << "refused.png";
        QTest::newRow("video of too many frames") << "video"
                                                  << "bad-video"
                                                  << "refused.webm";
    }

    // The name column does two things: it selects the fault to plant and it names the project
    // file. The final else stands for "bad-video", so a new row needs a branch of its own before
    // it.
    void jobsRefusedByTheirChecks()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, output);
        auto project = smallProject();
        if (name == "bad-pitch")
            project->pitchTest()->setStartPitch("abc");
        else if (name == "bad-shot")
            project->simulation()->screenshot()->setSize(SizeData("0", "36"));
        else if (name == "bad-print")
            project->print()->setVerticalResolution("");
        else
            project->simulation()->simulationVideo()->setFrames("500");
        const QString file = path(name + ".ondrix");
        QVERIFY(saveProject(*project, file));

        QStringList messages;
        if (command == "pitch-test")
            messages = PitchTestAction::check(project->pitchTest());
        else if (command == "screenshot")
            messages = ScreenshotAction::check(project);
        else
            messages = SimulationVideoAction::check(project);
        // An empty list would mean that the planted fault no longer trips the check, and the row
        // would prove nothing.
        QVERIFY(!messages.isEmpty());
        QString expected;
        for (const QString& message : messages)
            expected += "ondrix-cli: " + file + ": " + message + "\n";

        // Taken after the project was saved, so that its file is in both listings and only an
        // output would make a difference.
        const QStringList before = entries(m_dir.path());
        const Run run = runCli(withSettings({command, file, "-o", path(output)}));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromLocal8Bit(run.err), expected);
        QCOMPARE(entries(m_dir.path()), before);
        QVERIFY(QFile::remove(file));
    }

    void interlaceWritesTheCommandsPrint_data()
    {
        QTest::addColumn<bool>("keepHeight");
        QTest::newRow("pictures stretched to the print") << false;
        QTest::newRow("pictures keep their height") << true;
    }

    // Makes the print twice from the same project file and settings, first with the window's
    // action and then with the command line, and demands identical bytes.
    void interlaceWritesTheCommandsPrint()
    {
        QFETCH(bool, keepHeight);
        // Goes into the shared settings file, so the action here and the child process both pick
        // it up.
        TestSupport::writeSetting(SettingsKeys::INTERLACER_TO_KEEP_HEIGHT, keepHeight);

        // The window's command on the same project file, its file dialog answered.
        QFile file(m_project);
        std::shared_ptr<ProjectData> project(DataSerializer::loadProject(file));
        QVERIFY(project);
        const QString byCommand = path(QString("command-%1.png").arg(keepHeight));
        {
            CreateInterlacedImageAction action(&m_window);
            action.setModel(project);
            // Has to exist with its answer prepared before execute() opens the file dialog, since
            // nobody else is there to answer it.
            ModalAnswerer answerer;
            answerer.chooseFile(byCommand);
            action.execute();
            // The disappearance of the progress window is taken as the end of the job. The file is
            // read only after that.
            QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Interlacing"), RUN_TIMEOUT_MS);
            QVERIFY(answerer.finished());
        }
        const QByteArray expected = readAll(byCommand);
        // Guards the comparisons below, where an absent file would read as empty on both sides.
        QVERIFY(!expected.isEmpty());

        const QString byCli = path(QString("cli-%1.png").arg(keepHeight));
        const Run run = runCli(withSettings({"interlace", m_project, "-o", byCli, "-q"}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(readAll(byCli) == expected);
        QVERIFY(pngcheckAccepts(byCli));
        // The width is 1 inch x 100 = 100 pixels. Stretched, the height is 0.6 x 100 = 60; with
        // the height kept it is the 40 pixels of the source pictures.
        QCOMPARE(QImageReader(byCli).size(), QSize(100, keepHeight ? 40 : 60));

        // Without -o the print goes beside the project, named after it.
        const QString beside = path("small.png");
        // Removes any earlier file of this name, so that the one read below must come from this
        // run. There may be none, so the result is not checked.
        QFile::remove(beside);
        const Run defaultName = runCli(withSettings({"interlace", m_project, "-q"}));
        QCOMPARE(defaultName.exitCode, 0);
        QVERIFY(readAll(beside) == expected);
        QVERIFY(QFile::remove(beside));
        // Returns to the value from initTestCase, with which the tests below run.
        TestSupport::writeSetting(SettingsKeys::INTERLACER_TO_KEEP_HEIGHT, false);
    }

    // The window's Screenshot and Video commands on the same project file and settings make the same files.
    void screenshotAndVideoMatchTheCommands()
    {
        auto saved = smallProject();
        // Stored in the project for the window's command, which is to write single frames here.
        // For the program the output name is enough: other tests get both a .webm and a PNG
        // sequence from the same small project.
        saved->simulation()->simulationVideo()->setFormat(VideoFormat::PNG_SEQUENCE);
        const QString file = path("sequence.ondrix");
        QVERIFY(saveProject(*saved, file));
        QFile projectFile(file);
        std::shared_ptr<ProjectData> project(DataSerializer::loadProject(projectFile));
        QVERIFY(project);
        // Presses the export form's button, found by its object name, so renaming the button in
        // the form breaks this test.
        const auto generate = [](QWidget* form) { form->findChild<QPushButton*>("generateButton")->click(); };

        const QString shotByCommand = path("command-shot.png");
        const QString framesByCommand = path("command-frames");
        QVERIFY(QDir().mkpath(framesByCommand));
        // One answerer at a time: one without steps left would refuse the next command's file dialog.
        {
            ScreenshotAction screenshot(&m_window);
            screenshot.setModel(project);
            ModalAnswerer answerer;
            // The steps are used in this order: first the form is confirmed, then the file dialog
            // that follows is answered.
            answerer.handle(generate).chooseFile(shotByCommand);
            screenshot.execute();
            QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Generating Screenshot"), RUN_TIMEOUT_MS);
            QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
        }
        {
            SimulationVideoAction video(&m_window);
            video.setModel(project);
            ModalAnswerer videoAnswerer;
            // Both sides get the same name pattern in folders of their own, so the resulting file
            // names can be compared as well as the contents.
            videoAnswerer.handle(generate).chooseFile(framesByCommand + "/clip_[###].png");
            video.execute();
            QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Generating Video"), RUN_TIMEOUT_MS);
            QVERIFY2(videoAnswerer.finished(), qPrintable(videoAnswerer.unexpected().join(" | ")));
        }
        const QByteArray shot = readAll(shotByCommand);
        QVERIFY(!shot.isEmpty());
        const QStringList frames = entries(framesByCommand);
        QCOMPARE(frames.size(), 2);

        const QString shotByCli = path("cli-shot.png");
        const Run run = runCli(withSettings({"screenshot", file, "-o", shotByCli, "-q"}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(readAll(shotByCli) == shot);

        const QString framesByCli = path("cli-frames");
        QVERIFY(QDir().mkpath(framesByCli));
        const Run videoRun = runCli(withSettings({"video", file, "-o", framesByCli + "/clip_[###].png", "-q"}));
        QCOMPARE(videoRun.exitCode, 0);
        // Equal names come first; the loop then looks up each frame by the same name in both
        // folders.
        QCOMPARE(entries(framesByCli), frames);
        for (const QString& frame : frames)
            QVERIFY2(readAll(framesByCli + "/" + frame) == readAll(framesByCommand + "/" + frame), qPrintable(frame));

        QVERIFY(QDir(framesByCommand).removeRecursively());
        QVERIFY(QDir(framesByCli).removeRecursively());
        QFile::remove(shotByCommand);
        QFile::remove(shotByCli);
        QFile::remove(file);
    }

    // With --progress=json every line on the error stream must be a JSON object with phase,
    // percent and message, from the first phase to the last.
    void jsonProgressEndsWithTheJobsEnd()
    {
        const QString out = path("json.png");
        const Run run = runCli(withSettings({"interlace", m_project, "-o", out, "--progress=json"}));
        QCOMPARE(run.exitCode, 0);
        // Trimming drops the final line break, which would otherwise yield an empty last element
        // that is not JSON.
        const QList<QByteArray> lines = run.err.trimmed().split('\n');
        QVERIFY(lines.size() >= 3);
        QStringList phases;
        for (const QByteArray& line : lines) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            QVERIFY2(object.value("percent").isDouble() && object.value("phase").isString() &&
                         object.value("message").isString(),
                     line.constData());
            const int percent = object.value("percent").toInt();
            QVERIFY(percent >= 0 && percent <= 100);
            phases << object.value("phase").toString();
        }
        QCOMPARE(phases.first(), QString("Initialization"));
        QCOMPARE(phases.last(), QString("Process completed"));
        QVERIFY(phases.contains("Writing image to disk"));
        QVERIFY(QFile::remove(out));
    }

    // Covers jobs that pass their checks and fail while working. These end with code 1, whereas a
    // refusal ends with 2.
    void failedJobLeavesNoFile()
    {
        // The folder of the output does not exist: the job fails when it writes.
        const QString out = path("missing-folder/print.png");
        const Run run = runCli(withSettings({"interlace", m_project, "-o", out, "--progress=json"}));
        QCOMPARE(run.exitCode, 1);
        // Even in JSON mode the closing error is a plain line with the program's prefix.
        const QByteArray last = run.err.trimmed().split('\n').last();
        QVERIFY2(last.startsWith("ondrix-cli: "), run.err.constData());
        // The program must not create the absent folder, neither for the print nor for anything
        // temporary.
        QVERIFY(!QFileInfo::exists(path("missing-folder")));

        // The job's own reason comes last, after what the log said on the way.
        const QString pitch = path("missing-folder/pitch.png");
        const Run pitchRun = runCli(withSettings({"pitch-test", m_project, "-o", pitch, "-q"}));
        QCOMPARE(pitchRun.exitCode, 1);
        QVERIFY2(pitchRun.err.endsWith("ondrix-cli: " + m_project.toLocal8Bit() + ": Error writing image to disk\n"),
                 pitchRun.err.constData());
        QVERIFY(!QFileInfo::exists(path("missing-folder")));

        // A picture that cannot be decoded fails the job after its checks; the print there before stays.
        const QString earlier = path("earlier.png");
        QVERIFY(writeFile(earlier, "an earlier print"));
        const Run broken = runCli(withSettings({"interlace", m_brokenProject, "-o", earlier, "-q"}));
        QCOMPARE(broken.exitCode, 1);
        // The child writes in the local encoding, so the paths are converted to it before the
        // bytes are compared.
        QVERIFY2(broken.err.endsWith("ondrix-cli: " + m_brokenProject.toLocal8Bit() + ": Error reading image \"" +
                                     path("cut.png").toLocal8Bit() + "\"\n"),
                 broken.err.constData());
        // Every line of the run names its project, also what the log said on the way.
        for (const QByteArray& line : broken.err.trimmed().split('\n'))
            QVERIFY2(line.startsWith("ondrix-cli: " + m_brokenProject.toLocal8Bit() + ": "), line.constData());
        QCOMPARE(readAll(earlier), QByteArray("an earlier print"));
        // The pattern and the Hidden flag would also catch a temporary file next to the print
        // whose name begins with the same word.
        QCOMPARE(QDir(m_dir.path()).entryList({"earlier*"}, QDir::Files | QDir::Hidden), QStringList{"earlier.png"});
        QVERIFY(QFile::remove(earlier));
    }

    void signalCancelsTheJob_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("existing");
        QTest::newRow("interlace, SIGINT, no file before")
            << "interlace" << m_largeProject << "cancelled.png" << int(SIGINT) << false;
        QTest::newRow("interlace, SIGTERM, a file before stays as it was")
            << "interlace" << m_largeProject << "cancelled.png" << int(SIGTERM) << true;
        QTest::newRow("video, SIGINT, a file before stays as it was")
            << "video" << m_longVideoProject << "cancelled.webm" << int(SIGINT) << true;
    }

    // Starts a long job, waits until it reports progress, sends the signal and then checks three
    // things: the way the process ended, the report of the interruption, and that the output path
    // is as it was before.
    void signalCancelsTheJob()
    {
        QFETCH(QString, command);
        QFETCH(QString, project);
        QFETCH(QString, name);
        QFETCH(int, signalNumber);
        QFETCH(bool, existing);
        const QString out = path(name);
        const QByteArray before("an earlier file");
        if (existing)
            QVERIFY(writeFile(out, before));

        QProcess process;
        // waitForProgressLine waits on the current read channel, and the progress comes on the
        // error stream.
        process.setReadChannel(QProcess::StandardError);
        process.start(cliPath(), withSettings({command, project, "-o", out, "--progress=json"}));
        QVERIFY(process.waitForStarted());
        QByteArray seen;
        // The first progress line shows that the job is under way. A signal sent earlier could
        // reach the process during its start and end it by the default action.
        QVERIFY(waitForProgressLine(process, seen));
        QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
        QVERIFY(process.waitForFinished(RUN_TIMEOUT_MS));
        seen += process.readAllStandardError();
        // A process killed by the signal itself would count as CrashExit. NormalExit shows that
        // the program handled the signal and left on its own.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // 130 is 128 + 2, the shell's usual code for SIGINT. The SIGTERM row expects the same
        // number, not 128 + 15 = 143.
        QCOMPARE(process.exitCode(), 130);
        // Searched as raw text, so the line has to be compact JSON without a space after the
        // colon.
        QVERIFY2(seen.contains("\"phase\":\"Interrupted\""), seen.constData());

        if (existing)
            QCOMPARE(readAll(out), before);
        else
            QVERIFY(!QFileInfo::exists(out));
        // Nothing half-written beside it either.
        QStringList leftOver = QDir(m_dir.path()).entryList({"cancelled*"}, QDir::Files | QDir::Hidden);
        // With an earlier file, exactly that one name may remain; without one, nothing that starts
        // with "cancelled".
        QCOMPARE(leftOver, existing ? QStringList{name} : QStringList());
        QFile::remove(out);
    }

    // Both processes share the project, the settings and the temporary root. Equal prints and
    // empty error streams show that neither disturbed the other.
    void twoRunsAtOnce()
    {
        const QString first = path("first.png");
        const QString second = path("second.png");
        QProcess a;
        QProcess b;
        a.start(cliPath(), withSettings({"interlace", m_project, "-o", first, "-q"}));
        b.start(cliPath(), withSettings({"interlace", m_project, "-o", second, "-q"}));
        // Waiting for one after the other costs nothing, since both were started before and run
        // side by side.
        QVERIFY(a.waitForFinished(RUN_TIMEOUT_MS));
        QVERIFY(b.waitForFinished(RUN_TIMEOUT_MS));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(a.readAllStandardError(), QByteArray());
        QCOMPARE(b.readAllStandardError(), QByteArray());
        const QByteArray print = readAll(first);
        QVERIFY(!print.isEmpty());
        QVERIFY(readAll(second) == print);
        QFile::remove(first);
        QFile::remove(second);
    }

    void leavesTheProgramsFilesAlone()
    {
        // The program's own home: its settings, its log and its temporary directory of the running instance.
        const QString home = programHome();
        QVERIFY(QDir().mkpath(home));
        const QString settings = home + "/settings.ini";
        {
            // The block ends this object's life before the file is read into settingsBefore.
            SessionSettings program(settings);
            program.setValue(SettingsKeys::SYSTEM_TMP_DIR, m_tmpRoot);
            program.setValue(SettingsKeys::OFFLINE_SAMPLES, 5);
            // Names the folder of the running instance as one to be deleted. The run reads these
            // settings and still has to leave the folder and its file alone.
            program.setValue(SettingsKeys::DELETE_DIR, m_tmpRoot + "/ondrix-tmp-AbC123");
        }
        const QString running = m_tmpRoot + "/ondrix-tmp-AbC123";
        QVERIFY(QDir().mkpath(running));
        QVERIFY(writeFile(running + "/work", "in use"));
        const QString log = home + "/log.txt";
        QVERIFY(writeFile(log, "the running program's log\n"));
        const QByteArray settingsBefore = readAll(settings);

        const QString out = path("home.png");
        const QString ownLog = path("cli.log");
        // Goes without --settings on purpose, so that the program finds the settings in its home.
        // They name the same temporary root, so cleanup covers this run too.
        const Run run = runCli({"interlace", m_project, "-o", out, "--log", ownLog});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo::exists(out));
        QCOMPARE(readAll(log), QByteArray("the running program's log\n"));
        // Compares the bytes, so even a rewrite that merely reorders the entries would fail.
        QCOMPARE(readAll(settings), settingsBefore);
        QCOMPARE(readAll(running + "/work"), QByteArray("in use"));
        // The log asked for holds the job's lines, in the log's format.
        QVERIFY2(readAll(ownLog).contains(" Info: Interlacing image with parameters"), readAll(ownLog).constData());

        // Has to go before the test ends, because cleanup accepts nothing in the temporary root.
        QVERIFY(QDir(running).removeRecursively());
        // Otherwise later runs without --settings would find these settings.
        QVERIFY(QDir(home).removeRecursively());
        QFile::remove(out);
        QFile::remove(ownLog);
    }

    // Holds the program's single-instance guard in this process while the command line runs. The
    // run must do its work all the same and send the guard no message.
    void runsBesideTheProgramsGuard()
    {
        // The guard lives in the temporary folder: one of this test's own keeps other runs of the program on this
        // machine out of it, and the command line's run, which inherits it, in.
        const QByteArray savedTmp = qgetenv("TMPDIR");
        const QString guardTmp = path("guard-tmp");
        QVERIFY(QDir().mkpath(guardTmp));
        qputenv("TMPDIR", guardTmp.toLocal8Bit());
        // Runs at any exit from the function, also when a failed check returns early, so later
        // tests get their TMPDIR back. qgetenv gives a null array for an unset variable, which is
        // kept apart here from one that is set but empty.
        const auto restore = qScopeGuard([&savedTmp] {
            if (savedTmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", savedTmp);
        });
        // Qt takes its temporary folder from TMPDIR on Unix. If it did not follow the change, the
        // guard below would be created in the shared one.
        QCOMPARE(QDir::tempPath(), guardTmp);
        RunGuard guard(QStringLiteral("ondrix-guard"));
        QVERIFY(guard.isPrimary());
        QSignalSpy messages(&guard, &RunGuard::messageReceived);
        const QString out = path("guarded.png");
        const Run run = runCli(withSettings({"interlace", m_project, "-o", out, "-q"}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo::exists(out));
        // runCli blocks without an event loop, so a message from the child would still be waiting.
        // This delivers it before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(messages.count(), 0);
        QFile::remove(out);
    }

    void pitchTest()
    {
        const QString out = path("pitch.png");
        const Run run = runCli(withSettings({"pitch-test", m_project, "-o", out, "-q"}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(pngcheckAccepts(out));
        // 2 x 1 inches at 100 pixels per inch.
        QCOMPARE(QImageReader(out).size(), QSize(200, 100));
        QVERIFY(QFile::remove(out));
    }

    // The format column holds Qt's name for the image type, which differs from the suffix in two
    // rows: "jpeg" for .jpg and "tiff" for .tif.
    void screenshot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << "shot.png" << QByteArray("png");
        QTest::newRow("JPEG") << "shot.jpg" << QByteArray("jpeg");
        QTest::newRow("TIFF") << "shot.tif" << QByteArray("tiff");
    }

    void screenshot()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString out = path(name);
        const Run run = runCli(withSettings({"screenshot", m_project, "-o", out, "-q"}));
        QCOMPARE(run.exitCode, 0);
        QImageReader reader(out);
        QCOMPARE(reader.format(), format);
        // Decodes the whole picture and not just its header, so a truncated file gives a null
        // image and fails the size check.
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(48, 36));
        if (format == "png")
            QVERIFY(pngcheckAccepts(out));
        QVERIFY(QFile::remove(out));
    }

    // Needs ffprobe to look into the file and is skipped where it is not installed.
    void videoWebm()
    {
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("ffprobe is not installed");
        const QString out = path("clip.webm");
        const Run run = runCli(withSettings({"video", m_project, "-o", out, "-q"}));
        QCOMPARE(run.exitCode, 0);
        const QMap<QString, QString> probe = TestSupport::probeVideo(out);
        QCOMPARE(probe.value("codec_name"), QString("vp8"));
        QCOMPARE(probe.value("width"), QString("640"));
        QCOMPARE(probe.value("height"), QString("360"));
        // The probe's values are strings, and a key it did not report reads as an empty one, so an
        // absent entry fails like a wrong one.
        QCOMPARE(probe.value("nb_read_frames"), QString("2"));
        QVERIFY(QFile::remove(out));
    }

    // Checks the beginning and the end of each name and the number of files, but leaves open how
    // the frame number is written.
    void videoSequenceFollowsTheCommandsNaming()
    {
        const QString folder = path("frames");
        QVERIFY(QDir().mkpath(folder));
        const Run run = runCli(withSettings({"video", m_project, "-o", folder + "/clip_[###].png", "-q"}));
        QCOMPARE(run.exitCode, 0);
        const QStringList frames = entries(folder);
        QCOMPARE(frames.size(), 2);
        for (const QString& frame : frames) {
            QVERIFY2(frame.startsWith("clip") && frame.endsWith(".png"), qPrintable(frame));
            QVERIFY(pngcheckAccepts(folder + "/" + frame));
            QCOMPARE(QImageReader(folder + "/" + frame).size(), QSize(640, 360));
        }
        QVERIFY(QDir(folder).removeRecursively());
    }

    // Removes the display variables from the child's environment only; this process keeps its own.
    void runsWithoutADisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // A platform chosen for the tests would otherwise be inherited, and the program would not
        // have to manage by itself.
        environment.remove("QT_QPA_PLATFORM");
        const QString print = path("headless.png");
        const QString shot = path("headless-shot.png");
        const Run interlace = runCli(withSettings({"interlace", m_project, "-o", print, "-q"}), environment);
        QCOMPARE(interlace.exitCode, 0);
        const Run screenshot = runCli(withSettings({"screenshot", m_project, "-o", shot, "-q"}), environment);
        QCOMPARE(screenshot.exitCode, 0);
        QCOMPARE(screenshot.err, QByteArray());
        QCOMPARE(QImageReader(shot).size(), QSize(48, 36));
        QFile::remove(print);
        QFile::remove(shot);
    }
};

// Supplies the entry point for the class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a source file here, not in a header.
ONDRIX_TEST_MAIN(CliCommandsTest)
#include "tst_commands.moc"
