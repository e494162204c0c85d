/*
 * Checks how a version text is split into its parts and how the settings file is read, created and
 * refused. The storage tests each use a temporary directory, so they do not touch the user's
 * settings or each other. A test that writes with one settings object ends that object's life
 * before it looks at the result, because the destructor brings pending changes to disk. The test
 * with a FIFO uses settingsChild in a process of its own, since a blocked read would otherwise
 * hang the whole run.
 */
#include "TestSupport.h"

#include "SessionSettings.h"
#include "Version.h"

#include <QFileInfo>

// The version tests work on text alone; the other three exercise SessionSettings on a missing, an
// ordinary and a special file.
class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void versionParts_data();
    void versionParts();
    void missingFileReadsDefaultsAndIsCreatedOnWrite();
    void valuesPersistAcrossInstances();
    void specialFileIsNeitherReadNorWritten();
};

namespace {
// Opens the settings on the file given, reads and writes a value and prints what it read.
int settingsChild(int argc, char** argv)
{
    // The file is the fourth argument, after the program, the child switch and the mode word.
    if (argc < 4)
        return 2;
    QCoreApplication application(argc, argv);
    {
        SessionSettings settings(QString::fromLocal8Bit(argv[3]), nullptr);
        // Read before the write below, so the output shows what the file held at the start, or
        // "fallback" if nothing could be read.
        const QString theme = settings.value("theme", "fallback").toString();
        settings.setValue("theme", "Dark");
        settings.sync();
        // The stream is a temporary and flushes at the end of the statement, so the text is out
        // before the process ends.
        QTextStream(stdout) << theme << "\n";
    }
    return 0;
}
} // namespace

void SettingsTest::versionParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("standard");

    QTest::newRow("plain three parts") << "2.0.4"
                                       << "2"
                                       << "0"
                                       << "4"
                                       << "2.0.4";
    // The suffix is left out of the standard version but stays in the full one, which the test
    // compares with the whole input.
    QTest::newRow("suffix dropped from standard") << "2.0.4-beta1"
                                                  << "2"
                                                  << "0"
                                                  << "4"
                                                  << "2.0.4";
    QTest::newRow("fourth number dropped") << "10.20.30.40"
                                           << "10"
                                           << "20"
                                           << "30"
                                           << "10.20.30";
    // Without a match the three parts are empty, and joining them with two dots gives "..".
    QTest::newRow("one dot does not match") << "2.0"
                                            << ""
                                            << ""
                                            << ""
                                            << "..";
    QTest::newRow("leading letter does not match") << "v2.0.4"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "..";
    // The dots are required but the digits are not: this text matches with two empty parts, so the
    // patch number 7 is kept.
    QTest::newRow("empty groups allowed") << "..7"
                                          << ""
                                          << ""
                                          << "7"
                                          << "..7";
    QTest::newRow("empty text") << ""
                                << ""
                                << ""
                                << ""
                                << "..";
}

void SettingsTest::versionParts()
{
    QFETCH(QString, text);
    const Version version(text);
    QTEST(version.getMajorVersion(), "major");
    QTEST(version.getMinorVersion(), "minor");
    QTEST(version.getPatchVersion(), "patch");
    QTEST(version.getStandardVersion(), "standard");
    // The full version is the input unchanged, even where the text does not match and the parts
    // are empty.
    QCOMPARE(version.getFullVersion(), text);
}

void SettingsTest::missingFileReadsDefaultsAndIsCreatedOnWrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        SessionSettings settings(file, nullptr);
        QCOMPARE(settings.format(), QSettings::IniFormat);
        QVERIFY(!settings.contains("theme"));
        QCOMPARE(settings.value("theme", "dark").toString(), QString("dark"));
        // Asking for values, even with a default, must not create the file.
        QVERIFY(!QFileInfo::exists(file));
        // The new value is written at the latest when the object goes away at the end of this
        // block, which is why the file is checked after it.
        settings.setValue("theme", "light");
    }
    QVERIFY(QFileInfo::exists(file));
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(ini.readAll().contains("theme=light"));
}

void SettingsTest::valuesPersistAcrossInstances()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    // The temporary is destroyed at the end of the statement, so the list is on disk before the
    // reader opens the file.
    SessionSettings(file, nullptr).setValue("recentFiles", QStringList{"/a/b.ondrix", "/c/d.ondrix"});
    SessionSettings reader(file, nullptr);
    QCOMPARE(reader.value("recentFiles").toStringList(), (QStringList{"/a/b.ondrix", "/c/d.ondrix"}));
}

// A FIFO named as the settings file would block the program at its first setting, for ever.
void SettingsTest::specialFileIsNeitherReadNorWritten()
{
    QTemporaryDir dir;
    const QString fifo = TestSupport::makeFifo(dir.filePath("settings.ini"));
    QVERIFY(!fifo.isEmpty());
    auto child = TestSupport::startChild({"settings", fifo});
    // The result is kept and not asserted at once, because a failed check leaves the function and
    // would skip the kill below.
    const bool finished = child->waitForFinished(10000);
    if (!finished) {
        child->kill();
        // Collects the killed process, so that it is not still running when its QProcess object is
        // destroyed.
        child->waitForFinished(5000);
    }
    QVERIFY2(finished, "the settings blocked on the FIFO");
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    // The default came back, so the child read nothing from the FIFO and still ended normally
    // after trying to write.
    QCOMPARE(QString::fromLocal8Bit(child->readAllStandardOutput()).trimmed(), QString("fallback"));
    // Still the FIFO: nothing was written over it.
    const QFileInfo info(fifo);
    QVERIFY(info.exists() && !info.isFile() && !info.isDir());
}

ONDRIX_TEST_MAIN_WITH_CHILD(SettingsTest, settingsChild)
#include "tst_settings.moc"
