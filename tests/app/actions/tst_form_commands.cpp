/*
 * Triggers five dialog-opening commands and checks their texts, their icons and what each modal
 * dialog shows. A short string key from the data rows goes to make(), which builds the action; a
 * handler is then queued on a ModalAnswerer, and only after that is the action triggered, because
 * the handler has to be waiting when the dialog appears. The handler copies what it sees into a
 * Seen, closes the dialog, and the test compares the copy afterwards. The icon theme and settings
 * file set up in initTestCase() are shared by the tests and live in one temporary directory.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "SessionSettings.h"
#include "actions/AboutAction.h"
#include "actions/DepthOfFieldAction.h"
#include "actions/LicenseAction.h"
#include "actions/OptionsAction.h"
#include "actions/StereoBaseAction.h"
#include "data/DepthOfFieldData.h"
#include "data/StereoBaseData.h"
#include "gui/AboutWidget.h"
#include "gui/DepthOfFieldCalculatorWidget.h"
#include "gui/OptionsWidget.h"
#include "gui/StereoBaseCalculatorWidget.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {
// What a command's dialog showed when it opened.
struct Seen
{
    QString title;
    QString icon;
    QString form;
    // Object name of the current tab page; stays empty when the form has no widget named
    // tabWidget.
    QString tab;
    // One "objectName=text" entry per line edit, sorted.
    QStringList fields;
    bool modal = false;
    // QPointer turns null when the widget is destroyed, so a test can ask whether the dialog is
    // gone without touching freed memory.
    QPointer<QWidget> dialog;
    QPointer<QWidget> content;
};

// Answers the next dialog by closing it after noting what it shows.
ModalAnswerer& look(ModalAnswerer& answerer, Seen& seen)
{
    // The lambda keeps a reference to seen, so the caller's Seen must still exist when the dialog
    // opens, which is later than this call.
    return answerer.handle([&seen](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        QVERIFY(dialog);
        seen.title = dialog->windowTitle();
        seen.icon = dialog->windowIcon().name();
        seen.modal = dialog->isModal();
        seen.dialog = dialog;
        // Only direct children are searched, so the class name recorded is that of the form itself
        // and not of some widget nested inside it.
        if (auto* form = dialog->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            seen.form = form->metaObject()->className();
            seen.content = form;
        }
        if (auto* tabs = dialog->findChild<QTabWidget*>("tabWidget"))
            seen.tab = tabs->currentWidget()->objectName();
        for (auto* edit : dialog->findChildren<QLineEdit*>())
            seen.fields << edit->objectName() + "=" + edit->text();
        seen.fields.sort();
        // Rejecting ends the modal dialog, which lets the trigger() call that opened it return to
        // the test.
        dialog->reject();
    });
}
} // namespace

class FormCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A tiny icon theme, so that the names asked for can be read back.
        const QString themeDir = m_dir.filePath("icons/commands-test/scalable");
        // QFile creates files but not folders, so the whole path has to exist before the index and
        // the icons are written.
        QVERIFY(QDir().mkpath(themeDir));
        QFile index(m_dir.filePath("icons/commands-test/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=commands-test\nDirectories=scalable\n\n[scalable]\nSize=48\nType=Scalable\n");
        // Closing flushes the index to disk before the icon loader can read it.
        index.close();
        // The file name without .svg is the name an icon is looked up by, so a command or dialog
        // that uses another icon needs its name added here.
        for (const char* name :
             {"help-about", "system-licence", "preferences-system", "depth-of-field", "stereo-base"}) {
            QFile icon(themeDir + "/" + name + ".svg");
            QVERIFY(icon.open(QIODevice::WriteOnly));
            icon.write("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><rect width='48' "
                       "height='48'/></svg>");
        }
        // Replacing the search paths points lookups at the temporary folder, so results don't hang
        // on the themes installed on the machine.
        QIcon::setThemeSearchPaths({m_dir.filePath("icons")});
        QIcon::setThemeName("commands-test");
        // Keeps the settings used by these tests in the temporary directory, away from a user's
        // own file.
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
    }

    // Qt Test pairs this slot with commandTexts() by the _data suffix. Column names and types must
    // match the QFETCH lines there.
    void commandTexts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("statusTip");
        QTest::newRow("About") << "about"
                               << "About"
                               << "help-about"
                               << "Open product information dialog";
        QTest::newRow("Licence") << "licence"
                                 << "Licence Agreement"
                                 << "system-licence"
                                 << "Open Product Licence Agreement dialog";
        QTest::newRow("Options") << "options"
                                 << "Options..."
                                 << "preferences-system"
                                 << "Open options dialog";
        QTest::newRow("Depth of field") << "dof"
                                        << "Depth of field..."
                                        << "depth-of-field"
                                        << "Open Depth of Field dialog";
        QTest::newRow("Stereo base") << "sb"
                                     << "Stereo base..."
                                     << "stereo-base"
                                     << "Open Stereo Base calculator";
    }

    void commandTexts()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, statusTip);
        // make() returns an action without a parent, so the unique_ptr is its sole owner.
        std::unique_ptr<QAction> action(make(command));
        QCOMPARE(action->text(), text);
        QCOMPARE(action->icon().name(), icon);
        QCOMPARE(action->statusTip(), statusTip);
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled());
        // The calculators' commands translate in the context QAction; the others in their own.
        const QString context = action->metaObject()->className();
        // Compares two booleans, so it checks both directions. className() gives "QAction" for a
        // subclass that doesn't declare Q_OBJECT: for "dof" both sides are true, for "about" both
        // are false. Adding Q_OBJECT to a calculator action would change its class name and fail
        // its row.
        QCOMPARE(context == "QAction", command == "dof" || command == "sb");
    }

    // The icon here is the dialog's window icon, which can differ from the command's: the licence
    // command carries "system-licence" but its dialog shows "help-about", since it shares the
    // About form.
    void dialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tab");
        QTest::newRow("About opens the About tab") << "about"
                                                   << "Ondrix"
                                                   << "help-about"
                                                   << "AboutWidget"
                                                   << "creditsTab";
        QTest::newRow("Licence opens the same form on the Licence tab") << "licence"
                                                                        << "Ondrix"
                                                                        << "help-about"
                                                                        << "AboutWidget"
                                                                        << "licenceTab";
        QTest::newRow("Options") << "options"
                                 << "Options"
                                 << "preferences-system"
                                 << "OptionsWidget"
                                 << "generalTab";
        QTest::newRow("Depth of field") << "dof"
                                        << "Lenticular Depth of Field"
                                        << "depth-of-field"
                                        << "DepthOfFieldCalculatorWidget"
                                        << "";
        QTest::newRow("Stereo base") << "sb"
                                     << "Stereo Base"
                                     << "stereo-base"
                                     << "StereoBaseCalculatorWidget"
                                     << "";
    }

    void dialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(QString, form);
        QFETCH(QString, tab);
        std::unique_ptr<QAction> action(make(command));
        ModalAnswerer answerer;
        Seen seen;
        look(answerer, seen);
        // Runs the dialog to its end: the queued handler fills seen and closes it, so the
        // comparisons below read a finished record.
        action->trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.form, form);
        QCOMPARE(seen.tab, tab);
        QVERIFY(seen.modal);
        // The dialog and its form are gone once closed.
        QTRY_VERIFY(seen.dialog.isNull());
        QVERIFY(seen.content.isNull());
    }

    // Without a record the calculators open nothing.
    void calculatorsWithoutRecordOpenNothing()
    {
        // No handler is queued and neither action receives setModel(), so an empty list of titles
        // shows that no dialog came up.
        ModalAnswerer answerer;
        DepthOfFieldAction dof(nullptr);
        StereoBaseAction sb(nullptr);
        dof.trigger();
        sb.trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList());
    }

    // Each opening shows the project's record, not a copy: values typed the first time are there
    // the second time.
    void calculatorsShowTheProjectsRecord()
    {
        // The test keeps its own shared pointer to each record, so it can read the values back
        // after the dialogs have closed.
        auto dofRecord = std::make_shared<DepthOfFieldData>();
        auto sbRecord = std::make_shared<StereoBaseData>();
        DepthOfFieldAction dof(nullptr);
        StereoBaseAction sb(nullptr);
        dof.setModel(dofRecord);
        sb.setModel(sbRecord);

        ModalAnswerer first;
        // Handlers answer dialogs in the order they were queued: depth of field first, stereo base
        // second. The trigger() calls below must keep the same order, or a handler would look for
        // a field its dialog doesn't have.
        first.handle([](QWidget* widget) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            auto* pitch = dialog->findChild<QLineEdit*>("opticalPitchField");
            pitch->setText("60");
            // setText() doesn't emit editingFinished, so the signal is sent by hand to imitate a
            // user leaving the field.
            emit pitch->editingFinished();
            // The dialog is rejected, yet the record is expected to hold "60" below: an edit takes
            // effect when the field is finished, and closing doesn't roll it back.
            dialog->reject();
        });
        first.handle([](QWidget* widget) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            auto* distance = dialog->findChild<QLineEdit*>("targetDistanceField");
            distance->setText("100");
            emit distance->editingFinished();
            dialog->reject();
        });
        dof.trigger();
        sb.trigger();
        QVERIFY(first.finished());
        QCOMPARE(dofRecord->opticalPitch(), QString("60"));
        QCOMPARE(sbRecord->targetDistance(), QString("100"));

        // The second round types nothing, so "opticalPitchField=60" can only come from the record
        // filled in the first.
        ModalAnswerer second;
        Seen dofSeen, sbSeen;
        look(second, dofSeen);
        look(second, sbSeen);
        dof.trigger();
        sb.trigger();
        QVERIFY(second.finished());
        QVERIFY2(dofSeen.fields.contains("opticalPitchField=60"), qPrintable(dofSeen.fields.join(" ")));
        QVERIFY2(sbSeen.fields.contains("targetDistanceField=100"), qPrintable(sbSeen.fields.join(" ")));
    }

    // The Options command itself writes nothing; what is in the file comes from the form.
    void optionsCommandWritesNothingOfItsOwn()
    {
        {
            // Clearing first removes keys left by other tests, so the exact key list can be
            // compared at the end. The block ends this object's life before the command runs.
            SessionSettings settings(Config::getSettingsFile());
            settings.clear();
            settings.setValue("onlineSamples", 40);
            settings.setValue("offlineSamples", 20);
            settings.setValue("framesPerDegree", 2);
            settings.setValue("depthToolMaxParallax", 5);
        }
        OptionsAction options(nullptr);
        ModalAnswerer answerer;
        answerer.reject();
        options.trigger();
        QVERIFY(answerer.finished());
        SessionSettings settings(Config::getSettingsFile());
        QStringList keys = settings.allKeys();
        // Sorted to match the alphabetical list below. Only key names are compared, not their
        // values.
        keys.sort();
        QCOMPARE(keys, (QStringList{"depthToolMaxParallax", "framesPerDegree", "offlineSamples", "onlineSamples"}));
    }

private:
    // The caller owns the result. Keys not matched by an if fall through to the stereo base
    // action, which is how "sb" is reached.
    QAction* make(QString const& command)
    {
        if (command == "about")
            return new AboutAction(nullptr);
        if (command == "licence")
            return new LicenseAction(nullptr);
        if (command == "options")
            return new OptionsAction(nullptr);
        if (command == "dof") {
            auto* action = new DepthOfFieldAction(nullptr);
            // The calculators open nothing without a record, so each gets a fresh one here.
            action->setModel(std::make_shared<DepthOfFieldData>());
            return action;
        }
        auto* action = new StereoBaseAction(nullptr);
        action->setModel(std::make_shared<StereoBaseData>());
        return action;
    }

    // Deleted with its contents when the test object is destroyed, so the theme and settings last
    // as long as the tests.
    QTemporaryDir m_dir;
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
ONDRIX_TEST_MAIN(FormCommandsTest)
#include "tst_form_commands.moc"
