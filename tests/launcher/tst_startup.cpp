/*
 * Starts the launcher as a separate process and judges it from outside, by exit code, console
 * output and the files it leaves. A test builds a ProgramHome, hands it to start(), then waits for
 * the process to end or polls the log for a known line. Programs that keep running are ended with
 * stop(). The ProgramHome must outlive the process, as its folder is deleted with it.
 */
#include "TestSupport.h"

#include "data/DataSerializer.h"
#include "data/ProjectData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Expects the launcher in the same folder as the test executable, and needs the application object
// to exist before the first call.
QString launcher()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("ondrix");
}

// Gives an empty string while the file cannot be opened, so polling may begin before the log
// exists.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home of its own for every started program: settings, log and guard are not shared with other tests.
struct ProgramHome
{
    QTemporaryDir dir;
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        // Lets the program run on machines without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    // Has to match the folder the launcher chooses below XDG_DATA_HOME; otherwise the checks that
    // no log exists would prove nothing.
    QString logFile() const { return dir.filePath("data/Corvanta/Ondrix/log.txt"); }
    ProgramHome()
    {
        // The XDG rules want the runtime folder to be accessible to its owner alone (mode 0700).
        QDir().mkpath(dir.filePath("runtime"));
        QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Returns without waiting, so a failed start shows up later, when waitForFinished() gives false.
// An empty folder keeps the test's own working directory.
std::unique_ptr<QProcess> start(const ProgramHome& home, const QStringList& arguments, const QString& folder = {})
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(home.environment());
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process->setWorkingDirectory(folder);
    process->start(launcher(), arguments);
    return process;
}

// Asks politely first and kills after 10 seconds; the last wait collects the killed process.
void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // When this fails, Qt Test skips the other tests, which gives one clear message instead of a
    // row of timeouts.
    void initTestCase() { QVERIFY2(QFile::exists(launcher()), qPrintable("no launcher at " + launcher())); }

    void helpAndVersionEndAtOnce_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        QTest::newRow("help") << "--help"
                              << "Ondrix command line";
        QTest::newRow("version") << "--version"
                                 << "2.0.4";
    }

    void helpAndVersionEndAtOnce()
    {
        QFETCH(QString, option);
        QFETCH(QString, printed);
        ProgramHome home;
        auto process = start(home, {option});
        QVERIFY(process->waitForFinished(20000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        QVERIFY(QString::fromUtf8(process->readAll()).contains(printed));
        // These options must be answered before any log file is created.
        QVERIFY(!QFile::exists(home.logFile()));
    }

    void unknownOptionFails()
    {
        ProgramHome home;
        auto process = start(home, {"--no-such-option"});
        QVERIFY(process->waitForFinished(20000));
        QCOMPARE(process->exitCode(), 1);
    }

    void displayLogWritesToTheConsoleOnly()
    {
        ProgramHome home;
        auto process = start(home, {"--display-log"});
        QString output;
        // readAll() empties the channel and the condition runs repeatedly, so the pieces are
        // collected in output.
        QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(process->readAll())).contains("Root tmp directory"),
                                 20000);
        QVERIFY(output.contains("Log initialized"));
        // Shows that the data folder is in use, so the missing log below is not due to a wrong
        // path.
        QVERIFY(QFile::exists(QFileInfo(home.logFile()).path() + "/settings.ini"));
        QVERIFY(!QFile::exists(home.logFile()));
        stop(*process);
    }

    void logFileLinesCarryTheirSource()
    {
        ProgramHome home;
        auto process = start(home, {"--locale", "de_DE"});
        QTRY_VERIFY_WITH_TIMEOUT(readAll(home.logFile()).contains("Root tmp directory"), 20000);
        const QString log = readAll(home.logFile());
        QVERIFY(log.contains("Default locale: de_DE"));
        // Matches a whole line such as "12:34:56 Info: Log initialized (src/OndrixMain.cpp:42,
        // main)"; the multiline option lets ^ and $ match at line ends.
        QVERIFY(QRegularExpression(R"(^\d\d:\d\d:\d\d Info: Log initialized \(.*OndrixMain\.cpp:\d+, .*\)$)",
                                   QRegularExpression::MultilineOption)
                    .match(log)
                    .hasMatch());
        stop(*process);
    }

    void secondStartHandsOverWithoutTouchingTheLog_data()
    {
        QTest::addColumn<bool>("withProject");
        QTest::newRow("a relative project path arrives absolute") << true;
        QTest::newRow("no project: the second start only ends") << false;
    }

    void secondStartHandsOverWithoutTouchingTheLog()
    {
        QFETCH(bool, withProject);
        ProgramHome home;
        QTemporaryDir projects;
        {
            QFile file(projects.filePath("handed.ondrix"));
            QVERIFY(DataSerializer::saveProject(*DataSerializer::createDefaultProject(), file));
        }

        auto first = start(home, {});
        QTRY_VERIFY_WITH_TIMEOUT(readAll(home.logFile()).contains("Root tmp directory"), 20000);
        const QString before = readAll(home.logFile());

        // The relative name resolves in the second program's working directory, which the first
        // one does not share.
        auto second = start(home, withProject ? QStringList{"handed.ondrix"} : QStringList{}, projects.path());
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        // A handover ends normally but with code 1, the same code as an unknown option.
        QCOMPARE(second->exitCode(), 1);

        if (withProject) {
            const QString expected = "Loading project file \"" + projects.filePath("handed.ondrix") + "\"";
            QTRY_VERIFY_WITH_TIMEOUT(readAll(home.logFile()).contains(expected), 10000);
        } else {
            // Without a project there is no line to wait for, so a wrong write gets 300 ms to
            // appear.
            QTest::qWait(300);
        }
        const QString after = readAll(home.logFile());
        // The first instance may append lines, but what it had already written must stay.
        QVERIFY2(after.startsWith(before), "the second start rewrote the running instance's log");
        QCOMPARE(after.count("Log initialized"), 1);
        QCOMPARE(first->state(), QProcess::Running);
        stop(*first);
    }
};

ONDRIX_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
