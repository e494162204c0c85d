#include "TestSupport.h"

#include "RunGuard.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QSignalSpy>

#include <unistd.h>

namespace {
// A key of its own per test and process, so that tests never meet a running program or each other.
QString uniqueKey(const char* name)
{
    return QString("ondrix-guard-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
}

QString sharedMemKeyOf(const QString& key)
{
    const QByteArray userKey = (key + "-" + QString::number(::getuid())).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(userKey + QByteArray("_sharedMemKey"), QCryptographicHash::Sha1).toHex());
}

// Helper process: "--child <mode> <key> [text] [repeat]".
//   send:   a second instance that hands text (repeated) over through sendMessage;
//   pieces: a second instance that writes the text in three parts with pauses;
//   crash:  a first instance that dies without cleaning up.
// Exit status: 1 as a secondary after sending, 0 as a primary (unexpected for send/pieces).
int guardChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    if (args.size() < 2)
        return 2;
    const QString mode = args[0];
    RunGuard guard(args[1]);
    const QByteArray message = args.value(2).toUtf8().repeated(args.value(3, "1").toInt());
    if (mode == "crash") {
        if (guard.isPrimary())
            ::abort();
        return 3;
    }
    if (guard.isPrimary())
        return 0;
    if (mode == "send") {
        guard.sendMessage(message);
    } else if (mode == "pieces") {
        QLocalSocket socket;
        socket.connectToServer(guard.serverName(), QIODevice::WriteOnly);
        if (!socket.waitForConnected(5000))
            return 4;
        const int third = message.size() / 3;
        const QByteArray parts[3] = {message.left(third), message.mid(third, third), message.mid(2 * third)};
        for (const QByteArray& part : parts) {
            socket.write(part);
            socket.waitForBytesWritten(5000);
            ::usleep(100 * 1000);
        }
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }
    return 1;
}
} // namespace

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
};

void RunGuardTest::secondInstanceHandsOverOneMessage_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("repeat");
    QTest::newRow("project path") << "send"
                                  << "/home/user/Prints/Lenticular ünïcode.ondrix" << 1;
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
    const QString key = uniqueKey(QTest::currentDataTag() == QByteArray("empty message gives none") ? "empty" : "hand");
    RunGuard primary(key);
    QVERIFY(primary.isPrimary());
    QVERIFY(!primary.isSecondary());
    QSignalSpy received(&primary, &RunGuard::messageReceived);

    auto child = TestSupport::startChild({mode, key, text, QString::number(repeat)});
    QTRY_VERIFY_WITH_TIMEOUT(child->state() == QProcess::NotRunning, 20000);
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 1);

    const QByteArray expected = text.toUtf8().repeated(repeat);
    if (expected.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(received.count(), 0);
        return;
    }
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), expected);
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
    RunGuard again(uniqueKey("first"));
    QVERIFY(again.isSecondary());
}

void RunGuardTest::startsAfterCrashedPrimary()
{
    const QString key = uniqueKey("crash");
    auto crashed = TestSupport::startChild({"crash", key});
    QVERIFY(crashed->waitForFinished(20000));
    QCOMPARE(crashed->exitStatus(), QProcess::CrashExit);

    // The dead primary left its marker block and its socket file behind.
    QSharedMemory leftover(sharedMemKeyOf(key));
    QVERIFY(leftover.attach());
    leftover.detach();

    RunGuard guard(key);
    QVERIFY(guard.isPrimary());
    QSignalSpy received(&guard, &RunGuard::messageReceived);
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
    QVERIFY(marker.create(8));
    RunGuard guard(key);
    QVERIFY(guard.isSecondary());
    QTest::ignoreMessage(QtCriticalMsg, "Secondary application cannot connect to IPC server.");
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Socker error:  QLocalSocket::ServerNotFoundError$"));
    guard.sendMessage("/nobody/listens.ondrix");
}

ONDRIX_TEST_MAIN_WITH_CHILD(RunGuardTest, guardChild)
#include "tst_runguard.moc"
