/*
 * Packs the build into a Debian package and tests that package without installing it. The setup
 * runs cpack once, keeps the listing from dpkg-deb and unpacks the files into a private root; the
 * tests then work on one of these three results. They cover contents and ownership, dependencies,
 * library lookup, starting the unpacked programs, and the verdict of outside checking tools. The
 * external programs are started through one helper that returns the exit status and the joined
 * output. The main function can leave before any of this when the build is not meant for
 * packaging.
 */
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The status is -1 unless the program ended normally, so comparing it with 0 also catches crashes,
// timeouts and failed starts.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Standard error is joined to the output, so the text shown on a failure includes the tool's own
// complaints. An empty folder means the test's current one.
Run run(const QString& program, const QStringList& arguments, const QString& folder = {},
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    // The wait also returns false when the program could not be started, so the text below covers
    // that case too.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = program + " did not finish";
        return result;
    }
    // The exit code means nothing after a crash, so it is replaced by -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

#ifdef ONDRIX_HAS_CLI
// Turns the build setting into a constant, so that the tables can use a plain if and both branches
// are compiled in either case.
constexpr bool kHasCli = true;
#else
constexpr bool kHasCli = false;
#endif
} // namespace

// Builds the Debian package from this build folder and looks at it as dpkg and a user would see it.
class PackageTest : public QObject
{
    Q_OBJECT

private:
    // Holds the package in out, the unpacked files in root and a trial MIME database in mime. It
    // is shared by the tests and removed at the end.
    QTemporaryDir m_work;
    QString m_deb;
    QString m_listing;

    QString root() const { return m_work.filePath("root"); }

