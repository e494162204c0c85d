/*
 * Runs the command-line program's views command as a child process and judges it by exit status,
 * messages and the files it leaves. Test tables hold placeholder words, which are turned into real
 * paths just before a run. The input pictures are made once in initTestCase, which Qt Test calls
 * ahead of the other slots, and are shared from then on. Completed, refused and cancelled jobs
 * each write to a new folder, so its listing shows exactly what that one run produced.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {
// Five minutes, an upper bound that keeps a hanging program from blocking the test; a normal run
// ends the wait as soon as it is done.
constexpr int RUN_TIMEOUT_MS = 300000;

QString cliPath()
{
    return QStringLiteral(ONDRIX_BINARY_DIR "/bin/ondrix-cli");
}

// The status stays -1 when the program did not start, ran out of time or crashed. A normal exit on
// this platform gives 0 to 255, so -1 cannot be mistaken for one.
struct Run
{
    int exitCode = -1;
    QString err;
};

Run runCli(QStringList const& arguments)
{
    QProcess process;
    process.start(cliPath(), arguments);
    Run run;
    // A failed start also makes the wait return false. The process is killed and waited for before
    // it goes out of scope, and the message stays empty in that case.
    if (!process.waitForFinished(RUN_TIMEOUT_MS) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
} // namespace

class CliViewsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the input pictures and the output folders, and removes them together with the test
    // object.
    QTemporaryDir m_dir;
    QString m_left;
    QString m_right;
    QString m_wide;
    QString m_depth;
    QString m_broken;

    // Names in the test's folder stand for their paths; "OUT" for a fresh folder's, made for the row.
    QStringList arguments(QStringList words, QString const& out)
    {
        // The words are a copy, so the table's row stays as it was. A name has to be the whole
        // word to be replaced.
        for (QString& word : words) {
            if (word == "LEFT")
                word = m_left;
            else if (word == "RIGHT")
                word = m_right;
            else if (word == "WIDE")
                word = m_wide;
            else if (word == "DEPTH")
                word = m_depth;
            else if (word == "BROKEN")
                word = m_broken;
            else if (word.startsWith("OUT/"))
                word = out + word.mid(3);
        }
        return QStringList{"views"} + words;
    }

    // The counter is static because Qt Test calls a test function anew for each row; the folders
    // become out0, out1 and so on within the one temporary folder.
    QString freshFolder()
    {
        static int next = 0;
        const QString path = m_dir.filePath(QStringLiteral("out%1").arg(next++));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        m_left = m_dir.filePath("left.png");
        m_right = m_dir.filePath("right.png");
        // 96 by 64 is the size the completed runs expect of their views.
        QVERIFY(TestSupport::writeStereoPair(m_left, m_right, 96, 64));
        // As high as the left picture but wider, 120 against 96, so it forms a pair of unequal
        // sizes. The depth map below is half the left picture's width and height, which makes the
        // program scale it.
        m_wide = TestSupport::writeGradientPicture(m_dir.filePath("wide.png"), 120, 64, 3);
        m_depth = TestSupport::writeGradientPicture(m_dir.filePath("depth.png"), 48, 32, 0);
        // The name and suffix are those of a picture and the file exists, so a refusal has to come
        // from reading its contents.
        QFile broken(m_dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture at all");
        // Closing writes the buffered text to disk before a child process reads the file.
        broken.close();
        m_broken = broken.fileName();
        QVERIFY(!m_wide.isEmpty() && !m_depth.isEmpty());
    }

    void helpShowsViews()
    {
        QProcess process;
        process.start(cliPath(), {"--help"});
        QVERIFY(process.waitForFinished(RUN_TIMEOUT_MS));
        QCOMPARE(process.exitCode(), 0);
        const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
        // The words are searched for with their spacing, so a change to the help's column layout
        // has to be followed here.
        for (const char* word : {"views      --left L --right R", "--picture P --depth D --parallax PX", "--count N",
                                 "--beyond F", "--scale-right", "--no-align", "--still V", "--format png|jpg"})
            QVERIFY2(help.contains(QLatin1String(word)), word);
    }

    void completedRun_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        // The number of # signs sets the digits: [###] with four views gives 001 to 004.
        QTest::newRow("pair, numbered PNG")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--count", "4", "-o", "OUT/pair_[###].png"}
            << QStringList{"pair_001.png", "pair_002.png", "pair_003.png", "pair_004.png"} << QByteArray("png")
            << QSize(96, 64);
        // The expected format is "jpeg" although the suffix is jpg, since that is the name Qt's
        // reader gives the format.
        QTest::newRow("pair beyond its ends, JPEG from the suffix")
            << QStringList{"--left", "LEFT",     "--right", "RIGHT", "--count",
                           "3",      "--beyond", "0.25",    "-o",    "OUT/wide_[#].jpg"}
            << QStringList{"wide_1.jpg", "wide_2.jpg", "wide_3.jpg"} << QByteArray("jpeg") << QSize(96, 64);
        // No --count is given, so the twelve names also pin down the default.
        QTest::newRow("pair, not aligned, 12 views by default")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--no-align", "-o", "OUT/v_[##].png"}
            << QStringList{"v_01.png", "v_02.png", "v_03.png", "v_04.png", "v_05.png", "v_06.png",
                           "v_07.png", "v_08.png", "v_09.png", "v_10.png", "v_11.png", "v_12.png"}
            << QByteArray("png") << QSize(96, 64);
        // The same pair without --scale-right is among the refused rows. The views take the left
        // picture's 96 by 64, not the right one's 120 by 64.
        QTest::newRow("right picture scaled")
            << QStringList{"--left", "LEFT", "--right", "WIDE", "--scale-right", "--count", "2", "-o", "OUT/s_[##].png"}
            << QStringList{"s_01.png", "s_02.png"} << QByteArray("png") << QSize(96, 64);
        // An output name without a mark or suffix gets both: "OUT/depth" becomes depth_01.jpg and
        // depth_02.jpg.
        QTest::newRow("depth map scaled to the picture, still level, JPEG by --format, no mark")
            << QStringList{"--picture", "LEFT",    "--depth", "DEPTH",    "--parallax", "5",  "--still",
                           "0.5",       "--count", "2",       "--format", "jpg",        "-o", "OUT/depth"}
            << QStringList{"depth_01.jpg", "depth_02.jpg"} << QByteArray("jpeg") << QSize(96, 64);
    }

    void completedRun()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        const QString out = freshFolder();
        // The option -q is added to each row here and not to the refused ones, where the messages
        // are what is tested.
        const Run run = runCli(arguments(words, out) << "-q");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The listing is compared as a whole and comes sorted by name, so an extra file fails the
        // test and the table has to name its files in that order.
        QCOMPARE(QDir(out).entryList(QDir::Files), files);
        for (const QString& file : files) {
            QImageReader reader(QDir(out).filePath(file));
            // The format and size are what the reader finds in the file. An unreadable file has an
            // empty format and fails here, even if its name is right.
            QCOMPARE(reader.format(), format);
            QCOMPARE(reader.size(), size);
        }
    }

    // Refused before any job: status 2, a message, nothing written.
    void refused_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output") << QStringList{"--left", "LEFT", "--right", "RIGHT"}
                                   << "This command needs an output file: -o FILE.";
        QTest::newRow("no right picture") << QStringList{"--left", "LEFT", "-o", "OUT/v_[##].png"}
                                          << "views from a pair needs both --left and --right.";
        QTest::newRow("no depth map") << QStringList{"--picture", "LEFT", "--parallax", "4", "-o", "OUT/v_[##].png"}
                                      << "views from a depth map needs both --picture and --depth.";
        QTest::newRow("no parallax") << QStringList{"--picture", "LEFT", "--depth", "DEPTH", "-o", "OUT/v_[##].png"}
                                     << "views from a depth map needs --parallax PX.";
        // The depth map is left out as well, so the clash between the two sources has to be
        // reported ahead of the missing map.
        QTest::newRow("both sources") << QStringList{"--left",    "LEFT", "--right", "RIGHT",
                                                     "--picture", "LEFT", "-o",      "OUT/v_[##].png"}
                                      << "views takes --left and --right or --picture and --depth, not both.";
        QTest::newRow("no source") << QStringList{"--count", "3", "-o", "OUT/v_[##].png"}
                                   << "views needs --left and --right, or --picture, --depth and --parallax.";
        QTest::newRow("a pair's option for a depth map")
            << QStringList{"--picture", "LEFT",     "--depth", "DEPTH", "--parallax",
                           "4",         "--beyond", "0.1",     "-o",    "OUT/v_[##].png"}
            << "--beyond is for views from a pair, not from a depth map.";
        QTest::newRow("a depth map's option for a pair")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--still", "0.5", "-o", "OUT/v_[##].png"}
            << "--still is for views from a depth map, not from a pair.";
        QTest::newRow("count not a number")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--count", "many", "-o", "OUT/v_[##].png"}
            << "--count needs a whole number, not 'many'.";
        QTest::newRow("parallax not a number")
            << QStringList{"--picture", "LEFT", "--depth", "DEPTH", "--parallax", "far", "-o", "OUT/v_[##].png"}
            << "--parallax needs a number, not 'far'.";
        // The output name has no suffix, which leaves --format as the one thing to object to.
        QTest::newRow("unknown format") << QStringList{"--left",   "LEFT", "--right", "RIGHT",
                                                       "--format", "gif",  "-o",      "OUT/v_[##]"}
                                        << "Unknown format 'gif': use png or jpg.";
        QTest::newRow("picture suffix of no views format")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "-o", "OUT/v_[##].tif"}
            << "Views are written as .png or .jpg, not OUT/v_[##].tif.";
        QTest::newRow("format and suffix disagree")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--format", "jpg", "-o", "OUT/v_[##].png"}
            << "OUT/v_[##].png does not end in the suffix of --format jpg.";
        QTest::newRow("project argument")
            << QStringList{"poster.ondrix", "--left", "LEFT", "--right", "RIGHT", "-o", "OUT/v_[##].png"}
            << "Unexpected argument 'poster.ondrix'.";
        // One view is just below the range; the completed runs go down to two.
        QTest::newRow("one view") << QStringList{"--left",  "LEFT", "--right", "RIGHT",
                                                 "--count", "1",    "-o",      "OUT/v_[##].png"}
                                  << "CHECK";
        // One more than the 64 views that the cancelled job asks for and gets started with.
        QTest::newRow("65 views") << QStringList{"--left",  "LEFT", "--right", "RIGHT",
                                                 "--count", "65",   "-o",      "OUT/v_[##].png"}
                                  << "CHECK";
        // A share of 0.25 is accepted among the completed runs; 0.6 lies beyond the half named
        // here.
        QTest::newRow("beyond more than half the baseline")
            << QStringList{"--left", "LEFT", "--right", "RIGHT", "--beyond", "0.6", "-o", "OUT/v_[##].png"} << "CHECK";
        QTest::newRow("still level above 1")
            << QStringList{"--picture", "LEFT",    "--depth", "DEPTH", "--parallax",
                           "4",         "--still", "1.5",     "-o",    "OUT/v_[##].png"}
            << "CHECK";
        QTest::newRow("unreadable left picture")
            << QStringList{"--left", "BROKEN", "--right", "RIGHT", "-o", "OUT/v_[##].png"} << "CHECK";
        QTest::newRow("unreadable depth map")
            << QStringList{"--picture", "LEFT", "--depth", "BROKEN", "--parallax", "4", "-o", "OUT/v_[##].png"}
            << "CHECK";
        // Just the advice is compared, as the check looks for this text anywhere in the message.
        QTest::newRow("pair of different sizes")
            << QStringList{"--left", "LEFT", "--right", "WIDE", "-o", "OUT/v_[##].png"}
            << "Give --scale-right to scale the right picture to the left one's size.";
    }

    void refused()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        const QString out = freshFolder();
        const Run run = runCli(arguments(words, out));
        // Status 2 means refused, as opposed to 0 for done and 130 for cancelled.
        QCOMPARE(run.exitCode, 2);
        // CHECK: the job's own check speaks; its message is the job's, not this test's.
        if (message == "CHECK")
            QVERIFY2(run.err.trimmed().count('\n') == 0 && !run.err.trimmed().isEmpty(), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(QString(message).replace("OUT/", out + "/")), qPrintable(run.err));
        // Hidden files are listed too, so a temporary file left under a dotted name would be
        // found.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The test makes no poster.ondrix, so the misplaced option has to be refused before a missing
    // project is complained about.
    void optionsOfViewsAreRefusedElsewhere()
    {
        const Run run = runCli({"check", "poster.ondrix", "--left", m_left});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("--left is an option of views only."), qPrintable(run.err));
    }

    // Both signals are expected to end the job in the same way, with the same exit status.
    void signalCancelsTheJob_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void signalCancelsTheJob()
    {
        QFETCH(int, signalNumber);
        const QString left = m_dir.filePath("large-left.png");
        const QString right = m_dir.filePath("large-right.png");
        // The pair is made for the first row and used again by the second. Its size and the 64
        // views give the job enough work to be still running when the signal arrives.
        if (!QFileInfo::exists(left))
            QVERIFY(TestSupport::writeStereoPair(left, right, 1600, 1200));
        const QString out = freshFolder();
        QProcess process;
        // Waiting for data follows the current read channel. The progress lines come on standard
        // error, so without this the wait below would look at standard output.
        process.setReadChannel(QProcess::StandardError);
        process.start(cliPath(), {"views", "--left", left, "--right", right, "--count", "64", "-o", out + "/v_[##].png",
                                  "--progress=json"});
        QVERIFY(process.waitForStarted());
        // The first progress line: the job runs.
        QByteArray seen;
        // Collects output until one line is complete. The loop also ends when the program exits or
        // stays silent for the whole time limit, and the next check then fails and shows what was
        // seen.
        while (!seen.contains('\n') && process.waitForReadyRead(RUN_TIMEOUT_MS))
            seen += process.readAllStandardError();
        QVERIFY2(seen.contains("\"phase\""), seen.constData());
        QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
        QVERIFY(process.waitForFinished(RUN_TIMEOUT_MS));
        seen += process.readAllStandardError();
        // A signal left to its default action would count as a crash, so a normal exit shows that
        // the program caught it and ended by itself.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // 130 is the shell's 128 plus 2 for SIGINT. The program uses it for SIGTERM as well, where
        // that sum would be 143.
        QCOMPARE(process.exitCode(), 130);
        // Views finished before the signal must be gone too, along with hidden temporary files.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

ONDRIX_TEST_MAIN(CliViewsTest)
#include "tst_views.moc"
