/*
 * Runs the load and add image commands through a file dialog operated by code, then checks the
 * resulting file sequence and the project's saved flag. Each test gives the action a print through
 * setModel(), queues an answer on a ModalAnswerer and only then triggers the action.
 * pickWithReverseClicks() builds the answer that chooses files, and namesOf() reduces the sequence
 * to names for comparison. The pictures come from initTestCase() and sit in one temporary
 * directory.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "actions/AddImagesAction.h"
#include "actions/LoadImagesAction.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/ProjectData.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {
// Keeps sequence order and duplicates, both of which the tests compare.
QStringList namesOf(const FilesData& files)
{
    QStringList names;
    for (const auto& entry : files)
        names << entry->fileName();
    return names;
}

// Clicks the reverse-order box `clicks` times, then picks the files and accepts.
std::function<void(QWidget*)> pickWithReverseClicks(const QStringList& paths, int clicks)
{
    // Captures by value, because the handler runs after this function has returned. The list must
    // not be empty, since its first path supplies the directory for all the names.
    return [paths, clicks](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        // The check box and the line edit below are found as child widgets, which works with Qt's
        // own file dialog and not with a native one.
        auto* box = dialog->findChild<QCheckBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Load in reverse order"));
        // The box must start unchecked for the click count to mean anything: one click turns
        // reversing on, two turn it off again.
        QVERIFY(!box->isChecked());
        for (int i = 0; i < clicks; ++i)
            box->click();
        // Quoting lets one line edit carry several files: a.png and b.jpg become "a.png" "b.jpg".
        QStringList quoted;
        for (const QString& path : paths)
            quoted << '"' + QFileInfo(path).fileName() + '"';
        dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(quoted.join(' '));
        // Accepting waits for the next turn of the event loop, so this handler returns first. The
        // cast is needed because accept() is protected in QFileDialog but public in QDialog; the
        // call is virtual, so the file dialog's version still runs.
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
    };
}
} // namespace

class ImageCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Parent of the actions. As a QWidget member it needs a QApplication to exist before the test
    // object is constructed.
    QWidget m_window;

    QString picture(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        // x.tiff is really written too, so the row that expects it to be refused can't pass merely
        // because the file is missing.
        for (const char* name : {"a.png", "b.jpg", "c.png", "old.png", "x.tiff"})
            QVERIFY(!TestSupport::writeUniformPicture(picture(name), 4, 4, qRgb(10, 20, 30)).isEmpty());
    }

    void commandTexts()
    {
        LoadImagesAction load(&m_window);
        AddImagesAction add(&m_window);
        QCOMPARE(load.text(), QString("Load images..."));
        QCOMPARE(load.statusTip(), QString("Load images to be interlaced"));
        QCOMPARE(add.text(), QString("Add images..."));
        QCOMPARE(add.statusTip(), QString("Add images to the existing sequence"));
        QVERIFY(load.isEnabled() && add.isEnabled());
    }

    // The replace column selects the command: true builds LoadImagesAction, false AddImagesAction.
    void chosenPicturesReachTheSequence_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("reverseClicks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("load replaces the sequence")
            << true << QStringList{"old.png"} << QStringList{"a.png", "b.jpg", "c.png"} << 0
            << QStringList{"a.png", "b.jpg", "c.png"};
        QTest::newRow("add appends to the sequence") << false << QStringList{"old.png"} << QStringList{"a.png", "b.jpg"}
                                                     << 0 << QStringList{"old.png", "a.png", "b.jpg"};
        QTest::newRow("reverse order checked") << true << QStringList{} << QStringList{"a.png", "b.jpg", "c.png"} << 1
                                               << QStringList{"c.png", "b.jpg", "a.png"};
        QTest::newRow("reverse order checked and unchecked again")
            << true << QStringList{} << QStringList{"a.png", "b.jpg", "c.png"} << 2
            << QStringList{"a.png", "b.jpg", "c.png"};
        QTest::newRow("a picture already there is added again")
            << false << QStringList{"a.png"} << QStringList{"a.png"} << 0 << QStringList{"a.png", "a.png"};
        QTest::newRow("nothing passing the filter keeps the old sequence")
            << true << QStringList{"old.png"} << QStringList{"x.tiff"} << 0 << QStringList{"old.png"};
    }

    void chosenPicturesReachTheSequence()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, chosen);
        QFETCH(int, reverseClicks);
        QFETCH(QStringList, expected);

        ProjectData project;
        // Fetched before the command runs and read again afterwards, so the command has to change
        // this same list in place.
        const auto files = project.print()->image()->files();
        for (const QString& name : existing) {
            auto entry = std::make_shared<FileData>();
            entry->setFilePath(picture(name));
            entry->setFileName(name);
            files->append(entry);
        }
        // Set after the existing entries are appended, so that a cleared flag below can be put
        // down to the command.
        project.setSaved(true);
        QStringList paths;
        for (const QString& name : chosen)
            paths << picture(name);

        std::unique_ptr<AbstractImagesAction> action;
        if (replace)
            action = std::make_unique<LoadImagesAction>(&m_window);
        else
            action = std::make_unique<AddImagesAction>(&m_window);
        action->setModel(project.print());
        ModalAnswerer answerer;
        answerer.handle(pickWithReverseClicks(paths, reverseClicks));
        action->trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(namesOf(*files), expected);
        for (const auto& entry : *files) {
            QCOMPARE(entry->filePath(), picture(entry->fileName()));
            QVERIFY(entry->isEnabled());
        }
        // Applies to the duplicate row: the same picture added twice gives two entries with
        // separate ids.
        if (files->size() == 2 && expected == QStringList({"a.png", "a.png"}))
            QVERIFY(files->item(0)->id() != files->item(1)->id());
        // The project stays saved exactly when the sequence is unchanged. With x.tiff chosen,
        // expected and existing are both old.png, so the flag must remain true; in the other rows
        // they differ and it must be false.
        QCOMPARE(project.saved(), expected == existing);
    }

    void printReplacedDuringTheFileDialogGetsNothing()
    {
        ProjectData asked;
        ProjectData loaded;
        LoadImagesAction action(&m_window);
        action.setModel(asked.print());
        ModalAnswerer answerer;
        const auto pick = pickWithReverseClicks({picture("a.png")}, 0);
        answerer.handle([&](QWidget* dialog) {
            // Swaps the model while the dialog is open and before a file is picked. The picture
            // must still go to the print that was set when the command was triggered.
            action.setModel(loaded.print());
            pick(dialog);
        });
        action.trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(namesOf(*asked.print()->image()->files()), QStringList{"a.png"});
        QCOMPARE(namesOf(*loaded.print()->image()->files()), QStringList());
    }

    void cancelKeepsTheSequence()
    {
        ProjectData project;
        auto entry = std::make_shared<FileData>();
        entry->setFileName("old.png");
        project.print()->image()->files()->append(entry);
        project.setSaved(true);
        LoadImagesAction action(&m_window);
        action.setModel(project.print());

        ModalAnswerer answerer;
        // Cancelling must leave both the entry and the saved flag as they were.
        answerer.cancelDialog();
        action.trigger();

        QVERIFY(answerer.finished());
        QCOMPARE(namesOf(*project.print()->image()->files()), QStringList{"old.png"});
        QVERIFY(project.saved());
    }

    void withoutPrintNoDialogOpens()
    {
        LoadImagesAction load(&m_window);
        AddImagesAction add(&m_window);
        // Neither action has a print and no answer is queued, so a dialog that opened would be
        // reported as unexpected.
        ModalAnswerer answerer;
        load.trigger();
        add.trigger();
        QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected().join(", ")));
    }
};

ONDRIX_TEST_MAIN(ImageCommandsTest)
#include "tst_image_commands.moc"
