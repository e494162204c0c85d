/*
 * Checks how a log line is built and what happens to messages between LogManager::init and the
 * close, exit or abort that ends the log. The format is tested by a direct call with a fixed time,
 * without any file. Tests inside this process swap the message handler, log to a file of their own
 * and put the test framework's handler back. Endings that finish a process run in a child started
 * with a mode and a log path; it runs logChild, and the parent reads the file it leaves behind.
 */
#include "TestSupport.h"

#include "Logger.h"

#include <QRegularExpression>

#include <thread>
#include <vector>

namespace {
// The groups are type, message, file, line and function: "09:05:03 Debug: hello (a:7, f)" gives
// Debug, hello, a, 7 and f. The message group is greedy, so brackets inside a message stay part of
// it.
const QRegularExpression
    kLine(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d (Debug|Info|Warning|Critical|Fatal): (.*) \\((.*):(\\d+), (.*)\\)$"));

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Text ending in a newline splits into one empty piece too many: "a\nb\n" gives a, b and an
    // empty string. Dropping that piece makes the list size the number of lines; an empty file
    // gives an empty list.
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Helper process: "--child <mode> <log path>".
int logChild(int argc, char** argv)
{
    // Exit code 2 means missing arguments and 3 an unknown mode, so neither can pass for the 0 of
    // a good "exit" run.
    if (argc < 4)
        return 2;
    const QByteArray mode = argv[2];
    const QString path = QString::fromLocal8Bit(argv[3]);
    // The log is opened before the mode is looked at, so a path that cannot be written ends the
    // child here.
    LogManager::init(path);
    if (mode == "fatal") {
        qDebug("before the end");
        // The marker comes in as an argument, so the finished message holds a literal %1 that the
        // log has to leave alone.
        qFatal("fatal %s", "%1 stays");
    } else if (mode == "exit") {
        qInfo("last words");
        // The log is not closed here on purpose: the parent checks that leaving the process
        // normally is enough.
        return 0;
    }
    return 3;
}
} // namespace

class LogTest : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data();
    void lineFormat();
    void initStartsFreshFileAndCatchesMessages();
    void concurrentLinesStayWhole();
    void fatalIsFlushedBeforeTheEnd();
    void unwritableLogFileIsFatal();
    void closeGivesMessagesBackToQt();
    void normalExitClosesTheLog();
};

void LogTest::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<QString>("expected");

    QTest::newRow("debug with context") << int(QtDebugMsg) << "hello" << true << "09:05:03 Debug: hello (a:7, f)";
    QTest::newRow("info") << int(QtInfoMsg) << "hello" << true << "09:05:03 Info: hello (a:7, f)";
    QTest::newRow("warning") << int(QtWarningMsg) << "hello" << true << "09:05:03 Warning: hello (a:7, f)";
    QTest::newRow("critical") << int(QtCriticalMsg) << "hello" << true << "09:05:03 Critical: hello (a:7, f)";
    QTest::newRow("fatal") << int(QtFatalMsg) << "hello" << true << "09:05:03 Fatal: hello (a:7, f)";
    QTest::newRow("no context") << int(QtDebugMsg) << "hello" << false << "09:05:03 Debug: hello (:0, )";
    // Building the line with chained QString::arg calls could fill the markers that belong to the
    // message; this row would show it.
    QTest::newRow("place markers in the message stay")
        << int(QtWarningMsg) << "%1 of %3 at %5%" << true << "09:05:03 Warning: %1 of %3 at %5% (a:7, f)";
    QTest::newRow("unknown type gives an empty line") << 17 << "hello" << true << "";
}

void LogTest::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, withContext);
    // QMessageLogContext cannot be copied; this compiles because both branches are temporaries
    // that C++17 builds straight into context. It keeps only pointers to its strings, which is
    // fine for literals.
    const QMessageLogContext context = withContext ? QMessageLogContext("a", 7, "f", "default") : QMessageLogContext();
    QTEST(Logger::formatLine(QtMsgType(type), context, message, QTime(9, 5, 3)), "expected");
}

