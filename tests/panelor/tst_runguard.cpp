/*
 * Runs the single-instance guard for real: a test keeps one RunGuard in its own process and starts
 * a helper process that plays the second instance, or a first instance that crashed. The two
 * processes share nothing but the key, from which the guard and the helper functions here derive
 * the names of the marker block and the socket. The helper reports its role by its exit status,
 * and its text comes back through the messageReceived signal. That signal needs a running event
 * loop in the test, so most waits here keep the loop turning instead of blocking.
 */
#include "TestSupport.h"

#include "RunGuard.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QSignalSpy>

#include <QDir>
#include <QTemporaryDir>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A key of its own per test and process, so that tests never meet a running program or each other.
QString uniqueKey(const char* name)
{
    // In process 4242 the name "hand" gives "ondrix-guard-test-4242-hand". The same name used
    // twice in one process gives the same key, which is how a test gets two guards to compete.
    return QString("ondrix-guard-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
}

// Derives the marker's key from outside the guard, so it has to follow the guard's own recipe step
// by step. For key "k" and user 1000 the hashed text is "k-1000_sharedMemKey". If the two recipes
// drift apart, the marker tests look at a block the guard does not use.
QString sharedMemKeyOf(const QString& key)
{
    const QByteArray userKey = (key + "-" + QString::number(::getuid())).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(userKey + QByteArray("_sharedMemKey"), QCryptographicHash::Sha1).toHex());
}

// Whether the marker block of key exists, and how many processes are attached to it, looked up without
// attaching (an attach and detach of the last user would remove the block itself). -1 when there is none.
int markerAttachments(const QString& key)
{
    const QString shmKey = sharedMemKeyOf(key);
    // Follows Qt's naming of the key file behind a System V block: a fixed prefix, the letters of
    // the key, then the SHA-1 of the whole key. The digits are dropped from the middle part, so
    // "a1b2" adds "ab".
    QString name = "qipc_sharedmemory_";
    for (QChar c : shmKey) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            name += c;
    }
    name += QString::fromLatin1(QCryptographicHash::hash(shmKey.toUtf8(), QCryptographicHash::Sha1).toHex());
    // ftok needs an existing file, so a missing key file already means that there is no marker.
    const key_t unixKey = ::ftok(QFile::encodeName(QDir::tempPath() + "/" + name).constData(), 'Q');
    if (unixKey == -1)
        return -1;
    // Size 0 without IPC_CREAT looks up an existing block and does not make one; read permission
    // is enough for IPC_STAT.
    const int id = ::shmget(unixKey, 0, 0400);
    shmid_ds info = {};
    // The id is tested first, so shmctl is not called with an invalid one.
    if (id == -1 || ::shmctl(id, IPC_STAT, &info) != 0)
        return -1;
    // 0 is a real answer here: the block exists but no process is attached, as after a crash.
    return int(info.shm_nattch);
}

// Helper process: "--child <mode> <key> [text] [repeat]".
//   send:   a second instance that hands text (repeated) over through sendMessage;
//   pieces: a second instance that writes the text in three parts with pauses;
//   crash:  a first instance that dies without cleaning up.
// Exit status: 1 as a secondary after sending, 0 as a primary (unexpected for send/pieces).
int guardChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program name and the "--child" switch, which leaves the mode at 0 and the key at
    // 1.
    const QStringList args = app.arguments().mid(2);
    if (args.size() < 2)
        return 2;
    const QString mode = args[0];
    // The role is settled by the constructor, before the mode is looked at, so each mode below
    // starts from a guard that already knows whether it is first.
    RunGuard guard(args[1]);
    // A missing text gives an empty message and a missing repeat counts as 1. "ab" with 3 gives
    // "ababab".
    const QByteArray message = args.value(2).toUtf8().repeated(args.value(3, "1").toInt());
    if (mode == "crash") {
        // abort ends the process without running the guard's destructor, so the marker and the
        // socket file stay behind for startsAfterCrashedPrimary.
        if (guard.isPrimary())
            ::abort();
        return 3;
    }
    // Being first here means that the guard did not notice the test's own instance. The tests
    // expect 1, so this 0 fails them.
    if (guard.isPrimary())
        return 0;
    if (mode == "send") {
        guard.sendMessage(message);
    } else if (mode == "pieces") {
        // Writes to the server directly, because sendMessage takes the whole text in one call and
        // leaves no way to place pauses inside it.
        QLocalSocket socket;
        socket.connectToServer(guard.serverName(), QIODevice::WriteOnly);
        if (!socket.waitForConnected(5000))
            return 4;
        // The division rounds down and the last part takes the rest: 10 bytes would go as 3, 3 and
        // 4.
        const int third = message.size() / 3;
        const QByteArray parts[3] = {message.left(third), message.mid(third, third), message.mid(2 * third)};
        for (const QByteArray& part : parts) {
            socket.write(part);
            // This process runs no event loop, so the wait is what pushes the bytes out. The pause
            // after it makes it likely that the server sees the parts as separate arrivals.
            socket.waitForBytesWritten(5000);
            ::usleep(100 * 1000);
        }
        socket.disconnectFromServer();
        // The disconnect may already be complete; waiting is of use only while the socket is still
        // closing.
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }
    return 1;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name.
class RunGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceHandsOverOneMessage_data();
    void secondInstanceHandsOverOneMessage();
    void namesArePerUserAndPrivate();
    void differentKeysAreIndependent();
    void startsAfterCrashedPrimary();
    void existingMarkerWithoutServerMakesSecondary();
    void handOffReachesAStartWithAnotherRuntimeFolder_data();
    void handOffReachesAStartWithAnotherRuntimeFolder();
    void folderOthersMayEnterIsNotUsed_data();
    void folderOthersMayEnterIsNotUsed();
};

void RunGuardTest::secondInstanceHandsOverOneMessage_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("repeat");
    // The space and the letters outside ASCII check that the text survives the trip as UTF-8.
    QTest::newRow("project path") << "send"
                                  << "/home/user/Prints/Lenticular ünïcode.ondrix" << 1;
    // 17 bytes repeated 20000 times make 340000 bytes, far more than can be counted on to arrive
    // in a single read.
    QTest::newRow("long path sent at once") << "send"
                                            << "/very/long/folder" << 20000;
    QTest::newRow("message arriving in pieces") << "pieces"
                                                << "/a/b/c/d/e/f/project.ondrix" << 50;
    QTest::newRow("empty message gives none") << "send"
                                              << "" << 1;
}

void RunGuardTest::secondInstanceHandsOverOneMessage()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(int, repeat);
    // The other rows can share the key "hand", since the primary of one row is destroyed before
    // the next row starts.
    const QString key = uniqueKey(QTest::currentDataTag() == QByteArray("empty message gives none") ? "empty" : "hand");
    RunGuard primary(key);
    QVERIFY(primary.isPrimary());
    QVERIFY(!primary.isSecondary());
    // The spy has to be in place before the child starts, or an early message would go uncounted.
    QSignalSpy received(&primary, &RunGuard::messageReceived);

    auto child = TestSupport::startChild({mode, key, text, QString::number(repeat)});
    // Keeps the event loop running while the child works, so that the primary can take the
    // connection. A blocking waitForFinished would stop the side that the child is talking to.
    QTRY_VERIFY_WITH_TIMEOUT(child->state() == QProcess::NotRunning, 20000);
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 1);

    const QByteArray expected = text.toUtf8().repeated(repeat);
    if (expected.isEmpty()) {
        // That nothing arrives can be shown only by giving it time to arrive.
        QTest::qWait(100);
        QCOMPARE(received.count(), 0);
        return;
    }
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), expected);
    // Leaves time for a second signal, which would show that one message had been split or
    // reported twice.
    QTest::qWait(50);
    QCOMPARE(received.count(), 1);
}

void RunGuardTest::namesArePerUserAndPrivate()
{
    const QString key = uniqueKey("names");
    RunGuard guard(key);
    QVERIFY(guard.isPrimary());
    QVERIFY(guard.serverName().endsWith(key + "-" + QString::number(::getuid())));
    const QFileInfo socket(guard.serverName());
    QVERIFY(socket.exists());
    QCOMPARE(socket.ownerId(), ::getuid());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Masks out the owner's bits, so the check holds whatever the owner may do and fails on any
    // read or write right of the group or others.
    QCOMPARE(socket.permissions() & others, QFile::Permissions());
    // The marker lives under the per-user key, not under the bare key.
    QSharedMemory bare(QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8() + QByteArray("_sharedMemKey"), QCryptographicHash::Sha1).toHex()));
    QVERIFY(!bare.attach());
    QSharedMemory perUser(sharedMemKeyOf(key));
    QVERIFY(perUser.attach());
}

void RunGuardTest::differentKeysAreIndependent()
{
    RunGuard first(uniqueKey("first"));
    RunGuard second(uniqueKey("second"));
    QVERIFY(first.isPrimary());
    QVERIFY(second.isPrimary());
    // Takes the first key again while its holder is still alive, which shows that the two
    // successes above come from different keys and not from a guard that always succeeds.
    RunGuard again(uniqueKey("first"));
    QVERIFY(again.isSecondary());
}

