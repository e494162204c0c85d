/*
 * Drives the commands that make views from a stereo pair or a depth map as a user would: it fills
 * the form, presses buttons and then looks at the project's sequence and the output folder. A
 * ModalAnswerer has to be prepared before action.trigger(), because that call returns only once
 * the form has closed. The job goes on behind a progress window with the same title, so tests wait
 * for that window to go before they check the results. The source pictures are written once, while
 * each project and output folder is made afresh.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "actions/ViewsAction.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "gui/ViewsWidget.h"

#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// The tests find the progress window by its title, so these two must match the titles the commands
// use.
const QString PAIR_TITLE = QStringLiteral("Views from Stereo Pair");
const QString DEPTH_TITLE = QStringLiteral("Views from Depth Map");

void addPicture(ProjectData& project, const QString& path)
{
    auto entry = std::make_shared<FileData>();
    entry->setFilePath(path);
    entry->setFileName(QFileInfo(path).fileName());
    project.print()->image()->files()->append(entry);
}

// Keeps the order of the files, so comparing two lists also checks where new views were put.
QStringList sequence(ProjectData const& project)
{
    QStringList paths;
    for (const auto& entry : *project.print()->image()->files())
        paths << entry->filePath();
    return paths;
}

// Fills the form in the modal dialog with the given fields and presses Generate from the event loop, so that the
// answerer meets the boxes Generate opens.
std::function<void(QWidget*)> fillForm(QMap<QString, QString> const& fields, bool append)
{
    // The fields are captured by value, as the handler runs after fillForm has returned and the
    // caller's map may be gone.
    return [fields, append](QWidget* modal) {
        auto* form = modal->findChild<ViewsWidget*>();
        QVERIFY(form);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The keys are object names of the form's fields, so a renamed field fails here and is
            // named in the message.
            auto* field = form->findChild<QLineEdit*>(it.key());
            QVERIFY2(field, qPrintable(it.key()));
            field->setText(it.value());
        }
        form->findChild<QRadioButton*>(append ? "appendRadioButton" : "replaceRadioButton")->setChecked(true);
        QPushButton* generate = form->findChild<QPushButton*>("generateButton");
        // The button is the timer's context: if it is destroyed first, the click is dropped.
        QTimer::singleShot(0, generate, [generate] { generate->click(); });
    };
}
} // namespace

class ViewsCommandTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_window;
    QString m_left;
    QString m_right;
    QString m_depth;
    QStringList m_sequence;

    std::shared_ptr<ProjectData> savedProject()
    {
        auto project = std::make_shared<ProjectData>();
        for (const QString& path : m_sequence)
            addPicture(*project, path);
        // Set last, after the pictures are added, so that a later change to the sequence shows as
        // saved() turning false.
        project->setSaved(true);
        return project;
    }

    QString freshFolder()
    {
        // The counter goes on across tests, so no folder is handed out twice and each file count
        // sees only the files of its own test.
        static int next = 0;
        const QString path = m_dir.filePath(QStringLiteral("views%1").arg(next++));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        m_left = m_dir.filePath("street-left.png");
        m_right = m_dir.filePath("street-right.png");
        QVERIFY(TestSupport::writeStereoPair(m_left, m_right, 96, 64));
        m_depth = TestSupport::writeGradientPicture(m_dir.filePath("street-depth.png"), 96, 64, 0);
        // These two pictures are in the sequence before a command runs; without them appending and
        // replacing would look the same.
        for (int i = 0; i < 2; ++i)
            m_sequence << TestSupport::writeGradientPicture(m_dir.filePath(QString("old%1.png").arg(i)), 96, 64, i);
        // An empty path stands for a picture that was not written. Failing here makes Qt Test skip
        // the tests, which could not work without their input.
        QVERIFY(!m_depth.isEmpty() && !m_sequence.contains(QString()));
    }

    void cleanup()
    {
        // Runs after every test, failed ones too. A window still open would be found by title in
        // the next test and taken for its own.
        QTRY_VERIFY(!TestSupport::visibleTopLevel(PAIR_TITLE));
        QTRY_VERIFY(!TestSupport::visibleTopLevel(DEPTH_TITLE));
    }

    void commandTexts()
    {
        ViewsAction pair(ViewsJob::Source::STEREO_PAIR, &m_window);
        ViewsAction depth(ViewsJob::Source::DEPTH_MAP, &m_window);
        QCOMPARE(pair.text(), QString("Views from Stereo Pair..."));
        QCOMPARE(depth.text(), QString("Views from Depth Map..."));
    }

    void selectedPairIsOffered_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // These files need not exist, since the form is only read and then cancelled.
        QTest::newRow("two selected") << QStringList{"/a/one.png", "/b/two.png"} << "/a/one.png"
                                      << "/b/two.png";
        // Only a selection of exactly two fills the form, the first as left and the second as
        // right. With one or three both fields stay empty.
        QTest::newRow("one selected") << QStringList{"/a/one.png"} << ""
                                      << "";
        QTest::newRow("three selected") << QStringList{"/a/one.png", "/b/two.png", "/c/three.png"} << ""
                                        << "";
    }

    void selectedPairIsOffered()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, left);
        QFETCH(QString, right);
        ViewsAction action(ViewsJob::Source::STEREO_PAIR, &m_window);
        auto project = savedProject();
        action.setModel(project);
        action.setSelection([selection] { return selection; });
        QString shownLeft;
        QString shownRight;
        {
            ModalAnswerer answerer;
            answerer.handle([&](QWidget* modal) {
                // The texts are copied out while the form is open, as its fields may be gone once
                // trigger() returns.
                shownLeft = modal->findChild<QLineEdit*>("leftField")->text();
                shownRight = modal->findChild<QLineEdit*>("rightField")->text();
                // Cancelling lets trigger() return. The checks below then show that a cancelled
                // form changes neither the sequence nor the saved flag.
                static_cast<QDialog*>(modal)->reject();
            });
            action.trigger();
            QVERIFY(answerer.finished());
        }
        // The form shows paths with the platform's separators, so on Windows /a/one.png appears
        // with backslashes. An empty path stays empty.
        QCOMPARE(shownLeft, QDir::toNativeSeparators(left));
        QCOMPARE(shownRight, QDir::toNativeSeparators(right));
        QCOMPARE(sequence(*project), m_sequence);
        QVERIFY(project->saved());
    }

    void viewsJoinTheSequence_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("append");
        QTest::newRow("pair, replacing") << true << false;
        QTest::newRow("pair, appended") << true << true;
        QTest::newRow("depth map, replacing") << false << false;
        QTest::newRow("depth map, appended") << false << true;
    }

    void viewsJoinTheSequence()
    {
        QFETCH(bool, pair);
        QFETCH(bool, append);
        const QString folder = freshFolder();
        ViewsAction action(pair ? ViewsJob::Source::STEREO_PAIR : ViewsJob::Source::DEPTH_MAP, &m_window);
        auto project = savedProject();
        action.setModel(project);
        // Both sources need the number of views and a folder; the other fields depend on the
        // source.
        QMap<QString, QString> fields{{"countField", "4"}, {"folderField", folder}};
        if (pair) {
            fields.insert("leftField", m_left);
            fields.insert("rightField", m_right);
        } else {
            fields.insert("pictureField", m_left);
            fields.insert("depthField", m_depth);
            fields.insert("parallaxField", "6");
        }
        {
            ModalAnswerer answerer;
            answerer.handle(fillForm(fields, append));
            action.trigger();
            // The form has closed by now, so this waits for the progress window, that is, for the
            // job to end. The answerer stays alive meanwhile to catch a box nobody expected.
            QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel(pair ? PAIR_TITLE : DEPTH_TITLE), 60000);
            QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        }

        QStringList views;
        // Views are named after the left picture, or after the picture that goes with the depth
        // map, with a two-digit number from 1: street-left_view_01.png to street-left_view_04.png.
        // Both sources start from m_left, so one list serves both.
        for (int i = 1; i <= 4; ++i)
            views << QDir(folder).filePath(QString("street-left_view_%1.png").arg(i, 2, 10, QChar('0')));
        // The views may join a little after the window has closed, hence the retry. Appended views
        // follow the two old pictures; when replacing, only the four views remain.
        QTRY_COMPARE(sequence(*project), append ? m_sequence + views : views);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        for (const QString& view : views) {
            QImageReader reader(view);
            QCOMPARE(reader.format(), QByteArray("png"));
            QCOMPARE(reader.size(), QSize(96, 64));
        }
        // New views are a change to the project, so it must count as unsaved.
        QVERIFY(!project->saved());
    }

    void cancelLeavesSequenceAndFolder()
    {
        const QString folder = freshFolder();
        // Large enough that the job is still running when Cancel is pressed.
        const QString left = m_dir.filePath("large-left.png");
        const QString right = m_dir.filePath("large-right.png");
        QVERIFY(TestSupport::writeStereoPair(left, right, 1600, 1200));
        ViewsAction action(ViewsJob::Source::STEREO_PAIR, &m_window);
        auto project = savedProject();
        action.setModel(project);
        {
            ModalAnswerer answerer;
            answerer.handle(fillForm(
                {{"leftField", left}, {"rightField", right}, {"countField", "64"}, {"folderField", folder}}, false));
            action.trigger();
            // The form is closed and Generate has been pressed, but the job is still at work
            // behind its progress window.
            QVERIFY(answerer.finished());
        }
        QWidget* dialog = TestSupport::visibleTopLevel(PAIR_TITLE);
        QVERIFY(dialog);
        auto* cancel = dialog->findChild<QPushButton*>("pushButton");
        QVERIFY(cancel);
        // The button has a general object name, so its text is checked before it is clicked.
        QCOMPARE(cancel->text(), QString("Cancel"));
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel(PAIR_TITLE), 60000);
        // Nothing that the job's end could still deliver.
        QCoreApplication::processEvents();

        // Hidden and system files are listed too, so a temporary file left behind by the job would
        // be found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        QCOMPARE(sequence(*project), m_sequence);
        QVERIFY(project->saved());
    }

    void failedJobShowsItsReason()
    {
        const QString folder = freshFolder();
        // A copy, because it is deleted below and m_left is needed by the other tests.
        const QString doomed = m_dir.filePath("doomed-left.png");
        QVERIFY(QFile::copy(m_left, doomed));
        // A view already there brings the replace question, after the checks: the picture goes away then.
        const QString first = QDir(folder).filePath("doomed-left_view_01.png");
        // 4 by 4 pixels, unlike the 96 by 64 of a real view, so the size at the end tells whether
        // the old file was kept.
        QVERIFY(!TestSupport::writeUniformPicture(first, 4, 4, qRgb(9, 9, 9)).isEmpty());
        ViewsAction action(ViewsJob::Source::STEREO_PAIR, &m_window);
        auto project = savedProject();
        action.setModel(project);
        // Lives to the end of the test, since the failure box can open after trigger() has
        // returned.
        ModalAnswerer answerer;
        answerer.handle(fillForm(
            {{"leftField", doomed}, {"rightField", m_right}, {"countField", "3"}, {"folderField", folder}}, false));
        // The boxes are answered in the order they are expected: the form, this question, then the
        // failure. Deleting the picture while the question is open lets the form's checks pass but
        // leaves the job without its input.
        answerer.handle([doomed](QWidget* box) {
            QVERIFY(QFile::remove(doomed));
            static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        });
        answerer.press(QMessageBox::Ok);
        action.trigger();
        QTRY_VERIFY_WITH_TIMEOUT(answerer.pending() == 0, 60000);
        QTRY_VERIFY(!TestSupport::visibleTopLevel(PAIR_TITLE));
        QVERIFY2(answerer.unexpected().isEmpty(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.texts().size(), 1);
        // Some reason must be shown; its wording is not fixed here.
        QVERIFY(!answerer.texts().first().trimmed().isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"doomed-left_view_01.png"});
        QCOMPARE(QImageReader(first).size(), QSize(4, 4));
        QCOMPARE(sequence(*project), m_sequence);
        QVERIFY(project->saved());
    }

    void viewsOfAClosedProjectGoNowhere()
    {
        const QString folder = freshFolder();
        ViewsAction action(ViewsJob::Source::STEREO_PAIR, &m_window);
        auto project = savedProject();
        // A weak pointer does not keep the project alive, so it shows whether the action or the
        // job still holds it.
        std::weak_ptr<ProjectData> watch = project;
        action.setModel(project);
        {
            ModalAnswerer answerer;
            answerer.handle(fillForm(
                {{"leftField", m_left}, {"rightField", m_right}, {"countField", "2"}, {"folderField", folder}}, false));
            action.trigger();
            QVERIFY(answerer.finished());
        }
        // The window loads another project while the job runs.
        action.setModel(nullptr);
        // With the references of the action and the test gone, the project must be freed at once.
        // A job that held one would keep a closed project alive.
        project.reset();
        QVERIFY(watch.expired());
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel(PAIR_TITLE), 60000);
        // Closing the project does not cancel the job: both views are still written, and there is
        // just no sequence for them to join.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }
};

ONDRIX_TEST_MAIN(ViewsCommandTest)
#include "tst_views_command.moc"
