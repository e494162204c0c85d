/*
 * Checks the version number, the bounding of integer settings, and the start-up steps that create
 * the home folder and complete settings.ini. Tests that touch the disk work in a temporary folder
 * reached through XDG_DATA_HOME. Order matters there: the variable is set first, homeDirSetup then
 * settles the home directory that Config reports, and defaultPropertiesSetup fills the settings
 * file inside it. One test starts the built launcher instead and judges it by its exit code and
 * the file it leaves.
 */
#include "TestSupport.h"

#include "Config.h"
#include "OndrixMain.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Points the application-data location at <root>/<relative> for one test.
class DataHomeOverride
{
public:
    // The old value is read in the initializer list, before the body overwrites it. The caller
    // passes the complete path, and the object must outlive every step that looks up the location.
    explicit DataHomeOverride(const QString& dataHome) : m_saved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    }
    // A variable that was not set comes back as an empty one, which the XDG base directory rules
    // treat the same way.
    ~DataHomeOverride() { qputenv("XDG_DATA_HOME", m_saved); }

private:
    QByteArray m_saved;
};

// Kept in sorted order because the tests sort the keys they read before comparing. A new default
// has to be inserted at its sorted place.
const QStringList kDefaultKeys = {"autoLoadInterlacedImage", "autosaveInterval", "denoiserEnabled",
                                  "depthToolMaxParallax",    "framesPerDegree",  "interlacerToKeepHeight",
                                  "offlineSamples",          "onlineSamples",    "theme"};
} // namespace

class ConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests. The two names become the Corvanta/Ondrix part of
    // the data path that the tests below expect.
    void initTestCase()
    {
        QApplication::setOrganizationName("Corvanta");
        QApplication::setApplicationName("Ondrix");
    }

    void versionIsFixed()
    {
        const Version version = Config::getVersion();
        QCOMPARE(version.getMajorVersion(), QString("2"));
        QCOMPARE(version.getMinorVersion(), QString("0"));
        QCOMPARE(version.getStandardVersion(), QString("2.0.4"));
    }

    // Integer settings are clamped to the Options form's range, never truncated to a narrower type.
    void integerSettingsAreBounded_data()
    {
        // One stored value is read as three different settings, so each row shows three ranges at
        // work: 12 fits the samples and the parallax but is cut to 4 frames per degree.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("framesPerDegree");
        QTest::addColumn<int>("parallax");
        QTest::newRow("in range") << QVariant(12) << 12 << 4 << 12;
        QTest::newRow("text as stored in the file") << QVariant("7") << 7 << 4 << 7;
        QTest::newRow("zero") << QVariant(0) << 5 << 1 << 5;
        // Cut to 16 bits, 65536 would become 0 and end at the lower bounds 5, 1 and 5. The upper
        // bounds show that the full value is compared.
        QTest::newRow("65536, zero in 16 bits") << QVariant(65536) << 100 << 4 << 20;
        QTest::newRow("256, zero in 8 bits") << QVariant(256) << 100 << 4 << 20;
        QTest::newRow("negative") << QVariant(-3) << 5 << 1 << 5;
        // Text that is no integer gives the setting's default, not a bound: 40 samples, although
        // the lower bound is 5.
        QTest::newRow("not a number") << QVariant("many") << 40 << 2 << 5;
        // Rounding or cutting to 2 would give 5 samples after clamping, so the 40 shows that a
        // fraction is refused as a whole.
        QTest::newRow("fraction") << QVariant("2.5") << 40 << 2 << 5;
        QTest::newRow("missing") << QVariant() << 40 << 2 << 5;
    }

    void integerSettingsAreBounded()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, samples);
        QFETCH(int, framesPerDegree);
        QFETCH(int, parallax);
        QCOMPARE(SettingsKeys::boundedValue(stored, SettingsKeys::ONLINE_SAMPLES_SETTING), samples);
        QCOMPARE(SettingsKeys::boundedValue(stored, SettingsKeys::FRAMES_PER_DEGREE_SETTING), framesPerDegree);
        QCOMPARE(SettingsKeys::boundedValue(stored, SettingsKeys::DEPTH_TOOL_MAX_PARALLAX_SETTING), parallax);
    }

    void firstStartCreatesHomeAndWritesDefaults()
    {
        QTemporaryDir root;
        // Neither "missing" nor "data" exists yet, so the setup has to create the whole chain of
        // folders and not just the last one.
        const DataHomeOverride override(root.path() + "/missing/data");

        QVERIFY(OndrixMain::homeDirSetup());
        const QString home = root.path() + "/missing/data/Corvanta/Ondrix";
        QVERIFY(QFileInfo(home).isDir());
        QCOMPARE(Config::getHomeDirectory(), home);
        QCOMPARE(Config::getSettingsFile(), home + "/settings.ini");

        QVERIFY(OndrixMain::defaultPropertiesSetup());
        SessionSettings settings(Config::getSettingsFile());
        QStringList keys = settings.allKeys();
        // The order in which the settings object lists its keys is not part of the test.
        keys.sort();
        QCOMPARE(keys, kDefaultKeys);
        QCOMPARE(settings.value("onlineSamples").toInt(), 40);
        QCOMPARE(settings.value("offlineSamples").toInt(), 20);
        QCOMPARE(settings.value("depthToolMaxParallax").toInt(), 5);
        QCOMPARE(settings.value("theme").toString(), QString("Light"));
        QCOMPARE(settings.value("interlacerToKeepHeight").toBool(), false);
        QCOMPARE(settings.value("denoiserEnabled").toBool(), true);
        QCOMPARE(settings.value("autoLoadInterlacedImage").toBool(), true);
        QCOMPARE(settings.value("framesPerDegree").toInt(), 2);
        QCOMPARE(settings.value("autosaveInterval").toInt(), 120);
    }

    void presentValuesAreKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a chosen theme stays") << "theme"
                                              << "Dark";
        // The text stays in the file as it is; boundedValue deals with such a value when it is
        // read.
        QTest::newRow("a broken number is not repaired") << "onlineSamples"
                                                         << "abc";
        QTest::newRow("an empty text counts as present") << "framesPerDegree"
                                                         << "";
        QTest::newRow("a flag against the default stays") << "autoLoadInterlacedImage"
                                                          << "false";
    }

    void presentValuesAreKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QTemporaryDir root;
        const DataHomeOverride override(root.path());
        QVERIFY(OndrixMain::homeDirSetup());
        {
            // The inner scope ends this settings object before the setup under test opens the same
            // file.
            SessionSettings settings(Config::getSettingsFile());
            settings.setValue(key, stored);
        }

        QVERIFY(OndrixMain::defaultPropertiesSetup());

        SessionSettings settings(Config::getSettingsFile());
        QCOMPARE(settings.value(key).toString(), stored);
        // The key stored above plus the eight that were missing: the setup neither drops an entry
        // nor adds a second one.
        QCOMPARE(settings.allKeys().size(), kDefaultKeys.size());
        // Shows that missing keys are still filled in beside the one kept. The row that stores an
        // empty framesPerDegree is left out, since its value has to stay empty.
        if (key != "framesPerDegree")
            QCOMPARE(settings.value("framesPerDegree").toInt(), 2);
    }

    // The program itself completes the settings file at its first start; the help option ends it
    // right after that step, before any window.
    void programStartWritesTheDefaults()
    {
        const QString program = QString(ONDRIX_BINARY_DIR) + "/bin/ondrix";
        if (!QFileInfo(program).isExecutable())
            QSKIP("the launcher is not built");
        QTemporaryDir root;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child process only, so this process keeps its own data location.
        environment.insert("XDG_DATA_HOME", root.path() + "/data");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {"--help"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);

        // The path is spelled out because Config in this process knows nothing of the home the
        // child has set up.
        SessionSettings settings(root.path() + "/data/Corvanta/Ondrix/settings.ini");
        QStringList keys = settings.allKeys();
        keys.sort();
        QCOMPARE(keys, kDefaultKeys);
    }

    void homeThatCannotBeCreatedIsReported()
    {
        QTemporaryDir root;
        QFile blocker(root.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A plain file where a parent folder should be: no one can create the home below it.
        const DataHomeOverride override(root.path() + "/file/data");
        // Read before the attempt, to show below that a failed setup leaves the reported home
        // unchanged.
        const QString previousHome = Config::getHomeDirectory();

        QString title;
        QString text;
        // The message box blocks homeDirSetup in its own event loop, so the timer has to be set
        // beforehand and fires inside that loop. Accepting the box lets the call return. If no box
        // appears, both texts stay empty and the comparisons fail.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        QVERIFY(!OndrixMain::homeDirSetup());
        QCOMPARE(title, QString("Critical Error"));
        QCOMPARE(text, QString("Cannot create application user directory!"));
        QCOMPARE(Config::getHomeDirectory(), previousHome);
    }
};

ONDRIX_TEST_MAIN(ConfigTest)
#include "tst_config.moc"
