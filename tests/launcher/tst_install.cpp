/*
 * Installs the finished build into a temporary prefix with cmake and examines the result as a user
 * of that prefix would meet it. The installation happens once in initTestCase; the other slots
 * depend on it and read from the shared folder or start programs there. They look at file
 * locations, the font link, the desktop registration, and which libraries the two installed
 * programs load.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

// Installs the build into a fresh prefix and runs the installed launcher from there.
class InstallTest : public QObject
{
    Q_OBJECT

private:
    // A new folder for each run of the test, so a file found in it was put there by this
    // installation.
    QTemporaryDir m_prefix;

    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }

private slots:
    void initTestCase()
    {
        const QString cmake = QStandardPaths::findExecutable("cmake");
        QVERIFY2(!cmake.isEmpty(), "cmake not found");
        // The build folder is taken to be the parent of the folder this test program lies in.
        const QString buildDir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("..");
        QProcess install;
        // Both output streams are joined, so that a failed installation shows its error text along
        // with the steps before it.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(cmake, {"--install", buildDir, "--prefix", m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void filesLandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("launcher") << "bin/ondrix";
        QTest::newRow("command line") << "bin/ondrix-cli";
        QTest::newRow("label font") << "share/ondrix/default.ttf";
        // The library folder is a build setting joined in as a string literal, because its name
        // differs between systems.
        QTest::newRow("application library") << ONDRIX_INSTALL_LIBDIR "/libOndrix.so";
        QTest::newRow("support library") << ONDRIX_INSTALL_LIBDIR "/libPanelor.so";
        QTest::newRow("geometry library") << ONDRIX_INSTALL_LIBDIR "/libOstrel.so";
        QTest::newRow("German translation") << "share/ondrix/translations/ondrix_de.qm";
        QTest::newRow("metainfo") << "share/metainfo/com.corvanta.Ondrix.metainfo.xml";
        QTest::newRow("man page") << "share/man/man1/ondrix.1.gz";
        QTest::newRow("menu entry") << "share/applications/ondrix.desktop";
        QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/ondrix.svg";
        QTest::newRow("project file type") << "share/mime/packages/ondrix.xml";
    }

    void filesLandInTheirPlaces()
    {
        QFETCH(QString, path);
        // The check follows links, so the label font's row also needs the system font to be
        // installed.
        QVERIFY2(QFile::exists(installed(path)), qPrintable(path));
    }

    // The font is the system's DejaVu Sans, linked relative to the prefix the install went to.
    void fontLinksToTheSystemFont()
    {
        const QFileInfo font(installed("share/ondrix/default.ttf"));
        QVERIFY(font.isSymLink());
        // readlink adds no closing zero. The array starts zeroed and one byte is held back, so the
        // target always ends properly.
        char target[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(font.filePath()).constData(), target, sizeof target - 1) > 0);
        // The raw link text is needed here, as Qt's own function returns the target as an absolute
        // path. A relative link stays right when the prefix is moved as part of a larger tree.
        QVERIFY2(target[0] != '/', target);
        QCOMPARE(font.canonicalFilePath(),
                 QFileInfo("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").canonicalFilePath());
    }

    // The desktop entry and the MIME package have to agree on the type's name: one ties *.ondrix
    // to it, the other says that Ondrix opens it. A change to one needs the same change in the
    // other.
    void desktopEntryOpensProjects()
    {
        QFile desktop(installed("share/applications/ondrix.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QByteArray entry = desktop.readAll();
        QVERIFY(entry.contains("Exec=ondrix %f"));
        QVERIFY(entry.contains("Icon=ondrix"));
        QVERIFY(entry.contains("MimeType=application/x-ondrix-project;"));

        QFile mime(installed("share/mime/packages/ondrix.xml"));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        const QByteArray types = mime.readAll();
        QVERIFY(types.contains("type=\"application/x-ondrix-project\""));
        QVERIFY(types.contains("pattern=\"*.ondrix\""));
    }

    // The installed launcher must reach our libraries in the prefix, not in the build tree.
    void installedLauncherUsesTheInstalledLibraries()
    {
        QProcess ldd;
        ldd.start("ldd", {installed("bin/ondrix")});
        QVERIFY(ldd.waitForFinished(20000));
        const QString output = QString::fromUtf8(ldd.readAll());
        for (const QString library : {"libOndrix.so", "libPanelor.so", "libOstrel.so"}) {
            // The name stands twice in a line of ldd, as in "libOndrix.so =>
            // /p/bin/../lib/libOndrix.so". The text between the two is " => /p/bin/../lib/", the
            // folder it was found in. A library that is not listed gives an empty string and
            // fails.
            const QString line = output.section(library, 1, 1).section('\n', 0, 0);
            // The prefix is accepted in two spellings, since the temporary folder may be reached
            // through a link. The "/bin/../" stays in the path because the loader does not shorten
            // it.
            QVERIFY2(line.contains(QDir(m_prefix.path()).canonicalPath() + "/bin/../" ONDRIX_INSTALL_LIBDIR "/") ||
                         line.contains(m_prefix.path() + "/bin/../" ONDRIX_INSTALL_LIBDIR "/"),
                     qPrintable(library + line));
        }

        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps the program's data out of the user's own home; the offscreen platform lets it
        // start without a display.
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess help;
        help.setProcessEnvironment(env);
        help.setProcessChannelMode(QProcess::MergedChannels);
        help.start(installed("bin/ondrix"), {"--help"});
        QVERIFY(help.waitForFinished(20000));
        QCOMPARE(help.exitCode(), 0);
        QVERIFY(help.readAll().contains("Ondrix command line"));
    }

    void installedCommandLineUsesTheInstalledLibraries()
    {
        QProcess ldd;
        ldd.start("ldd", {installed("bin/ondrix-cli")});
        QVERIFY(ldd.waitForFinished(20000));
        const QString output = QString::fromUtf8(ldd.readAll());
        const QString line = output.section("libOndrix.so", 1, 1).section('\n', 0, 0);
        QVERIFY2(line.contains(QDir(m_prefix.path()).canonicalPath() + "/bin/../lib/") ||
                     line.contains(m_prefix.path() + "/bin/../lib/"),
                 qPrintable(line));

        QProcess version;
        version.start(installed("bin/ondrix-cli"), {"--version"});
        QVERIFY(version.waitForFinished(20000));
        QCOMPARE(version.exitCode(), 0);
        // The entire output is compared, line end included, so a new version number has to be
        // entered here as well.
        QCOMPARE(version.readAllStandardOutput(), QByteArray("ondrix-cli 2.0.4\n"));
    }
};

ONDRIX_TEST_MAIN(InstallTest)
#include "tst_install.moc"