    // An environment for the unpacked programs: a fresh home, no library path, no display.
    QProcessEnvironment userEnvironment(const QTemporaryDir& home) const
    {
        // LD_LIBRARY_PATH is searched before a binary's RUNPATH and could hide a wrong one, so it
        // is taken out. The home folder is passed in because it has to outlive the program that
        // uses it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LD_LIBRARY_PATH");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        // cpack is looked for beside cmake, so that both come from the same installation.
        const QString cpack = QFileInfo(QStandardPaths::findExecutable("cmake")).dir().filePath("cpack");
        QVERIFY2(QFile::exists(cpack), "cpack not found");
        // cpack reads its configuration from the folder it is started in, which is why the build
        // folder is given. Packing may take up to ten minutes, five times the helper's usual
        // limit.
        const Run pack = run(cpack, {"-G", "DEB", "-B", m_work.filePath("out")}, ONDRIX_BINARY_DIR, {}, 600000);
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));

        const Run arch = run("dpkg", {"--print-architecture"});
        QCOMPARE(arch.exitCode, 0);
        // The architecture is part of the file name, for example "_amd64.deb", so it is asked of
        // dpkg; trimming removes the line end from its answer.
        m_deb = m_work.filePath("out/ondrix_" ONDRIX_VERSION "_" + arch.output.trimmed() + ".deb");
        QVERIFY2(QFile::exists(m_deb), qPrintable(m_deb + " missing; cpack said:\n" + pack.output));

        const Run list = run("dpkg-deb", {"-c", m_deb});
        QCOMPARE(list.exitCode, 0);
        m_listing = list.output;
        // This unpacks the files without registering the package or running its scripts, so it
        // needs no rights of the administrator.
        const Run extract = run("dpkg-deb", {"-x", m_deb, root()});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));
    }

    void listingHoldsEveryPart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "./usr/bin/ondrix";
        QTest::newRow("application library") << "./usr/" ONDRIX_INSTALL_LIBDIR "/libOndrix.so";
        QTest::newRow("support library") << "./usr/" ONDRIX_INSTALL_LIBDIR "/libPanelor.so";
        QTest::newRow("geometry library") << "./usr/" ONDRIX_INSTALL_LIBDIR "/libOstrel.so";
        QTest::newRow("renderer library") << "./usr/" ONDRIX_INSTALL_LIBDIR "/libRendix.so";
        QTest::newRow("video library") << "./usr/" ONDRIX_INSTALL_LIBDIR "/libKinevo.so";
        // The listing shows a link with its target. Seen from usr/share/ondrix, "../fonts" is
        // usr/share/fonts, so the link becomes valid once the package lies in the real root.
        QTest::newRow("label font") << "./usr/share/ondrix/default.ttf -> ../fonts/truetype/dejavu/DejaVuSans.ttf";
        QTest::newRow("German translation") << "./usr/share/ondrix/translations/ondrix_de.qm";
        QTest::newRow("menu entry") << "./usr/share/applications/ondrix.desktop";
        QTest::newRow("project file type") << "./usr/share/mime/packages/ondrix.xml";
        QTest::newRow("scalable icon") << "./usr/share/icons/hicolor/scalable/apps/ondrix.svg";
        for (const char* size : {"48x48", "128x128", "256x256"})
            QTest::newRow(size) << QString("./usr/share/icons/hicolor/%1/apps/ondrix.png").arg(size);
        QTest::newRow("project icon")
            << "./usr/share/icons/hicolor/scalable/mimetypes/application-x-ondrix-project.svg";
        QTest::newRow("metainfo") << "./usr/share/metainfo/com.corvanta.Ondrix.metainfo.xml";
        QTest::newRow("man page") << "./usr/share/man/man1/ondrix.1.gz";
        QTest::newRow("copyright") << "./usr/share/doc/ondrix/copyright";
        QTest::newRow("changelog") << "./usr/share/doc/ondrix/changelog.gz";
        // The command-line program is an optional part of the build, so its two files are expected
        // only when it was built.
        if (kHasCli) {
            QTest::newRow("command-line program") << "./usr/bin/ondrix-cli";
            QTest::newRow("its man page") << "./usr/share/man/man1/ondrix-cli.1.gz";
        }
    }

    void listingHoldsEveryPart()
    {
        QFETCH(QString, path);
        // The blank before and the line end after make this a match of the full path:
        // "./usr/bin/ondrix" is not satisfied by the line for "./usr/bin/ondrix-cli".
        QVERIFY2(m_listing.contains(" " + path + "\n"), qPrintable(path + " not in\n" + m_listing));
    }

    // Everything lies below /usr and belongs to root; nothing is left in /usr/local or a folder of the build.
    void filesBelongToTheSystem()
    {
        const QStringList lines = m_listing.split('\n', Qt::SkipEmptyParts);
        // An empty or cut-off listing would pass the loop below, so a minimum number of lines is
        // required first.
        QVERIFY(lines.size() > 20);
        for (const QString& line : lines) {
            QVERIFY2(line.contains(" root/root "), qPrintable(line));
            // Permissions, owner, size, date and time are fields 0 to 4, and the path starts at
            // field 5. Skipping empty fields allows for the padding of the size column, and
            // reading to the end keeps names with blanks whole.
            const QString path = line.section(' ', 5, -1, QString::SectionSkipEmpty);
            // The listing names parent folders too, so "./" and "./usr/" have to be allowed beside
            // what lies below them.
            QVERIFY2(path == "./" || path == "./usr/" || path.startsWith("./usr/"), qPrintable(line));
            QVERIFY2(!path.startsWith("./usr/local"), qPrintable(line));
        }
    }

    void noPathOfThisMachineInside()
    {
        const QList<QByteArray> paths{QByteArray(ONDRIX_SOURCE_DIR), QByteArray(ONDRIX_BINARY_DIR)};
        int files = 0;
        // Links are left out because the font's target lies outside the package. Hidden files are
        // included.
        QDirIterator it(root(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Files are searched as raw bytes, so a build path left in a program or library is
            // found just like one in a text file.
            const QByteArray contents = file.readAll();
            for (const QByteArray& path : paths)
                QVERIFY2(!contents.contains(path), qPrintable(file.fileName() + " names " + path));
            ++files;
        }
        // Shows that the search really went over the unpacked files and not over an empty folder.
        QVERIFY(files > 20);
    }

    void dependenciesComeFromTheBinaries()
    {
        const Run depends = run("dpkg-deb", {"-f", m_deb, "Depends"});
        QCOMPARE(depends.exitCode, 0);
        // The names are looked for inside the field, so version conditions after them do not
        // matter. The font package is needed for the label font, which is just a link into it.
        for (const char* package : {"libc6", "libqt5widgets5", "libqt5network5", "libgraphicsmagick++-q16-12",
                                    "libavcodec59", "fonts-dejavu-core", "libqt5svg5"})
            QVERIFY2(depends.output.contains(package), qPrintable(depends.output));
        // No library of our own is asked of the system.
        QVERIFY(!depends.output.contains("ondrix", Qt::CaseInsensitive));
    }

    // The run paths point into the private folder, relative to the binary, so only Ondrix finds its libraries.
    void librariesAreFoundThroughTheRunPath()
    {
        const Run program = run("objdump", {"-p", root() + "/usr/bin/ondrix"});
        QCOMPARE(program.exitCode, 0);
        // The line end right after the folder rules out a second entry, such as a path of the
        // build tree following a colon.
        QVERIFY2(program.output.contains(QRegularExpression("RUNPATH\\s+\\$ORIGIN/\\.\\./" ONDRIX_INSTALL_LIBDIR "\n")),
                 qPrintable(program.output));
        // A RUNPATH serves just the direct dependencies of the file that carries it. The libraries
        // therefore need their own, which points to the folder they share.
        const Run library = run("objdump", {"-p", root() + "/usr/" ONDRIX_INSTALL_LIBDIR "/libOndrix.so"});
        QVERIFY2(library.output.contains(QRegularExpression(R"(RUNPATH\s+\$ORIGIN\n)")), qPrintable(library.output));

        QTemporaryDir home;
        const Run ldd = run("ldd", {root() + "/usr/bin/ondrix"}, {}, userEnvironment(home));
        QCOMPARE(ldd.exitCode, 0);
        // ldd can exit 0 and still report a dependency as "not found", so the text is checked as
        // well.
        QVERIFY2(!ldd.output.contains("not found"), qPrintable(ldd.output));
        for (const QString library :
             {"libOndrix.so", "libPanelor.so", "libOstrel.so", "libRendix.so", "libKinevo.so"}) {
            // With " => " in the separator the rest of the line begins with the path, so it can be
            // compared from its start. A library that is missing from the output gives an empty
            // line and fails.
            const QString line = ldd.output.section(library + " => ", 1, 1).section('\n', 0, 0);
            QVERIFY2(line.startsWith(root() + "/usr/bin/../" ONDRIX_INSTALL_LIBDIR "/"),
                     qPrintable(library + " => " + line));
        }
    }

    void unpackedProgramsRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("ondrix") << "ondrix";
        if (kHasCli)
            QTest::newRow("ondrix-cli") << "ondrix-cli";
    }

    void unpackedProgramsRun()
    {
        QFETCH(QString, program);
        QTemporaryDir home;
        // Runs from the temporary home, so that a file found relative to the current folder cannot
        // stand in for one from the package.
        const Run version = run(root() + "/usr/bin/" + program, {"--version"}, home.path(), userEnvironment(home));
        QVERIFY2(version.exitCode == 0, qPrintable(version.output));
        QVERIFY2(version.output.contains(ONDRIX_VERSION), qPrintable(version.output));
    }

    // The unpacked program reads its German translation from its own prefix.
    void unpackedProgramSpeaksGerman()
    {
        QTemporaryDir home;
        QProcessEnvironment env = userEnvironment(home);
        env.insert("LANG", "de_DE.UTF-8");
        // LC_ALL outranks LANG and the single LC_ settings, so the language does not depend on the
        // machine that runs the test.
        env.insert("LC_ALL", "de_DE.UTF-8");
        const Run help = run(root() + "/usr/bin/ondrix", {"--help"}, home.path(), env);
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.output.contains("Protokoll auf der Konsole ausgeben"), qPrintable(help.output));
    }

    // The rows that use sh pass their files after the script, where the first becomes $0 and the
    // second $1. For the MIME row $1 is the trial folder mime, and cutting "/mime" off it gives
    // the data folder that update-mime-database should find it in.
    void validatorsAccept_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{root() + "/usr/share/applications/ondrix.desktop"};
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "--explain",
                                                 root() + "/usr/share/metainfo/com.corvanta.Ondrix.metainfo.xml"};
        // Takes the whole unpacked tree, so that the metainfo is checked together with the desktop
        // entry it refers to.
        QTest::newRow("metainfo with its desktop entry")
            << "appstreamcli" << QStringList{"validate-tree", "--no-net", root()};
        // Reads the file and prints just the errors, which makes this a check that the XML is well
        // formed.
        QTest::newRow("project file type")
            << "xmllint" << QStringList{"--noout", root() + "/usr/share/mime/packages/ondrix.xml"};
        // The shared MIME database accepts the type as the system's trigger will build it.
        QTest::newRow("project file type in the MIME database")
            << "sh"
            << QStringList{"-c",
                           "mkdir -p \"$1/packages\" && cp \"$0\" \"$1/packages/\" && XDG_DATA_DIRS=\"${1%/mime}\" "
                           "update-mime-database \"$1\" 2>&1 && "
                           "test -f \"$1/application/x-ondrix-project.xml\"",
                           root() + "/usr/share/mime/packages/ondrix.xml", m_work.filePath("mime")};
        // The order of the redirections matters: standard error first goes to where the output
        // went, and only then is the output dropped. What remains is the warnings without the
        // page.
        QTest::newRow("man page") << "sh"
                                  << QStringList{"-c", "man --warnings -l \"$0\" 2>&1 >/dev/null",
                                                 root() + "/usr/share/man/man1/ondrix.1.gz"};
    }

    void validatorsAccept()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // A missing tool is a failure and not a skipped row, so the checks cannot silently fall
        // away on a machine that lacks it.
        QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(), qPrintable(program + " missing"));
        const Run check = run(program, arguments);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        // These tools can print warnings and still exit 0, so they have to stay silent too. The
        // others are judged by their exit status alone.
        if (program == "desktop-file-validate" || program == "sh")
            QVERIFY2(check.output.trimmed().isEmpty(), qPrintable(check.output));
    }

    void lintianFindsNoError()
    {
        QVERIFY2(!QStandardPaths::findExecutable("lintian").isEmpty(), "lintian missing");
        const Run lintian =
            run("lintian", {"--fail-on", "error", m_deb}, {}, QProcessEnvironment::systemEnvironment(), 300000);
        QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output));
        // The option makes ^ match at the start of each line, where lintian puts the letter for
        // the severity. Warnings, which start with "W: ", are let through.
        QVERIFY2(!lintian.output.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)),
                 qPrintable(lintian.output));
    }
};

int main(int argc, char** argv)
{
#ifdef ONDRIX_PACKAGE_SKIP
    // Sanitized binaries are for finding faults, not for shipping: no package is made of them.
    std::puts("Skipped: the package is made from a build without sanitizers.");
    // 77 is the customary exit status for a skipped test, which keeps it apart from both a pass
    // and a failure.
    return 77;
#endif
    // The environment has to be ready before the application object is made, since Qt reads its
    // platform settings at that point. The test home is created earlier than the application and
    // so is removed after it.
    TestSupport::prepareEnvironment();
    TestHome home;
    QApplication app(argc, argv);
    PackageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_package.moc"
