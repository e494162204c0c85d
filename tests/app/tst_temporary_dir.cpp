/*
 * Checks how TemporaryDir chooses, records and removes its run directory, by having a child
 * process call it and comparing what it leaves behind. A test prepares a settings file and folders
 * under its own QTemporaryDir, calls runChild, and then examines the child's JSON findings, the
 * settings file and the disk. The settings file is shared by both sides, so it is written before
 * the child starts and read again only after it has ended. childRun is an ordinary test slot as
 * well and skips itself when the variable for the result file is absent.
 */
#include "TestSupport.h"

#include "SessionSettings.h"
#include "TemporaryDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

// TemporaryDir keeps its state in statics, so every scenario runs in a fresh child process:
// this executable started again with the one function childRun and the scenario in its environment.
namespace {
const char kSettingsVariable[] = "ONDRIX_TMPDIR_SETTINGS";
const char kResultVariable[] = "ONDRIX_TMPDIR_RESULT";
const char kCallsVariable[] = "ONDRIX_TMPDIR_CALLS";
// Only its presence counts: childRun asks whether it is set, so a value of 0 would select the
// detached call too.
const char kDetachedVariable[] = "ONDRIX_TMPDIR_DETACHED";

// ok is true only when the child exited normally with code 0 and left a non-empty JSON object.
// output is filled on failure as well, so a test can show it.
struct ChildRun
{
    bool ok = false;
    QJsonObject result;
    QString output;
};

// tempRoot becomes the child's TMPDIR, which Qt takes as the system's temporary folder on Unix;
// that lets a test decide where the fallback leads, or make it unusable. calls is the number of
// times the child initialises TemporaryDir within one process.
ChildRun runChild(const QString& settingsFile, const QString& tempRoot, int calls = 1, bool detached = false)
{
    // Made with the parent's own TMPDIR, not tempRoot, so the result can be written even when
    // tempRoot is unusable. It is deleted on return, by which time the JSON has been read.
    QTemporaryDir scratch;
    const QString resultFile = scratch.path() + "/result.json";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSettingsVariable, settingsFile);
    environment.insert(kResultVariable, resultFile);
    environment.insert(kCallsVariable, QString::number(calls));
    environment.insert("TMPDIR", tempRoot);
    if (detached)
        environment.insert(kDetachedVariable, "1");
    QProcess child;
    child.setProcessEnvironment(environment);
    // The argument limits the child to that one slot. Without it the child would run the whole
    // suite and start further children from there.
    child.start(QCoreApplication::applicationFilePath(), {"childRun"});
    ChildRun run;
    // False after 30 seconds or when the program could not be started. When it is true the process
    // has ended, exit-time cleanup included, so callers may check that the run directory has gone.
    const bool finished = child.waitForFinished(30000);
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    // A failed QVERIFY inside childRun gives a non-zero exit code, so it ends up here with the
    // child's output logged.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning().noquote() << run.output;
        return run;
    }
    QFile file(resultFile);
    if (!file.open(QIODevice::ReadOnly))
        return run;
    run.result = QJsonDocument::fromJson(file.readAll()).object();
    // Malformed or empty JSON parses to an empty object and therefore counts as a failed run.
    run.ok = !run.result.isEmpty();
    return run;
}

QString readSetting(const QString& settingsFile, const QString& key)
{
    SessionSettings settings(settingsFile);
    return settings.value(key).toString();
}

// The settings object is local, so it is gone before the caller starts a child or reads the file's
// raw bytes.
void writeSetting(const QString& settingsFile, const QString& key, const QString& value)
{
    SessionSettings settings(settingsFile);
    settings.setValue(key, value);
}

// The parent folder must exist already, as QFile creates none; otherwise this returns false. The
// tests look only at whether the file exists, so one byte will do.
bool writeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// QJsonArray::at gives an undefined value beyond the end, so a call that was not made reads as one
// without errors. Keep the index below the number of calls passed to runChild.
QStringList errorsOfCall(const QJsonObject& result, int call)
{
    QStringList errors;
    for (const auto& value : result["calls"].toArray().at(call).toObject()["errors"].toArray())
        errors.append(value.toString());
    return errors;
}
} // namespace