void RunGuardTest::startsAfterCrashedPrimary()
{
    const QString key = uniqueKey("crash");
    auto crashed = TestSupport::startChild({"crash", key});
    QVERIFY(crashed->waitForFinished(20000));
    QCOMPARE(crashed->exitStatus(), QProcess::CrashExit);

    // The dead primary left its marker block, with nobody attached, and its socket file behind; the guard
    // itself has to clear both to become the first instance.
    QCOMPARE(markerAttachments(key), 0);
    // The path is spelled out here because it has to be checked before a guard exists that could
    // name it. The comparison with serverName further down proves that it was the right file.
    const QString socketPath =
        QDir::tempPath() + "/runguard-" + QString::number(::getuid()) + "/" + key + "-" + QString::number(::getuid());
    QVERIFY(QFileInfo(socketPath).exists());

    RunGuard guard(key);
    QVERIFY(guard.isPrimary());
    QCOMPARE(guard.serverName(), socketPath);
    // The one attachment is the new guard's own; the dead process no longer counts.
    QCOMPARE(markerAttachments(key), 1);
    QSignalSpy received(&guard, &RunGuard::messageReceived);
    // Being primary is not enough: a helper also has to reach the new server where the old socket
    // file stood.
    auto second = TestSupport::startChild({"send", key, "/after/crash.ondrix"});
    QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 20000);
    QCOMPARE(second->exitCode(), 1);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("/after/crash.ondrix"));
}

void RunGuardTest::existingMarkerWithoutServerMakesSecondary()
{
    const QString key = uniqueKey("noserver");
    QSharedMemory marker(sharedMemKeyOf(key));
    // create also attaches, so this block has one user, unlike the abandoned one in the crash test
    // with none. That makes the guard take it for a running instance.
    QVERIFY(marker.create(8));
    RunGuard guard(key);
    QVERIFY(guard.isSecondary());
    // The expected messages are registered before the call that prints them, and Qt Test fails the
    // test if one of them does not appear.
    QTest::ignoreMessage(QtCriticalMsg, "Secondary application cannot connect to IPC server.");
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Socker error:  QLocalSocket::ServerNotFoundError$"));
    guard.sendMessage("/nobody/listens.ondrix");
}

void RunGuardTest::handOffReachesAStartWithAnotherRuntimeFolder_data()
{
    QTest::addColumn<bool>("unset");
    QTest::newRow("another runtime folder") << false;
    QTest::newRow("no runtime folder (after su, from cron)") << true;
}

void RunGuardTest::handOffReachesAStartWithAnotherRuntimeFolder()
{
    QFETCH(bool, unset);
    const QString key = uniqueKey(unset ? "noruntime" : "otherruntime");
    RunGuard primary(key);
    QVERIFY(primary.isPrimary());
    QSignalSpy received(&primary, &RunGuard::messageReceived);

    QTemporaryDir otherRuntime;
    // The primary was built under the original variable. The change is in force only while the
    // child starts, so the two processes see different runtime folders.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    if (unset)
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherRuntime.path()));
    auto child = TestSupport::startChild({"send", key, "/handed/over.ondrix"});
    qputenv("XDG_RUNTIME_DIR", saved);

    QTRY_VERIFY_WITH_TIMEOUT(child->state() == QProcess::NotRunning, 20000);
    QCOMPARE(child->exitCode(), 1);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("/handed/over.ondrix"));
}

void RunGuardTest::folderOthersMayEnterIsNotUsed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("open to the group and others") << 0755 << false;
    // The mode is as strict as it should be here, so ownership alone has to make the guard refuse
    // the folder.
    QTest::newRow("another user's folder") << 0700 << true;
}

// Someone who made the folder first must not see or replace the socket.
void RunGuardTest::folderOthersMayEnterIsNotUsed()
{
    QFETCH(int, mode);
    QFETCH(bool, foreign);
    if (foreign && ::getuid() != 0)
        QSKIP("giving a folder to another user needs root");
    QTemporaryDir temp;
    const QByteArray saved = qgetenv("TMPDIR");
    // QDir::tempPath follows TMPDIR, so the folder is made inside the temporary directory and a
    // real one of the user stays untouched. The path below must be built after this line.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString folder = QDir::tempPath() + "/runguard-" + QString::number(::getuid());
    QVERIFY(QDir().mkdir(folder));
    // Set explicitly because the rights given by mkdir depend on the umask.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
    if (foreign)
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);

    const QString key = uniqueKey(foreign ? "foreign" : "open");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not using .* for the IPC server"));
    {
        // The inner block ends the guard while TMPDIR still has the value it was built with.
        RunGuard guard(key);
        QVERIFY(guard.isPrimary());
        QVERIFY2(!guard.serverName().startsWith(folder), qPrintable(guard.serverName()));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    qputenv("TMPDIR", saved);
    // An empty saved value stands for a variable that was not set, so it is removed again instead
    // of being left set to nothing.
    if (saved.isEmpty())
        qunsetenv("TMPDIR");
}

ONDRIX_TEST_MAIN_WITH_CHILD(RunGuardTest, guardChild)
#include "tst_runguard.moc"
