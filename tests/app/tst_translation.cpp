/*
 * Compares the texts of the main window, the screenshot form, a standard button and the launcher's
 * help with literal German strings. The process puts itself under a German locale before the
 * application object exists, because the start-up picks its translations from the system locale.
 * The widget tests then read their texts inside this process. The last test starts the launcher as
 * a child instead, since it needs a start-up in a chosen working folder.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "OndrixApplication.h"
#include "OndrixWindow.h"
#include "gui/ScreenshotWidget.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Titles come in menu bar order with their mnemonic ampersands, so an expected title has to be
// spelled "&Datei", not "Datei".
QStringList menuTitles(QMainWindow& window)
{
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

// Finds the menu by its exact translated title. An unknown title gives an empty list, so a
// mistranslated title shows up as a failed comparison of the entries. Separators are left out and
// the order of the rest is kept.
QStringList menuEntries(QMainWindow& window, const QString& title)
{
    QStringList entries;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() != title)
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (!action->isSeparator())
                entries << action->text();
        }
    }
    return entries;
}

// The launcher is looked for beside the test program, whatever the current working folder is.
QString launcher()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("ondrix");
}

// The launcher's help in a German session, started in the given working folder.
QString germanHelp(const QString& workingFolder)
{
    // A fresh home for each call, deleted on return, so the child's data and config folders start
    // empty and two calls share nothing.
    QTemporaryDir home;
    // The child inherits the whole environment and the inserts below replace single variables.
    // LC_ALL is set as well as LANG because it overrides LANG and the other LC_ variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "de_DE.UTF-8");
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    // The help text is found whichever output channel the launcher writes it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(launcher(), {"--help"});
    // A launcher that does not start, runs longer than 20 seconds or returns an error gives an
    // empty string, which fails the callers' searches for a text.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAll());
}
} // namespace

// The program in a German session: its own translation and Qt's, as the start-up loads them.
class TranslationTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        // If the locale did not take effect the run stops here, as QtTest skips the test functions
        // once initTestCase has failed.
        QCOMPARE(QLocale::system().name(), QString("de_DE"));
    }

    void menusAreGerman()
    {
        OndrixWindow window("");
        QCOMPARE(menuTitles(window), QStringList({"&Datei", "Werkzeuge", "Hilfe"}));
        QCOMPARE(menuEntries(window, "&Datei"),
                 QStringList({"&Neues Projekt", "Projekt ö&ffnen...", "Zuletzt geöffnete Projekte",
                              "Projekt &speichern", "Projekt speichern unter...", "Bilder laden...",
                              "Bilder hinzufügen...", "Verschachteltes Bild laden...", "Beenden"}));
        // The two calculators' commands have no meta-object of their own and translate as QAction.
        QCOMPARE(menuEntries(window, "Werkzeuge"),
                 QStringList({"Verschachteln...", "Simulieren", "Pitch-Test...", "Stereobasis...", "Tiefenschärfe...",
                              "Ansichten aus Stereopaar...", "Ansichten aus Tiefenkarte...", "Einstellungen..."}));
        QCOMPARE(menuEntries(window, "Hilfe"), QStringList({"Benutzerhandbuch", "Lizenzvereinbarung", "Über"}));
    }

    void commandMessageIsGerman()
    {
        OndrixWindow window("");
        QAction* interlace = nullptr;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == "Verschachteln...")
                interlace = action;
        }
        QVERIFY(interlace);
        ModalAnswerer answerer;
        // The answer is queued before the trigger, because the message box is opened and closed
        // while trigger() is still running.
        answerer.press(QMessageBox::Ok);
        interlace->trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Fehler"});
        // An empty project fails several checks at once, and they arrive as one text with a line
        // break after each sentence.
        QCOMPARE(answerer.texts(),
                 QStringList{"Optischer Pitch ist erforderlich.\nHorizontale Druckauflösung ist erforderlich.\n"
                             "Vertikale Druckauflösung ist erforderlich.\nBreite ist erforderlich.\n"
                             "Höhe ist erforderlich.\nKeine Bilder geladen.\n"});
    }

    // The value tables are built before the translator exists; their choice lists still show German.
    void choiceListsAreGerman()
    {
        ScreenshotWidget form;
        QComboBox* types = form.findChild<QComboBox*>("renderingTypeComboBox");
        QVERIFY(types);
        QStringList texts;
        for (int i = 0; i < types->count(); ++i)
            texts << types->itemText(i);
        QCOMPARE(texts, QStringList({"Einzelbild", "Farbanaglyphe", "Graustufen-Anaglyphe"}));

        OndrixWindow window("");
        QComboBox* margins = window.findChild<QComboBox*>("marginsPositionComboBox");
        QVERIFY(margins);
        QCOMPARE(margins->count(), 2);
        QCOMPARE(margins->itemText(0), QString("Innen"));
        QCOMPARE(margins->itemText(1), QString("Außen"));
    }

    // Standard buttons come from Qt's own German translation.
    void qtsOwnTextsAreGerman()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        // Qt may put a mnemonic ampersand into a button's text, so it is removed before the
        // comparison.
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Abbrechen"));
    }

    // A translation in the working folder comes first; without one the program's own is found.
    void workingFolderTranslationComesFirst()
    {
        QTemporaryDir folder;
        // With an empty folder the built-in German text must appear. Without this first run, its
        // absence at the end would prove nothing.
        QVERIFY(germanHelp(folder.path()).contains("Protokoll auf der Konsole ausgeben"));

        QFile source(folder.filePath("ondrix_de.ts"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        // The replacement is plain English on purpose, so it cannot be mistaken for the program's
        // own German text.
        source.write(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de_DE\">\n"
            "<context><name>main</name><message><source>Display log on console</source>"
            "<translation>Log from the working folder</translation></message></context>\n</TS>\n");
        // Closing writes the buffered text to disk before lrelease reads the file.
        source.close();
        QProcess lrelease;
        lrelease.start(ONDRIX_LRELEASE, {"-silent", source.fileName(), "-qm", folder.filePath("ondrix_de_DE.qm")});
        QVERIFY(lrelease.waitForFinished(20000));
        QCOMPARE(lrelease.exitCode(), 0);

        const QString help = germanHelp(folder.path());
        QVERIFY2(help.contains("Log from the working folder"), qPrintable(help));
        QVERIFY(!help.contains("Protokoll auf der Konsole ausgeben"));
    }
};

int main(int argc, char** argv)
{
    // A German session, set before anything asks for the system locale.
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    TestSupport::prepareEnvironment();
    // Declared before the application, so it is destroyed after it and lasts for the whole run.
    TestHome home;
    OndrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSupport::initializeLibrary();
    TranslationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
