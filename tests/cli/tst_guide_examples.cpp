/*
 * Checks the shell examples of the guide's pages against the built command-line program. The
 * fenced blocks are cut out of the Markdown files once per test function. One test compares them
 * with the commands that the program's own help lists, and the other runs the ones that mention
 * ondrix-cli through /bin/sh. Each run gets a temporary folder stocked with the projects and
 * pictures the examples refer to, and afterwards the files named in the script are looked for
 * there. An example that needs another input file therefore needs that file added to the run's
 * setup too.
 */
#include "TestSupport.h"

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
#include "data/VideoResolution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const QString GUIDE = QStringLiteral(ONDRIX_SOURCE_DIR "/docs/guide");
const QString CLI_DIR = QStringLiteral(ONDRIX_BINARY_DIR "/bin");
// Five minutes for a whole script, which may hold several commands, not for a single command.
constexpr int RUN_TIMEOUT_MS = 300000;

struct Example
{
    QString page;
    QString script;
};

// The guide's shell examples: the fenced "sh" blocks of every page.
QList<Example> shellExamples()
{
    QList<Example> examples;
    for (QString const& page : QDir(GUIDE).entryList({"*.md"}, QDir::Files, QDir::Name)) {
        // A page that cannot be opened is passed over and adds no examples.
        QFile file(GUIDE + "/" + page);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList block;
        bool inBlock = false;
        for (QString const& line : QString::fromUtf8(file.readAll()).split('\n')) {
            // The fences are compared trimmed, so an indented block is found too, while the lines
            // inside keep their indentation for the shell. The lines "```sh", "a", "b", "```" give
            // the script "a\nb".
            if (!inBlock && line.trimmed() == "```sh") {
                inBlock = true;
                block.clear();
            } else if (inBlock && line.trimmed() == "```") {
                inBlock = false;
                // A block is stored at its closing fence, so one left open at the end of a page
                // yields no example.
                examples.append({page, block.join('\n')});
            } else if (inBlock) {
                block << line;
            }
        }
    }
    return examples;
}

// The commands the program lists in its help.
QStringList cliCommands()
{
    QProcess process;
    process.start(CLI_DIR + "/ondrix-cli", {"--help"});
    // An empty list also stands for a program that did not start or finish. The caller has to rule
    // that out, since a loop over no commands would pass.
    if (!process.waitForFinished(60000))
        return {};
    QStringList commands;
    bool inCommands = false;
    // A job on a project, or views made from pictures.
    static const QRegularExpression command(QStringLiteral("^  ([a-z][a-z-]+)\\s+(PROJECT|--)"));
    for (QString const& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n')) {
        // The section runs from this exact heading to the next empty line. The pattern wants two
        // spaces and then a letter, so a continuation line indented further is not taken for a
        // command. The line "  views      --left L --right R" gives "views".
        if (line == "Commands:")
            inCommands = true;
        else if (line.isEmpty())
            inCommands = false;
        else if (inCommands && command.match(line).hasMatch())
            commands << command.match(line).captured(1);
    }
    return commands;
}

void addPicture(ProjectData& project, QString const& path)
{
    auto entry = std::make_shared<FileData>();
    entry->setFilePath(path);
    entry->setFileName(QFileInfo(path).fileName());
    entry->setEnabled(true);
    project.print()->image()->files()->append(entry);
}

// A small project that every job finishes in a moment, its pictures beside it.
bool writeProject(QString const& path)
{
    const QDir dir = QFileInfo(path).dir();
    // The pictures carry the project's stem, as in poster-view0.png, so that projects written into
    // the same folder do not overwrite each other's pictures.
    const QString stem = QFileInfo(path).completeBaseName();
    auto project = std::make_shared<ProjectData>();
    const auto print = project->print();
    print->setOpticalPitch("20");
    print->setHorizontalResolution("100");
    print->setVerticalResolution("100");
    print->setWidth("1");
    print->setHeight("0.6");
    for (int i = 0; i < 3; ++i)
        addPicture(*project, TestSupport::writeGradientPicture(dir.filePath(QString("%1-view%2.png").arg(stem).arg(i)),
                                                               30, 20, i));
    TestSupport::setSmallExportRecords(
        *project, TestSupport::writeGradientPicture(dir.filePath(stem + "-print.png"), 120, 90, 7));
    // The file is handed over unopened; opening it is part of saving.
    QFile file(path);
    return DataSerializer::saveProject(*project, file);
}

// The files an example names after -o, and the prints of its batch over prints/.
QStringList outputsOf(QString const& script)
{
    QStringList outputs;
    // Takes the run of non-space characters after -o, so "-o out/v_[##].png" gives
    // "out/v_[##].png". The text is read as written, without the shell's expansion of quotes or
    // variables.
    static const QRegularExpression output(QStringLiteral("-o\\s+(\\S+)"));
    auto it = output.globalMatch(script);
    while (it.hasNext())
        outputs << it.next().captured(1);
    return outputs;
}
} // namespace

class GuideExamplesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandHasAnExample()
    {
        const QStringList commands = cliCommands();
        // Known commands are asked for first, because an empty or wrongly parsed help would leave
        // the last loop with nothing to check.
        QVERIFY(commands.contains("interlace") && commands.contains("check") && commands.contains("views"));
        QStringList shown;
        for (Example const& example : shellExamples()) {
            for (QString const& line : example.script.split('\n')) {
                // Empty parts are dropped, so an indented call inside a shell loop counts as well.
                // The program has to be the first word of its line, and the word after it is taken
                // as the command.
                const QStringList words = line.split(' ', Qt::SkipEmptyParts);
                if (words.size() > 1 && words.first() == "ondrix-cli")
                    shown << words.at(1);
            }
        }
        for (QString const& command : commands)
            QVERIFY2(shown.contains(command), qPrintable(command));
    }

    void examplesRun_data()
    {
        QTest::addColumn<QString>("script");
        const QList<Example> examples = shellExamples();
        int cliExamples = 0;
        for (Example const& example : examples) {
            if (!example.script.contains("ondrix-cli"))
                continue;
            ++cliExamples;
            // The row is named after the page and the script's first line, which leads from a
            // failure straight to the example.
            QTest::newRow(qPrintable(example.page + ": " + example.script.section('\n', 0, 0))) << example.script;
        }
        // Without this check, a guide whose examples are no longer recognised would go unnoticed.
        QVERIFY(cliExamples > 0);
    }

    // Each example runs in a folder of its own with the project it names, and exits 0 having written its files.
    void examplesRun()
    {
        QFETCH(QString, script);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeProject(dir.filePath("poster.ondrix")));
        // The folder has to exist before the batch projects and their pictures are written into
        // it.
        QVERIFY(QDir(dir.path()).mkpath("prints"));
        const QStringList batch{"prints/shop.ondrix", "prints/window.ondrix"};
        for (QString const& project : batch)
            QVERIFY(writeProject(dir.filePath(project)));
        // The pictures the views examples start from.
        QVERIFY(TestSupport::writeStereoPair(dir.filePath("left.png"), dir.filePath("right.png"), 96, 64));
        QVERIFY(!TestSupport::writeGradientPicture(dir.filePath("portrait.jpg"), 96, 64, 2).isEmpty());
        QVERIFY(!TestSupport::writeGradientPicture(dir.filePath("portrait-depth.png"), 48, 32, 0).isEmpty());

        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The build's folder goes in front, so a bare ondrix-cli in an example means the program
        // just built, even where another one is installed.
        environment.insert("PATH", CLI_DIR + ":" + environment.value("PATH"));
        shell.setProcessEnvironment(environment);
        // With -e the shell stops at the first failing command; otherwise the script's status
        // would be that of its last command and could hide an earlier failure.
        shell.start("/bin/sh", {"-e", "-c", script});
        QVERIFY(shell.waitForFinished(RUN_TIMEOUT_MS));
        const QByteArray errors = shell.readAllStandardError();
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QVERIFY2(shell.exitCode() == 0, errors.constData());
        // A script that handles a failure itself and notes it in failed.txt can still exit 0, so
        // the file's absence is checked separately.
        QVERIFY2(!QFile::exists(dir.filePath("failed.txt")), errors.constData());

        for (QString const& output : outputsOf(script)) {
            const QFileInfo written(dir.filePath(output));
            // Escaping turns "v_[##].png" into "v_\[\#\#\]\.png", and the escaped mark is then
            // replaced by "0*1". The result, "^v_0*1\.png$", matches v_01.png whatever the number
            // of leading zeros.
            if (output.contains("[#")) {
                // A numbered sequence: its first picture, numbered 1, in the folder named.
                QString name = QRegularExpression::escape(written.fileName());
                name.replace(QRegularExpression("\\\\\\[(\\\\#)+\\\\\\]"), "0*1");
                const QRegularExpression firstPicture("^" + name + "$");
                const QStringList files = written.dir().entryList(QDir::Files);
                QVERIFY2(!files.filter(firstPicture).isEmpty(),
                         qPrintable(firstPicture.pattern() + ": " + files.join(", ")));
            } else {
                // A missing file has size 0 here, so this covers both a file not written and an
                // empty one.
                QVERIFY2(written.size() > 0, qPrintable(output));
            }
        }
        // The shell expands this glob, so the expected names come from the batch itself:
        // prints/shop.ondrix should have left prints/shop.png beside it.
        if (script.contains("prints/*.ondrix")) {
            for (QString const& project : batch) {
                const QString print = dir.filePath(project).replace(".ondrix", ".png");
                QVERIFY2(QFileInfo(print).size() > 0, qPrintable(print));
            }
        }
    }
};

ONDRIX_TEST_MAIN(GuideExamplesTest)
#include "tst_guide_examples.moc"