class TemporaryDirTest : public QObject
{
    Q_OBJECT

private slots:
    // The child's side: one scenario, its findings written as JSON for the parent.
    void childRun()
    {
        if (!qEnvironmentVariableIsSet(kResultVariable))
            QSKIP("runs only inside the child processes of the other tests");
        QJsonObject result;
        // Asked before any initialisation, to record which path is handed out while there is no
        // run directory yet.
        result["before"] = TemporaryDir::getPath("encoder");
        QJsonArray calls;
        // One settings object serves all the calls, so a second call sees what the first one
        // stored.
        SessionSettings settings(qEnvironmentVariable(kSettingsVariable));
        for (int i = 0; i < qEnvironmentVariableIntValue(kCallsVariable); ++i) {
            const ErrorReport report = qEnvironmentVariableIsSet(kDetachedVariable)
                                           ? TemporaryDir::initDetached(settings)
                                           : TemporaryDir::init(settings);
            calls.append(QJsonObject{{"errors", QJsonArray::fromStringList(report.errors)}, {"title", report.title}});
        }
        settings.sync();
        result["calls"] = calls;
        const auto& instance = TemporaryDir::getInstance();
        // An empty string stands for a missing or invalid directory; noFolderAtAllIsReported
        // relies on it.
        result["instance"] = instance && instance->isValid() ? instance->path() : QString();
        result["encoder"] = TemporaryDir::getPath("encoder");
        result["blank"] = TemporaryDir::getPath("  ");
        result["padded"] = TemporaryDir::getPath(" a ");
        // Written last, so a child that crashes earlier leaves no result file and runChild reports
        // failure.
        QFile file(qEnvironmentVariable(kResultVariable));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(result).toJson());
    }

    // The settings file does not exist yet, so the child has to fill in both systemTmpDir and
    // deleteDir, taking the root from TMPDIR.
    void firstStartMakesTheRunDirectoryAndRemovesItAtExit()
    {
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        const QString tempRoot = base.path() + "/tmp";
        QVERIFY(QDir().mkpath(tempRoot));

        const ChildRun run = runChild(settingsFile, tempRoot);
        QVERIFY(run.ok);

        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        QCOMPARE(readSetting(settingsFile, "systemTmpDir"), tempRoot);
        const QString runDir = run.result["instance"].toString();
        QCOMPARE(readSetting(settingsFile, "deleteDir"), runDir);
        QCOMPARE(QFileInfo(runDir).path(), tempRoot);
        // The name the next start accepts as a left-over of this run.
        QVERIFY2(QRegularExpression("^ondrix-tmp-[A-Za-z0-9]{6}$").match(QFileInfo(runDir).fileName()).hasMatch(),
                 qPrintable(runDir));
        QVERIFY2(!QFileInfo::exists(runDir), "the run directory outlives its process");

        // The same name resolves directly under the temporary root before initialisation and under
        // the run directory afterwards. A blank name means the run directory itself, while the
        // spaces around a real name are kept.
        QCOMPARE(run.result["before"].toString(), tempRoot + "/encoder");
        QCOMPARE(run.result["encoder"].toString(), runDir + "/encoder");
        QCOMPARE(run.result["blank"].toString(), runDir);
        QCOMPARE(run.result["padded"].toString(), runDir + "/ a ");
    }

    // leftOver is a path below the shared folder, and a non-empty linkTarget turns it into a
    // symbolic link to that folder. The names vary one accepted form, the prefix plus six letters
    // or digits: Ab3xY9 fits, Ab3xY is one short and Ab3xY9-old is four too long.
    void leftOverRemoval_data()
    {
        QTest::addColumn<QString>("leftOver");
        QTest::addColumn<QString>("linkTarget");
        QTest::addColumn<bool>("foreignOwner");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a left-over with files is removed") << "ondrix-tmp-Ab3xY9"
                                                           << "" << false << true;
        QTest::newRow("a folder without the marker is kept") << "Documents"
                                                             << "" << false << false;
        QTest::newRow("the marker in a parent folder is not enough") << "ondrix-tmp-Ab3xY9/photos"
                                                                     << "" << false << false;
        QTest::newRow("a longer name is kept") << "ondrix-tmp-Ab3xY9-old"
                                               << "" << false << false;
        QTest::newRow("five template characters are kept") << "ondrix-tmp-Ab3xY"
                                                           << "" << false << false;
        QTest::newRow("a symbolic link is not followed") << "ondrix-tmp-Ab3xY9"
                                                         << "victim" << false << false;
        QTest::newRow("another user's folder is kept") << "ondrix-tmp-Ab3xY9"
                                                       << "" << true << false;
    }

    void leftOverRemoval()
    {
        QFETCH(QString, leftOver);
        QFETCH(QString, linkTarget);
        QFETCH(bool, foreignOwner);
        QFETCH(bool, removed);
        if (foreignOwner && ::getuid() != 0)
            QSKIP("giving a folder to another user needs root");

        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        const QString shared = base.path() + "/shared";
        const QString path = shared + "/" + leftOver;
        // The folder whose content must survive unless it is really a left-over.
        const QString content = linkTarget.isEmpty() ? path : base.path() + "/" + linkTarget;
        // In the link row content is base/victim and path is shared/ondrix-tmp-Ab3xY9, so the
        // second mkpath makes the shared folder that will hold the link. In the other rows it
        // finds its folder already made.
        QVERIFY(QDir().mkpath(content));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeFile(content + "/picture.png"));
        if (!linkTarget.isEmpty())
            QVERIFY(QFile::link(content, path));
        // Only the folder changes owner, so this row differs from the removed left-over in nothing
        // else.
        if (foreignOwner)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        writeSetting(settingsFile, "deleteDir", path);
        writeSetting(settingsFile, "systemTmpDir", shared);

        const ChildRun run = runChild(settingsFile, base.path());
        QVERIFY(run.ok);

        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        QCOMPARE(QFileInfo::exists(content + "/picture.png"), !removed);
        // exists() follows a link and is false when the target has gone, so isSymLink is needed to
        // notice a link that is still there.
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
        const QString runDir = run.result["instance"].toString();
        QVERIFY(!runDir.isEmpty());
        // The new run directory replaces the old entry even when the old folder was kept, so a
        // refused folder is not considered again at the next start.
        QCOMPARE(readSetting(settingsFile, "deleteDir"), runDir);
    }

    // A run beside the program (the command line) neither removes the program's directory nor records its own.
    void detachedRunLeavesTheProgramsDirectoryAndSettings_data()
    {
        QTest::addColumn<bool>("usableRoot");
        QTest::newRow("under the configured root") << true;
        QTest::newRow("an unusable root falls back to the system folder") << false;
    }

    void detachedRunLeavesTheProgramsDirectoryAndSettings()
    {
        QFETCH(bool, usableRoot);
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        const QString root = base.path() + "/root";
        const QString system = base.path() + "/system";
        QVERIFY(QDir().mkpath(system));
        if (usableRoot)
            QVERIFY(QDir().mkpath(root));
        else
            QVERIFY(writeFile(root));
        // Placed in the root the child will really use, under a name that an ordinary start would
        // remove as a left-over. Its survival therefore shows the effect of the detached call.
        const QString programs = (usableRoot ? root : system) + "/ondrix-tmp-Ab3xY9";
        QVERIFY(QDir().mkpath(programs));
        QVERIFY(writeFile(programs + "/picture.png"));
        writeSetting(settingsFile, "deleteDir", programs);
        writeSetting(settingsFile, "systemTmpDir", root);
        QFile settings(settingsFile);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray before = settings.readAll();
        // Opening a QFile that is still open fails, and this one is opened again after the run.
        settings.close();

        const ChildRun run = runChild(settingsFile, system, 2, true);
        QVERIFY(run.ok);

        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        QVERIFY(errorsOfCall(run.result, 1).isEmpty());
        QVERIFY(QFileInfo::exists(programs + "/picture.png"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even rewriting the same values in another layout would be
        // noticed.
        QCOMPARE(settings.readAll(), before);
        const QString runDir = run.result["instance"].toString();
        QCOMPARE(QFileInfo(runDir).path(), usableRoot ? root : system);
        QVERIFY(runDir != programs);
        QCOMPARE(run.result["encoder"].toString(), runDir + "/encoder");
        QVERIFY2(!QFileInfo::exists(runDir), "the run directory outlives its process");
    }

    void missingLeftOverIsIgnored()
    {
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        // gone12 has the required six characters, so the name qualifies and only the absence of
        // the folder is tested.
        writeSetting(settingsFile, "deleteDir", base.path() + "/ondrix-tmp-gone12");
        const ChildRun run = runChild(settingsFile, base.path());
        QVERIFY(run.ok);
        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        QVERIFY(!run.result["instance"].toString().isEmpty());
    }

    void missingRootIsCreated()
    {
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        // Neither level exists, so the whole path has to be created and not just its last folder.
        const QString root = base.path() + "/one/two";
        writeSetting(settingsFile, "systemTmpDir", root);

        const ChildRun run = runChild(settingsFile, base.path());
        QVERIFY(run.ok);
        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(QFileInfo(run.result["instance"].toString()).path(), root);
    }

    void unusableRootFallsBackToTheSystemFolder_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("logged");
        QTest::newRow("empty setting") << ""
                                       << "No tmp root directory set";
        QTest::newRow("blank setting") << "  "
                                       << "No tmp root directory set";
        QTest::newRow("below a plain file, as on a drive that has gone") << "file/tmp"
                                                                         << "Cannot create a tmp directory under";
        QTest::newRow("a plain file") << "file"
                                      << "Cannot create a tmp directory under";
        QTest::newRow("a read-only folder") << "read-only"
                                            << "Cannot create a tmp directory under";
    }

    // The start-up goes on in the system's temporary folder and says so; the setting stays for later.
    void unusableRootFallsBackToTheSystemFolder()
    {
        QFETCH(QString, root);
        QFETCH(QString, logged);
        if (root == "read-only" && ::getuid() == 0)
            QSKIP("a read-only folder does not stop root");
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        const QString systemFolder = base.path() + "/system";
        QVERIFY(QDir().mkpath(systemFolder));
        // The obstacles are set up for every row; the row's root then picks one of them, or none
        // when it is blank.
        QVERIFY(writeFile(base.path() + "/file"));
        QVERIFY(QDir().mkpath(base.path() + "/read-only"));
        QVERIFY(QFile::setPermissions(base.path() + "/read-only", QFile::ReadOwner | QFile::ExeOwner));
        // A blank value is stored unchanged, since putting the base path in front would make it a
        // usable folder. The row "file" becomes base/file.
        const QString stored = root.trimmed().isEmpty() ? root : base.path() + "/" + root;
        writeSetting(settingsFile, "systemTmpDir", stored);

        const ChildRun run = runChild(settingsFile, systemFolder);
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY(errorsOfCall(run.result, 0).isEmpty());
        const QString runDir = run.result["instance"].toString();
        QCOMPARE(QFileInfo(runDir).path(), systemFolder);
        QCOMPARE(readSetting(settingsFile, "deleteDir"), runDir);
        QCOMPARE(readSetting(settingsFile, "systemTmpDir"), stored);
        // The report carries no error for a fallback, so the child's console output is where the
        // reason and the folder used must appear.
        QVERIFY2(run.output.contains(logged) && run.output.contains(systemFolder), qPrintable(run.output));
    }

    // When the system's temporary folder cannot hold one either, the start-up is told; a second call then
    // reports nothing and makes nothing.
    void noFolderAtAllIsReported()
    {
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        QVERIFY(writeFile(base.path() + "/file"));
        // Both roots lie below a plain file, where no folder can be made whatever the permissions,
        // so this holds for root too.
        const QString root = base.path() + "/file/tmp";
        const QString systemFolder = base.path() + "/file/system";
        const QString previous = base.path() + "/ondrix-tmp-prev00";
        writeSetting(settingsFile, "systemTmpDir", root);
        writeSetting(settingsFile, "deleteDir", previous);

        const ChildRun run = runChild(settingsFile, systemFolder, 2);
        QVERIFY2(run.ok, qPrintable(run.output));
        // Qt names no system folder when TMPDIR's does not exist.
        QCOMPARE(errorsOfCall(run.result, 0), QStringList{"Cannot create tmp root directory\n"});
        QCOMPARE(run.result["calls"].toArray().at(0).toObject()["title"].toString(), QString("Critical Error"));
        QVERIFY(errorsOfCall(run.result, 1).isEmpty());
        QCOMPARE(run.result["calls"].toArray().at(1).toObject()["title"].toString(), QString());
        QCOMPARE(run.result["instance"].toString(), QString());
        // A start that made no directory must leave the earlier entry in place, so a later start
        // can still deal with it.
        QCOMPARE(readSetting(settingsFile, "deleteDir"), previous);
    }

    void secondCallChangesNothing()
    {
        QTemporaryDir base;
        const QString settingsFile = base.path() + "/settings.ini";
        const ChildRun run = runChild(settingsFile, base.path(), 2);
        QVERIFY(run.ok);
        QVERIFY(errorsOfCall(run.result, 1).isEmpty());
        const QString runDir = run.result["instance"].toString();
        // One directory only: the second call did not replace the first.
        QCOMPARE(readSetting(settingsFile, "deleteDir"), runDir);
        // Listed after the child has exited, so an empty list means that neither call left a
        // directory behind.
        QCOMPARE(QDir(base.path()).entryList({"ondrix-tmp-*"}, QDir::Dirs), QStringList());
    }
};

// Parent and children share this entry point; the childRun argument and the environment variables
// tell them apart.
ONDRIX_TEST_MAIN(TemporaryDirTest)
#include "tst_temporary_dir.moc"
