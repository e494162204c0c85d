/*
 * Checks the Save and Save as commands on real files in a temporary folder: where a project is
 * written, when a name is asked for, and what happens on cancel, on a failed write or when the
 * project changes under an open dialog. An edit to the project enables Save, and a successful save
 * disables it again and reports the path through projectSaved. ModalAnswerer supplies the dialog
 * replies, queued before trigger(), and collects dialogs nobody expected. Tests share the folder
 * but use different file names.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "actions/SaveProjectAction.h"
#include "actions/SaveProjectAsAction.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// Looks for the opening of the project element and does not parse the file. A file that is missing
// or cannot be opened gives false, since the read is skipped when open() fails.
bool holdsProject(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("<project");
}
} // namespace

class ProjectFileCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QWidget m_window;

private slots:
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }

    void saveWritesToTheProjectsOwnName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("a name with the extension is kept") << "kept.ondrix"
                                                           << "kept.ondrix";
        // The extension is added to the whole name and does not replace the old one, so the
        // original loaded.xml is not written over.
        QTest::newRow("a foreign name gets the extension") << "loaded.xml"
                                                           << "loaded.xml.ondrix";
        QTest::newRow("the extension test is case-sensitive") << "CAPS.ONDRIX"
                                                              << "CAPS.ONDRIX.ondrix";
    }

    void saveWritesToTheProjectsOwnName()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        auto project = std::make_shared<ProjectData>();
        project->setFileName(m_dir.filePath(name));
        SaveProjectAction save(&m_window);
        save.setModel(project);
        // Having a file name does not enable Save. It takes an edit such as the next one.
        QVERIFY(!save.isEnabled());
        project->print()->setOpticalPitch("60");
        QVERIFY(save.isEnabled());
        QVERIFY(!project->saved());
        QSignalSpy saved(&save, &SaveProjectAction::projectSaved);

        // No reply is queued, so a dialog of any kind would end up in unexpected().
        ModalAnswerer answerer;
        save.trigger();

        QVERIFY2(answerer.unexpected().isEmpty(), "Save asked although the project has a name");
        const QString path = m_dir.filePath(written);
        QVERIFY(holdsProject(path));
        // The project takes on the name with the extension, so it points to the file that was
        // really written.
        QCOMPARE(project->fileName(), path);
        QVERIFY(project->saved());
        QVERIFY(!save.isEnabled());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), path);
    }

    void saveAsksForANameOnlyWhenThereIsNone()
    {
        auto project = std::make_shared<ProjectData>();
        SaveProjectAction save(&m_window);
        save.setModel(project);
        // Without this edit Save would stay disabled, and trigger() does nothing on a disabled
        // action.
        project->print()->setWidth("4");
        const QString chosen = m_dir.filePath("first.ondrix");

        ModalAnswerer answerer;
        answerer.chooseFile(chosen);
        save.trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Save Project"});
        QCOMPARE(project->fileName(), chosen);

        // The next save goes to that name without asking.
        project->print()->setWidth("5");
        // The first save disabled the command, so the edit just above is needed to enable it for
        // this second one.
        save.trigger();
        QVERIFY(answerer.unexpected().isEmpty());
        QVERIFY(project->saved());
    }

    void cancelledSaveChangesNothing()
    {
        auto project = std::make_shared<ProjectData>();
        SaveProjectAction save(&m_window);
        save.setModel(project);
        project->print()->setWidth("4");
        QSignalSpy saved(&save, &SaveProjectAction::projectSaved);
        ModalAnswerer answerer;
        answerer.cancelDialog();
        save.trigger();
        QVERIFY(answerer.finished());
        QCOMPARE(saved.count(), 0);
        QVERIFY(!project->saved());
        QVERIFY(save.isEnabled());
        // The name stays empty, so the next attempt will ask again.
        QCOMPARE(project->fileName(), QString());
    }

    void failedWriteIsReportedAndKeepsTheState()
    {
        auto project = std::make_shared<ProjectData>();
        // The folder does not exist and Save does not create it, so the write fails.
        const QString unreachable = m_dir.filePath("missing-folder/p.ondrix");
        project->setFileName(unreachable);
        SaveProjectAction save(&m_window);
        save.setModel(project);
        project->print()->setWidth("4");
        QSignalSpy saved(&save, &SaveProjectAction::projectSaved);

        ModalAnswerer answerer;
        answerer.press(QMessageBox::Ok);
        save.trigger();

        QVERIFY(answerer.finished());
        QCOMPARE(answerer.titles(), QStringList{"Error"});
        QCOMPARE(answerer.texts(), QStringList{"Error saving project!"});
        QCOMPARE(saved.count(), 0);
        // After a failure the name, the unsaved flag and the enabled command all stay as they
        // were, so the user can try again.
        QCOMPARE(project->fileName(), unreachable);
        QVERIFY(!project->saved());
        QVERIFY(save.isEnabled());
    }

    void saveAsAlwaysAsksAndLeavesSaveAlone()
    {
        auto project = std::make_shared<ProjectData>();
        const QString old = m_dir.filePath("old.ondrix");
        project->setFileName(old);
        // Both commands work on the same project, which shows what one does to the state of the
        // other.
        SaveProjectAction save(&m_window);
        SaveProjectAsAction saveAs(&m_window);
        save.setModel(project);
        saveAs.setModel(project);
        project->print()->setHeight("3");
        QVERIFY(save.isEnabled());
        QSignalSpy saved(&saveAs, &SaveProjectAsAction::projectSaved);

        ModalAnswerer answerer;
        answerer.cancelDialog();
        saveAs.trigger();
        QVERIFY(answerer.finished());
        // Cancelling does not fall back to the project's present name: nothing is written there.
        QVERIFY(!QFileInfo::exists(old));

        const QString chosen = m_dir.filePath("copy.ondrix");
        answerer.chooseFile(chosen);
        saveAs.trigger();
        QVERIFY(answerer.finished());
        // The same answerer serves both rounds and its titles add up, so the cancelled dialog is
        // listed as well.
        QCOMPARE(answerer.titles(), QStringList({"Save Project", "Save Project"}));
        QVERIFY(holdsProject(chosen));
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(project->fileName(), chosen);
        QVERIFY(project->saved());
        // Save stays enabled although the project now counts as saved. Its state is not simply the
        // reverse of the saved flag.
        QVERIFY(save.isEnabled());
        QCOMPARE(saved.count(), 1);
        QVERIFY(saveAs.isEnabled());
    }

    void projectReplacedDuringTheFileDialogIsNotTheOneSaved_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save Project of a project without a file") << false;
        QTest::newRow("Save Project as") << true;
    }

    void projectReplacedDuringTheFileDialogIsNotTheOneSaved()
    {
        QFETCH(bool, saveAs);
        auto asked = std::make_shared<ProjectData>();
        // The pitches 61.5, 99 and 98 differ so that the text of the written file tells which
        // project it came from.
        asked->print()->setOpticalPitch("61.5");
        // Loaded by a second start while the dialog is open.
        auto loaded = std::make_shared<ProjectData>();
        loaded->print()->setOpticalPitch("99");
        SaveProjectAction save(&m_window);
        SaveProjectAsAction saveAsCommand(&m_window);
        save.setModel(asked);
        saveAsCommand.setModel(asked);
        // The flag is put in as a number, giving asked-0.ondrix and asked-1.ondrix, so the rows do
        // not share a file.
        const QString chosen = m_dir.filePath(QString("asked-%1.ondrix").arg(saveAs));

        ModalAnswerer answerer;
        // Runs while the file dialog is open, so both commands change projects between the
        // question and the write.
        answerer.handle([&](QWidget* dialog) {
            save.setModel(loaded);
            saveAsCommand.setModel(loaded);
            // This edit comes after setModel(), so Save is watching the project and becomes
            // enabled for it. It also replaces 99, which is why the file is searched for 98.
            loaded->print()->setOpticalPitch("98");
            ModalAnswerer::answerFileDialog(dialog, {chosen});
        });
        if (saveAs)
            saveAsCommand.trigger();
        else
            save.trigger();
        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));

        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains("61.5") && !written.contains("98"), written.constData());
        // The name and the saved flag go to the project the user was asked about, even though it
        // is no longer the current one.
        QCOMPARE(asked->fileName(), chosen);
        QVERIFY(asked->saved());
        // The current project keeps its state, and Save stays available for it.
        QCOMPARE(loaded->fileName(), QString());
        QVERIFY(!loaded->saved());
        QVERIFY(save.isEnabled());
    }

    void newProjectDisablesSave()
    {
        auto first = std::make_shared<ProjectData>();
        auto second = std::make_shared<ProjectData>();
        SaveProjectAction save(&m_window);
        save.setModel(first);
        first->print()->setHeight("3");
        QVERIFY(save.isEnabled());
        save.setModel(second);
        // The new project has no edits, so Save is off, although the first project still has
        // unsaved changes.
        QVERIFY(!save.isEnabled());
        // Edits of the released project no longer reach the command.
        first->print()->setHeight("4");
        QVERIFY(!save.isEnabled());
        // Shows that the command now follows the second project, and was not merely cut off from
        // the first.
        second->print()->setHeight("4");
        QVERIFY(save.isEnabled());
    }

    void withoutProjectNothingHappens()
    {
        SaveProjectAction save(&m_window);
        SaveProjectAsAction saveAs(&m_window);
        QCOMPARE(save.text(), QString("&Save Project"));
        QCOMPARE(saveAs.text(), QString("Save Project as..."));
        ModalAnswerer answerer;
        // Forced on, because trigger() on a disabled action would return early and the case of a
        // missing project would go untested.
        save.setEnabled(true);
        save.trigger();
        saveAs.trigger();
        QVERIFY(answerer.unexpected().isEmpty());
    }
};

ONDRIX_TEST_MAIN(ProjectFileCommandsTest)
#include "tst_project_file_commands.moc"
