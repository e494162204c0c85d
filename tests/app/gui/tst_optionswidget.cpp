/*
 * Drives the options form through its real controls and checks both what it shows and what it
 * writes to the settings file. A typical test puts values in place with store(), builds the form,
 * works a control and reads the key back with stored(); the values have to be stored first because
 * the form reads them while it is built. init() gives every test and data row its own settings
 * file, so a key that was not stored is really missing. Tests with dialogs prepare a ModalAnswerer
 * before the click that opens them.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "gui/OptionsWidget.h"

#include "SessionSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace {
using Values = QMap<QString, QVariant>;

// systemTmpDir is left out because its value depends on the machine; defaultsAreShown adds it. The
// key depthToolMaxParallax belongs to the slider named depthToolParallax, which is why the tables
// below carry key and control name separately.
const Values kDefaults = {
    {"theme", "Light"},
    {"interlacerToKeepHeight", false},
    {"autoLoadInterlacedImage", true},
    {"onlineSamples", 40},
    {"offlineSamples", 20},
    {"framesPerDegree", 2},
    {"denoiserEnabled", true},
    {"depthToolMaxParallax", 5},
};

// Sets the given keys and does not clear the others. The settings object is gone on return, before
// the caller builds the form.
void store(Values const& values)
{
    SessionSettings settings(Config::getSettingsFile());
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
}

// Opens the settings anew on each call, so the answer does not come from the form's own state. A
// missing key gives a null QVariant.
QVariant stored(QString const& key)
{
    SessionSettings settings(Config::getSettingsFile());
    return settings.value(key);
}

// Opens the folder itself in the folder dialog and accepts it: with nothing selected inside, the
// chosen folder is the one shown (no race with the dialog's model selecting a neighbour).
std::function<void(QWidget*)> openFolder(QString const& folder)
{
    // The handler runs later, once the dialog is open, so it keeps its own copy of folder. A
    // failed QVERIFY in here leaves only the handler, not the test function.
    return [folder](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        dialog->setDirectory(folder);
        // accept() is protected in QFileDialog, so it is called by name. Being queued, it runs
        // only after this handler has returned to the event loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

// Looks a child up by type and object name, so renaming a control in the form breaks the tests
// here. The assert catches that in debug builds; without it the caller would get a null pointer.
template <typename T> T* control(OptionsWidget& form, QString const& name)
{
    T* widget = form.findChild<T*>(name);
    Q_ASSERT(widget);
    return widget;
}
} // namespace

class OptionsWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees keys
    // written by an earlier one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        Config::setSettingsFile(m_dir->filePath("settings.ini"));
    }

    void defaultsAreShown()
    {
        Values values = kDefaults;
        values.insert("systemTmpDir", QDir::tempPath());
        store(values);
        OptionsWidget form;
        QCOMPARE(form.size(), QSize(502, 175));
        QCOMPARE(control<QTabWidget>(form, "tabWidget")->currentWidget()->objectName(), QString("generalTab"));
        QCOMPARE(control<QComboBox>(form, "themeComboBox")->currentText(), QString("Light"));
        QCOMPARE(control<QComboBox>(form, "themeComboBox")->count(), 2);
        QCOMPARE(control<QLineEdit>(form, "tmpDirField")->text(), QDir::tempPath());
        QVERIFY(!control<QCheckBox>(form, "interlacerToKeepHeightCheckBox")->isChecked());
        QVERIFY(control<QCheckBox>(form, "autoLoadInterlacedImageCheckBox")->isChecked());
        QVERIFY(control<QCheckBox>(form, "denoiserEnabledCheckBox")->isChecked());
        const QList<QPair<QString, int>> sliders = {
            {"onlineSamples", 40}, {"offlineSamples", 20}, {"framesPerDegree", 2}, {"depthToolParallax", 5}};
        // Slider and label share a stem: onlineSamples leads to onlineSamplesSlider and
        // onlineSamplesValueLabel.
        for (auto const& [name, value] : sliders) {
            QCOMPARE(control<QSlider>(form, name + "Slider")->value(), value);
            QCOMPARE(control<QLabel>(form, name + "ValueLabel")->text(), QString::number(value));
        }
        // Building the form must not have changed a valid value. Comparing as text makes a match
        // independent of whether the settings return a bool, a number or a string.
        for (auto it = values.begin(); it != values.end(); ++it)
            QCOMPARE(stored(it.key()).toString(), it.value().toString());
    }

    // Building the form writes the four slider keys only; a missing check-box key stays missing.
    void buildingWritesOnlyTheSliderKeys()
    {
        store({{"theme", "Dark"}});
        OptionsWidget form;
        QCOMPARE(control<QComboBox>(form, "themeComboBox")->currentText(), QString("Dark"));
        for (const char* key : {"interlacerToKeepHeight", "autoLoadInterlacedImage", "denoiserEnabled", "systemTmpDir"})
            QVERIFY2(stored(key).isNull(), key);
        for (const char* key : {"onlineSamples", "offlineSamples", "framesPerDegree", "depthToolMaxParallax"})
            QVERIFY2(!stored(key).isNull(), key);
    }

    // A stored value outside the range, or not a number, is shown and written as the value
    // the program's readers use, from the same ranges.
    void integerSettingsAreBounded_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("samples on screen 200") << "onlineSamples"
                                               << "onlineSamples" << QVariant(200) << 100;
        // Cut to 16 bits, 65536 would be 0 and end at the minimum 5. The whole number has to be
        // held against the range, which gives the maximum 100.
        QTest::newRow("samples on screen 65536") << "onlineSamples"
                                                 << "onlineSamples" << QVariant(65536) << 100;
        QTest::newRow("samples on screen 0") << "onlineSamples"
                                             << "onlineSamples" << QVariant(0) << 5;
        // A slider that already stands at 5 sends no valueChanged when it is set to 5. Label and
        // key still have to be right, so they cannot depend on that signal alone.
        QTest::newRow("samples on screen 5 (the slider's start)") << "onlineSamples"
                                                                  << "onlineSamples" << QVariant(5) << 5;
        // Missing or unreadable is not the same as too small: these two rows give the default 40,
        // while a stored 0 gives the minimum 5.
        QTest::newRow("samples on screen missing") << "onlineSamples"
                                                   << "onlineSamples" << QVariant() << 40;
        QTest::newRow("samples on screen not a number") << "onlineSamples"
                                                        << "onlineSamples" << QVariant("many") << 40;
        QTest::newRow("samples on file -3") << "offlineSamples"
                                            << "offlineSamples" << QVariant(-3) << 5;
        QTest::newRow("samples on file 70") << "offlineSamples"
                                            << "offlineSamples" << QVariant(70) << 70;
        QTest::newRow("frames per degree 300") << "framesPerDegree"
                                               << "framesPerDegree" << QVariant(300) << 4;
        // 2 is both the default and 1.5 rounded up; what the row rules out is a value cut down to
        // 1.
        QTest::newRow("frames per degree 1.5") << "framesPerDegree"
                                               << "framesPerDegree" << QVariant("1.5") << 2;
        // 65541 is 65536 + 5, so cut to 16 bits it would pass for a valid 5 instead of giving the
        // maximum 20.
        QTest::newRow("depth tool 65541") << "depthToolMaxParallax"
                                          << "depthToolParallax" << QVariant(65541) << 20;
        QTest::newRow("depth tool 10 (the slider's start)") << "depthToolMaxParallax"
                                                            << "depthToolParallax" << QVariant(10) << 10;
        QTest::newRow("depth tool missing") << "depthToolMaxParallax"
                                            << "depthToolParallax" << QVariant() << 5;
    }

    void integerSettingsAreBounded()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(int, shown);
        // An invalid QVariant stands for a missing key: nothing is stored, and the form finds the
        // settings without it.
        if (value.isValid())
            store({{key, value}});
        OptionsWidget form;
        QCOMPARE(control<QSlider>(form, name + "Slider")->value(), shown);
        QCOMPARE(control<QLabel>(form, name + "ValueLabel")->text(), QString::number(shown));
        // The corrected number is in the settings as soon as the form is built, without any move
        // of the slider: a stored 200 has become 100.
        QCOMPARE(stored(key).toString(), QString::number(shown));
    }

    // These limits are also the ones integerSettingsAreBounded_data expects out-of-range values to
    // end at, so the two tables have to change together.
    void slidersWriteEveryStep_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("samples on screen") << "onlineSamples"
                                           << "onlineSamples" << 5 << 100;
        QTest::newRow("samples on file") << "offlineSamples"
                                         << "offlineSamples" << 5 << 100;
        QTest::newRow("frames per degree") << "framesPerDegree"
                                           << "framesPerDegree" << 1 << 4;
        QTest::newRow("depth tool parallax") << "depthToolMaxParallax"
                                             << "depthToolParallax" << 5 << 20;
    }

    void slidersWriteEveryStep()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        store(kDefaults);
        OptionsWidget form;
        auto* slider = control<QSlider>(form, name + "Slider");
        QCOMPARE(slider->minimum(), minimum);
        QCOMPARE(slider->maximum(), maximum);
        slider->setValue(minimum);
        // Every step has to reach the settings and the label at once, while the form is still
        // open. For the depth tool the stored 5 is already the minimum, so its first real change
        // is to 6.
        for (int value = minimum; value <= maximum; ++value) {
            slider->setValue(value);
            QCOMPARE(stored(key).toInt(), value);
            QCOMPARE(control<QLabel>(form, name + "ValueLabel")->text(), QString::number(value));
        }
    }

    void checkBoxesWriteAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::newRow("interlacer keeps height") << "interlacerToKeepHeight"
                                                 << "interlacerToKeepHeightCheckBox";
        QTest::newRow("auto-load") << "autoLoadInterlacedImage"
                                   << "autoLoadInterlacedImageCheckBox";
        QTest::newRow("denoiser") << "denoiserEnabled"
                                  << "denoiserEnabledCheckBox";
    }

    void checkBoxesWriteAtOnce()
    {
        QFETCH(QString, key);
        QFETCH(QString, box);
        store(kDefaults);
        OptionsWidget form;
        auto* check = control<QCheckBox>(form, box);
        // The start state differs by row: interlacerToKeepHeight is off in kDefaults, the other
        // two are on. Two clicks therefore cover both directions for each box.
        const bool before = check->isChecked();
        QCOMPARE(stored(key).toBool(), before);
        check->click();
        QCOMPARE(stored(key).toBool(), !before);
        check->click();
        QCOMPARE(stored(key).toBool(), before);
    }

    void themeWritesItsWord_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("shown");
        QTest::newRow("Light") << "Light" << 0;
        QTest::newRow("Dark") << "Dark" << 1;
        // Index -1 means that the combo box has no current entry. The next row shows that the
        // match is case sensitive.
        QTest::newRow("unknown shows no entry") << "Blue" << -1;
        QTest::newRow("another letter case shows no entry") << "dark" << -1;
    }

    void themeWritesItsWord()
    {
        QFETCH(QString, before);
        QFETCH(int, shown);
        store({{"theme", before}});
        OptionsWidget form;
        auto* combo = control<QComboBox>(form, "themeComboBox");
        QCOMPARE(combo->currentIndex(), shown);
        // Building the form must not replace a word it does not know: "Blue" stays stored until an
        // entry is picked.
        QCOMPARE(stored("theme").toString(), before);
        // Picks an entry other than the shown one so that the index really changes: Light goes
        // from 0 to 1, Dark from 1 to 0, an unknown word from -1 to 1. The second pick then takes
        // the remaining entry.
        combo->setCurrentIndex(shown == 1 ? 0 : 1);
        QCOMPARE(stored("theme").toString(), QString(shown == 1 ? "Light" : "Dark"));
        combo->setCurrentIndex(shown == 1 ? 1 : 0);
        QCOMPARE(stored("theme").toString(), QString(shown == 1 ? "Dark" : "Light"));
    }

    void tmpDirChosen()
    {
        const QString folder = m_dir->filePath("scratch");
        QVERIFY(QDir().mkpath(folder));
        // The old folder differs from the one to be chosen, so the change is visible. lastOpenDir
        // gets a marker value to show that choosing a temporary folder does not overwrite it.
        store({{"systemTmpDir", QDir::tempPath()}, {"lastOpenDir", "/nowhere"}});
        OptionsWidget form;
        form.show();
        ModalAnswerer answerer;
        // Has to be in place before the click, since nobody else answers the dialog.
        answerer.handle(openFolder(folder));
        control<QPushButton>(form, "tmpDirButton")->click();
        QTRY_VERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Select temp directory"});
        QCOMPARE(control<QLineEdit>(form, "tmpDirField")->text(), folder);
        QCOMPARE(stored("systemTmpDir").toString(), folder);
        QCOMPARE(stored("lastOpenDir").toString(), QString("/nowhere"));
        // The probe leaves nothing behind.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // A cancelled dialog yields no folder, so neither the field nor the stored key may change, and
    // above all neither may become empty.
    void tmpDirCancelled()
    {
        store({{"systemTmpDir", QDir::tempPath()}});
        OptionsWidget form;
        form.show();
        ModalAnswerer answerer;
        answerer.cancelDialog();
        control<QPushButton>(form, "tmpDirButton")->click();
        QTRY_VERIFY(answerer.finished());
        QCOMPARE(control<QLineEdit>(form, "tmpDirField")->text(), QDir::tempPath());
        QCOMPARE(stored("systemTmpDir").toString(), QDir::tempPath());
    }

    // A folder in which no temporary folder can be made would make every later start fail: the form
    // refuses it with a message and keeps the working one.
    void tmpDirWhereNothingCanBeMadeIsRefused()
    {
        // A read-only folder; root ignores the permissions, so it is made immutable as well.
        const QString folder = m_dir->filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        // Without write permission no entry can be made in the folder; read and execute stay so
        // that the dialog can still show it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool immutable = false;
        // A folder that is still usable means the permissions had no effect. Only exit code 0
        // counts, so immutable stays false when chattr is absent or the file system refuses the
        // flag.
        if (OptionsWidget::canHoldTemporaryFolder(folder))
            immutable = QProcess::execute("chattr", {"+i", folder}) == 0;
        // Set up before the skip and the checks, which may return early; a folder left locked
        // could get in the way of removing m_dir. The immutable flag goes first because
        // permissions cannot be changed while it is set.
        auto restore = qScopeGuard([&] {
            if (immutable)
                QProcess::execute("chattr", {"-i", folder});
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (OptionsWidget::canHoldTemporaryFolder(folder))
            QSKIP("no folder can be made read-only here");

        store({{"systemTmpDir", QDir::tempPath()}});
        OptionsWidget form;
        form.show();
        ModalAnswerer answerer;
        // Two dialogs follow each other: the folder dialog, then the message box with the refusal.
        answerer.handle(openFolder(folder)).press(QMessageBox::Ok);
        control<QPushButton>(form, "tmpDirButton")->click();
        // The failure text tells which answers were still pending and which dialogs came
        // unexpectedly, as a bare timeout would not show where the sequence stopped.
        QTRY_VERIFY2(answerer.finished(), qPrintable(QString("pending %1, unexpected %2, titles %3")
                                                         .arg(answerer.pending())
                                                         .arg(answerer.unexpected().join(" / "))
                                                         .arg(answerer.titles().join(" / "))));
        QCOMPARE(answerer.texts().size(), 1);
        QCOMPARE(answerer.texts().first(),
                 QString("No temporary folder can be made in\n%1\nPlease choose another folder.").arg(folder));
        QCOMPARE(control<QLineEdit>(form, "tmpDirField")->text(), QDir::tempPath());
        QCOMPARE(stored("systemTmpDir").toString(), QDir::tempPath());
    }

    void canHoldTemporaryFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("a writable folder") << "folder" << true;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a missing folder") << "missing" << false;
        QTest::newRow("empty") << "" << false;
        // /proc exists and is a folder, but not even root can make a folder in it, so a check for
        // existence alone would give the wrong answer.
        QTest::newRow("a folder of the proc file system") << "/proc" << false;
    }

    void canHoldTemporaryFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        // Folder and file are made for every row, while nothing creates "missing".
        QVERIFY(QDir().mkpath(m_dir->filePath("folder")));
        QFile file(m_dir->filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An empty name has to stay empty: joined to m_dir it would name the test's own folder,
        // which is writable. Absolute names are passed on unchanged too, while "file" becomes a
        // path inside m_dir.
        const QString path = name.isEmpty() || name.startsWith('/') ? name : m_dir->filePath(name);
        QCOMPARE(OptionsWidget::canHoldTemporaryFolder(path), usable);
    }

private:
    // Replaced by init(), which also deletes the previous folder with its settings file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

ONDRIX_TEST_MAIN(OptionsWidgetTest)
#include "tst_optionswidget.moc"