void LogTest::initStartsFreshFileAndCatchesMessages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("line of an earlier run\n");
    }
    // Installing nullptr brings back Qt's default handler and returns the test framework's one,
    // which is kept for putting back later.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    LogManager::init(path);
    qDebug() << "hello";
    qWarning("%s", "warned");
    // Must stay directly below the qWarning call, because the expected line number is counted back
    // from here.
    const int line = __LINE__ - 1;
    // The framework's handler returns before the first check, since a failed check leaves the
    // function at once and would otherwise leave the log's handler in place.
    qInstallMessageHandler(testHandler);

    // Nothing has closed the log yet, so the lines are found only if they reach the file as they
    // are logged. Two lines also mean that the earlier run's line is gone.
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2);
    const QRegularExpressionMatch first = kLine.match(lines[0]);
    QVERIFY2(first.hasMatch(), qPrintable(lines[0]));
    QCOMPARE(first.captured(1), QString("Debug"));
    QCOMPARE(first.captured(2), QString("hello"));
    const QRegularExpressionMatch second = kLine.match(lines[1]);
    QVERIFY2(second.hasMatch(), qPrintable(lines[1]));
    QCOMPARE(second.captured(1), QString("Warning"));
    QCOMPARE(second.captured(2), QString("warned"));
    QVERIFY(second.captured(3).endsWith("tst_log.cpp"));
    QCOMPARE(second.captured(4).toInt(), line);
    QVERIFY(second.captured(5).contains("initStartsFreshFileAndCatchesMessages"));
}

void LogTest::concurrentLinesStayWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    LogManager::init(path);
    const int perThread = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                qDebug("thread %d line %d with some text to make interleaving visible", t, i);
        });
    }
    // All threads must be done before the handler is swapped, or late messages would miss the log
    // file.
    for (std::thread& thread : threads)
        thread.join();
    qInstallMessageHandler(testHandler);

    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 4 * perThread);
    // Holds the number expected next from each thread. Lines of different threads may mix freely,
    // but a lost, doubled or swapped line within one thread breaks its count.
    QVector<int> next(4, 0);
    const QRegularExpression message(
        QStringLiteral("^thread (\\d) line (\\d+) with some text to make interleaving visible$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch whole = kLine.match(line);
        QVERIFY2(whole.hasMatch(), qPrintable(line));
        const QRegularExpressionMatch parts = message.match(whole.captured(2));
        QVERIFY2(parts.hasMatch(), qPrintable(line));
        const int t = parts.captured(1).toInt();
        // Each thread's lines keep their order.
        QCOMPARE(parts.captured(2).toInt(), next[t]);
        ++next[t];
    }
}

void LogTest::fatalIsFlushedBeforeTheEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    auto child = TestSupport::startChild({"fatal", path});
    QVERIFY(child->waitForFinished(20000));
    // qFatal aborts the process, which Qt reports as a crash.
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);

    const QStringList lines = readLines(path);
    // An abort runs no destructors and flushes no buffers, so both lines had to be in the file
    // before it.
    QCOMPARE(lines.size(), 2);
    QVERIFY(kLine.match(lines[0]).hasMatch());
    const QRegularExpressionMatch last = kLine.match(lines[1]);
    QVERIFY2(last.hasMatch(), qPrintable(lines[1]));
    QCOMPARE(last.captured(1), QString("Fatal"));
    QCOMPARE(last.captured(2), QString("fatal %1 stays"));
    QVERIFY(last.captured(5).contains("logChild"));
}

void LogTest::unwritableLogFileIsFatal()
{
    QTemporaryDir dir;
    // The parent folder is not created, so opening the log has to fail. The child gets the "fatal"
    // mode but is expected to end in init, before it reads the mode.
    const QString path = dir.filePath("missing-folder/log.txt");
    auto child = TestSupport::startChild({"fatal", path});
    QVERIFY(child->waitForFinished(20000));
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);
    QVERIFY2(child->readAllStandardError().contains("Could not create log file."), "message goes to the console");
    // Also shows that init does not create the missing folder.
    QVERIFY(!QFile::exists(path));
}

void LogTest::closeGivesMessagesBackToQt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    LogManager::init(path);
    qDebug("kept");
    LogManager::logger.close();
    // One call does two things: it returns the handler that close left in place and installs the
    // test framework's again.
    const QtMessageHandler afterClose = qInstallMessageHandler(testHandler);
    QVERIFY(afterClose != &LogManager::logMessageHandler);
    // Qt Test swallows this message and fails the test if it does not arrive, so it proves the
    // message came back to Qt.
    QTest::ignoreMessage(QtDebugMsg, "not in the file");
    qDebug("not in the file");
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].contains("Debug: kept"));
}

void LogTest::normalExitClosesTheLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    auto child = TestSupport::startChild({"exit", path});
    QVERIFY(child->waitForFinished(20000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    const QStringList lines = readLines(path);
    // One line proves that the message survived the exit and that closing added none of its own.
    QCOMPARE(lines.size(), 1);
    QVERIFY(kLine.match(lines[0]).hasMatch());
    QVERIFY(lines[0].contains("Info: last words"));
}

ONDRIX_TEST_MAIN_WITH_CHILD(LogTest, logChild)
#include "tst_log.moc"
