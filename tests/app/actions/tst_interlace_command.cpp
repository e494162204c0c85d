/*
 * Drives the interlacing command from project data to finished PNG, and checks how it turns
 * settings into job parameters. A test builds a project, queues its replies in a ModalAnswerer and
 * triggers the command. The replies must be queued first, because the modal dialogs run inside
 * trigger(). The job outlives that call, so tests wait for the "Interlacing" window to go before
 * they look at the file, the simulation's image name or the saved flag. The settings file and
 * three small pictures are shared by the whole run.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "actions/CreateInterlacedImageAction.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/LayoutOption.h"
#include "data/MarginsPosition.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/TransitionType.h"

#include <QImageReader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {
// The path is stored without a look at the disk, which lets tests add missing files, a FIFO or
// made-up names as pictures.
void addPicture(ProjectData& project, const QString& path, bool enabled = true)
{
    auto entry = std::make_shared<FileData>();
    entry->setFilePath(path);
    entry->setFileName(QFileInfo(path).fileName());
    entry->setEnabled(enabled);
    project.print()->image()->files()->append(entry);
}

// A print of 1 x 0.6 inches at 100 pixels per inch: a 100 x 60 pixel PNG.
void setSmallPrint(ProjectData& project)
{
    const auto print = project.print();
    // At 100 pixels per inch, 20 lenses per inch leave 100 / 20 = 5 pixels under each lens.
    print->setOpticalPitch("20");
    print->setHorizontalResolution("100");
    print->setVerticalResolution("100");
    print->setWidth("1");
    print->setHeight("0.6");
}

} // namespace

class InterlaceCommandTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files of one test are still there in the next. Tests
    // that check for an absent output need a name no other test writes.
    QTemporaryDir m_dir;
    QWidget m_window;
    // Filled once in initTestCase() and then shared, so a test that deletes or changes a picture
    // must make its own.
    QStringList m_pictures;

    // Each call builds a new project on the same three picture files, so two projects in one test
    // share no data object.
    std::shared_ptr<ProjectData> smallProject()
    {
        auto project = std::make_shared<ProjectData>();
        setSmallPrint(*project);
        for (const QString& path : m_pictures)
            addPicture(*project, path);
        // Set after the edits, so the flag starts out true whatever they did to it. Later checks
        // can then put a change down to the job.
        project->setSaved(true);
        return project;
    }

private slots:
    void initTestCase()
    {
        // QtTest calls initTestCase() before the first init(), so the settings file is in place
        // before init() writes to it.
        Config::setSettingsFile(m_dir.filePath("settings.ini"));
        // Pictures of 10 x 6 pixels have the 5:3 shape of the 1 x 0.6 inch print. The index goes
        // in as the last argument to tell them apart.
        for (int i = 0; i < 3; ++i)
            m_pictures << TestSupport::writeGradientPicture(m_dir.filePath(QString("view%1.png").arg(i)), 10, 6, i);
        // An empty path stands for a picture that was not written. A failure here makes QtTest
        // skip the test functions.
        QVERIFY(!m_pictures.contains(QString()));
    }

    // Runs before each test and each data row. It puts back the two settings that
    // interlacingWritesThePrint() changes, so the order of tests does not matter.
    void init()
    {
        TestSupport::writeSetting("interlacerToKeepHeight", false);
        TestSupport::writeSetting("autoLoadInterlacedImage", true);
    }

    // Windows are looked up by title, so one left over from this test would be taken for the next
    // test's window.
    void cleanup() { QTRY_VERIFY(!TestSupport::visibleTopLevel("Interlacing")); }

    // The first nine columns are inputs and the other eight are expected results. Row values must
    // follow this order and match the column types, so a double column needs 10.0 and not 10.
    void jobParameters_data()
    {
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("margins");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("keepHeight");
        QTest::addColumn<double>("lensWidth");
        QTest::addColumn<double>("totalWidth");
        QTest::addColumn<double>("totalHeight");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("expectedWeight");
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<int>("expectedSide");
        QTest::addColumn<bool>("stretch");

        // Width 10 and height 8 inches in every row.
        QTest::newRow("pitch becomes the lens width, no margins")
            << "50"
            << "600.5"
            << "" << false << false << "1" << false << "0" << false << 0.02 << 10.0 << 8.0 << 0.0 << 1.0
            << int(TransitionCurve::LINEAR) << 0 << true;
        // The pitch of 40 gives 1 / 40 = 0.025 inch per lens. A margin of 1 on both sides makes
        // the page 10 + 2 = 12 wide and 8 + 2 = 10 high.
        QTest::newRow("outside margins enlarge the page")
            << "40"
            << "300"
            << "1" << true << false << "0.5" << true << "3" << false << 0.025 << 12.0 << 10.0 << 1.0 << 0.5
            << int(TransitionCurve::SMOOTH) << 3 << true;
        // The margin of 0.5 still reaches the job, but the page stays 10 x 8 because the margin is
        // taken from inside it.
        QTest::newRow("inside margins keep the page, fit layout")
            << "60"
            << "720"
            << "0.5" << false << true << "1" << false << "100" << true << 1.0 / 60 << 10.0 << 8.0 << 0.5 << 1.0
            << int(TransitionCurve::LINEAR) << 100 << false;
        // Empty margins arrive as 0 too. This row also pairs the crop layout with keepHeight,
        // showing that stretching is switched off by keepHeight and not by the layout.
        QTest::newRow("a weight that is not a number reaches the job as 0")
            << "50"
            << "600"
            << "" << false << false << "abc" << true << "7" << true << 0.02 << 10.0 << 8.0 << 0.0 << 0.0
            << int(TransitionCurve::SMOOTH) << 7 << false;
    }

    // Calls the static conversion directly, so no window, dialog or job is involved and the
    // picture paths need not exist.
    void jobParameters()
    {
        QFETCH(QString, pitch);
        QFETCH(QString, resolution);
        QFETCH(QString, margins);
        QFETCH(bool, outside);
        QFETCH(bool, fit);
        QFETCH(QString, weight);
        QFETCH(bool, smooth);
        QFETCH(QString, side);
        QFETCH(bool, keepHeight);

        ProjectData project;
        const auto print = project.print();
        print->setOpticalPitch(pitch);
        print->setHorizontalResolution(resolution);
        // Differs from the horizontal resolution of every row, so a mix-up of the two would show.
        print->setVerticalResolution("150");
        print->setWidth("10");
        print->setHeight("8");
        print->setMarginWidth(margins);
        print->setMarginHeight(margins);
        print->setMarginsPosition(outside ? MarginsPosition::OUTSIDE : MarginsPosition::INSIDE);
        print->setLayoutOption(fit ? LayoutOption::FIT : LayoutOption::CROP);
        const auto image = print->image();
        image->setTransitionCurveWeight(weight);
        image->setTransitionCurveType(smooth ? TransitionType::SMOOTH : TransitionType::PIECEWISE);
        image->setSideImagesToBlend(side);
        // Bokeh shares the smooth column, so it is tested both on and off without a column of its
        // own.
        image->setBokeh(smooth);
        addPicture(project, "/p/a.png");
        // The disabled picture sits between two enabled ones: the job must drop it and keep the
        // order of the others, a.png then c.png.
        addPicture(project, "/p/b.png", false);
        addPicture(project, "/p/c.png");

        const InterlacerJobParameters job =
            CreateInterlacedImageAction::jobParameters(project, "/out/print.png", keepHeight);

        QCOMPARE(job.inputImages, QVector<QString>({"/p/a.png", "/p/c.png"}));
        QCOMPARE(job.outputFile, QString("/out/print.png"));
        // QTEST fetches the expected value from the named column itself, which is why the result
        // columns have no QFETCH above.
        QTEST(job.opticalPitch, "lensWidth");
        QCOMPARE(job.horizontalResolution, resolution.toDouble());
        QCOMPARE(job.verticalResolution, 150.0);
        QTEST(job.width, "totalWidth");
        QTEST(job.height, "totalHeight");
        QTEST(job.marginWidth, "margin");
        QTEST(job.marginHeight, "margin");
        QTEST(job.stretchEnabled, "stretch");
        QCOMPARE(job.layout == LayoutOption::FIT, fit);
        QTEST(job.transitionWeight, "expectedWeight");
        // The column holds an int and QTEST compares equal types, hence the cast of the
        // enumeration.
        QTEST(int(job.transitionType), "expectedType");
        QCOMPARE(job.bokehEnabled, smooth);
        QTEST(int(job.sideImagesToBlend), "expectedSide");
    }

    void failedCheckShowsAllMessagesBeforeAnyFileDialog_data()
    {
        QTest::addColumn<bool>("emptyProject");
        QTest::addColumn<QString>("message");
        // All problems come in one message box, one per line in this order, and the comparison
        // includes the final line break.
        QTest::newRow("a new project")
            << true
            << "Optical pitch is mandatory.\nHorizontal resolution is mandatory.\nVertical resolution is mandatory.\n"
               "Width is mandatory.\nHeight is mandatory.\nNo images loaded.\n";
        // The small project has valid sizes and a filled list, so the one complaint left is that
        // nothing is enabled. An empty list gets "No images loaded." instead.
        QTest::newRow("every picture disabled") << false << "No images enabled.\n";
    }

    void failedCheckShowsAllMessagesBeforeAnyFileDialog()
    {
        QFETCH(bool, emptyProject);
        QFETCH(QString, message);
        auto project = emptyProject ? std::make_shared<ProjectData>() : smallProject();
        // Does nothing for the new project, whose list is empty, and switches off all three
        // pictures of the small one.
        for (const auto& entry : *project->print()->image()->files())
            entry->setEnabled(false);
        CreateInterlacedImageAction action(&m_window);
        action.setModel(project);
        QSignalSpy executed(&action, &CreateInterlacedImageAction::actionExecuted);

        ModalAnswerer answerer;
        // Just the message box gets a reply. With "Error" as the sole title below, no file dialog
        // came after it.
        answerer.press(QMessageBox::Ok);
        action.trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.titles(), QStringList{"Error"});
        QCOMPARE(answerer.texts(), QStringList{message});
        QCOMPARE(executed.count(), 0);
        QVERIFY(!TestSupport::visibleTopLevel("Interlacing"));
    }

    // The FIFO and the oversized PNG add two to the missing files: 1 + 2 = 3, 8 + 2 = 10, and 10 +
    // 2 = 12, of which ten are listed and "and 2 more" stands for the rest.
    void unreadablePicturesAreNamedTogetherBeforeAnyFileDialog_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("more");
        QTest::newRow("a missing picture, a FIFO and a PNG that claims 2 GB") << 1 << 3 << "";
        QTest::newRow("ten listed") << 8 << 10 << "";
        QTest::newRow("ten listed, the rest counted") << 10 << 10 << "and 2 more";
    }

    void unreadablePicturesAreNamedTogetherBeforeAnyFileDialog()
    {
        QFETCH(int, missing);
        QFETCH(int, listed);
        QFETCH(QString, more);
        // A new folder for each row, so the FIFO can be created again under the same name.
        QTemporaryDir dir;
        auto project = smallProject();
        QStringList bad;
        for (int i = 0; i < missing; ++i) {
            bad << dir.filePath(QString("gone%1.png").arg(i));
            addPicture(*project, bad.last());
            // A readable picture follows each missing one, so the check has to carry on past good
            // files and leave them out of the message.
            addPicture(*project, m_pictures.first());
        }
        // Opening a FIFO for reading normally blocks until a writer opens it, so a check that
        // simply opens each picture would hang here.
        bad << TestSupport::makeFifo(dir.filePath("pipe.png"));
        addPicture(*project, bad.last());
        // Has the same 10 x 6 size as the good pictures, so its dimensions alone do not give it
        // away.
        bad << TestSupport::writeChunkBombPng(dir.filePath("bomb.png"), 10, 6);
        addPicture(*project, bad.last());
        // Disabled pictures are not interlaced, so not checked.
        addPicture(*project, dir.filePath("disabled-and-gone.png"), false);
        // The missing files take indexes 0 to missing - 1, so bad[missing] is the FIFO. The guard
        // must exist before trigger(), where the check runs, so that a blocked check ends as a
        // failed test and not as a hang.
        FifoUnblocker guard(bad[missing], 3000);

        CreateInterlacedImageAction action(&m_window);
        action.setModel(project);
        QSignalSpy executed(&action, &CreateInterlacedImageAction::actionExecuted);
        ModalAnswerer answerer;
        answerer.press(QMessageBox::Ok);
        action.trigger();

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.titles(), QStringList{"Error"});
        // Names appear in project order. In the last row the FIFO and the oversized PNG fall
        // beyond the ten listed and are still counted.
        QString expected = "These pictures cannot be read:\n" + bad.mid(0, listed).join("\n") + "\n";
        if (!more.isEmpty())
            expected += more + "\n";
        QCOMPARE(answerer.texts(), QStringList{expected});
        QCOMPARE(executed.count(), 0);
        QVERIFY2(!guard.unblocked(), "the check waited on the FIFO");
    }

    void cancelledFileDialogStartsNothing()
    {
        CreateInterlacedImageAction action(&m_window);
        action.setModel(smallProject());
        QSignalSpy executed(&action, &CreateInterlacedImageAction::actionExecuted);
        ModalAnswerer answerer;
        answerer.cancelDialog();
        action.trigger();
        QVERIFY(answerer.finished());
        // Reaching this dialog shows that the checks passed, so it is the cancel that keeps the
        // job from starting.
        QCOMPARE(answerer.titles(), QStringList{"Save interlaced image"});
        QCOMPARE(executed.count(), 0);
        QVERIFY(!TestSupport::visibleTopLevel("Interlacing"));
    }

    void interlacingWritesThePrint_data()
    {
        QTest::addColumn<bool>("autoLoad");
        QTest::addColumn<bool>("keepHeight");
        QTest::newRow("auto-load on: the print becomes the simulation's image") << true << false;
        QTest::newRow("auto-load off: the simulation keeps its image") << false << false;
        QTest::newRow("keeping the pictures' height writes their height") << true << true;
    }

    void interlacingWritesThePrint()
    {
        QFETCH(bool, autoLoad);
        QFETCH(bool, keepHeight);
        // Overrides the value init() has just written. It must be set before trigger(), since the
        // job keeps the setting it started with.
        TestSupport::writeSetting("autoLoadInterlacedImage", autoLoad);
        TestSupport::writeSetting("interlacerToKeepHeight", keepHeight);
        // The row name goes into the file name, so a row cannot pass on the output of an earlier
        // one.
        const QString output = m_dir.filePath(QString("print-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
        auto project = smallProject();
        CreateInterlacedImageAction action(&m_window);
        action.setModel(project);
        QSignalSpy executed(&action, &CreateInterlacedImageAction::actionExecuted);

        ModalAnswerer answerer;
        answerer.chooseFile(output);
        action.trigger();
        // The signal has already come while the job's window is still up, so it marks the start of
        // the job and not its end.
        QCOMPARE(executed.count(), 1);
        QVERIFY(TestSupport::visibleTopLevel("Interlacing"));
        QVERIFY(TestSupport::visibleTopLevel("Interlacing")->isModal());
        // A later change of the setting does not reach the running job.
        TestSupport::writeSetting("autoLoadInterlacedImage", !autoLoad);
        // The wait runs the event loop, through which the job's end gets back to the window and
        // the project.
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Interlacing"), 20000);

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QImageReader reader(output);
        QCOMPARE(reader.format(), QByteArray("png"));
        // Stretching brings the 6-pixel pictures to the print's 60 rows; keeping their height does not.
        QCOMPARE(reader.size(), keepHeight ? QSize(100, 6) : QSize(100, 60));
        // Without auto-load the name stays empty, as it was in the new project.
        QCOMPARE(project->simulation()->inputImageFileName(), autoLoad ? output : QString());
        // Taking over the print changes the project, so auto-load turns the saved flag from true
        // to false.
        QCOMPARE(project->saved(), !autoLoad);
    }

    void resultReachesTheProjectItWasStartedFor()
    {
        const QString output = m_dir.filePath("first-project.png");
        auto first = smallProject();
        auto second = smallProject();
        CreateInterlacedImageAction action(&m_window);
        action.setModel(first);
        ModalAnswerer answerer;
        answerer.chooseFile(output);
        action.trigger();
        // The switch comes after the job has started and before the test waits for its end, so the
        // result arrives while another project is current.
        action.setModel(second);
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Interlacing"), 20000);

        QVERIFY(QFileInfo::exists(output));
        QCOMPARE(first->simulation()->inputImageFileName(), output);
        QCOMPARE(second->simulation()->inputImageFileName(), QString());
        QVERIFY(second->saved());
    }

    void projectReplacedDuringTheFileDialogDoesNotReachTheJob()
    {
        const QString output = m_dir.filePath("checked-project.png");
        auto checked = smallProject();
        // Twice as wide, and never checked.
        auto other = smallProject();
        // If the job took this project, the file would be 200 x 60 pixels and not 100 x 60, which
        // the size check below would catch.
        other->print()->setWidth("2");
        CreateInterlacedImageAction action(&m_window);
        action.setModel(checked);
        ModalAnswerer answerer;
        // Runs inside trigger() while the file dialog is open, after the checks and before the job
        // starts. The locals captured by reference are therefore still alive.
        answerer.handle([&](QWidget* dialog) {
            action.setModel(other);
            ModalAnswerer::answerFileDialog(dialog, {output});
        });
        action.trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Interlacing"), 20000);

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(QImageReader(output).size(), QSize(100, 60));
        QCOMPARE(checked->simulation()->inputImageFileName(), output);
        QCOMPARE(other->simulation()->inputImageFileName(), QString());
    }

    void cancelLeavesNoFile()
    {
        const QString output = m_dir.filePath("cancelled.png");
        auto project = smallProject();
        // A larger print, so the job is still running when Cancel is pressed.
        project->print()->setHorizontalResolution("1200");
        project->print()->setVerticalResolution("1200");
        // At 1200 pixels per inch, 4 x 3 inches make 4800 x 3600 pixels.
        project->print()->setWidth("4");
        project->print()->setHeight("3");
        CreateInterlacedImageAction action(&m_window);
        action.setModel(project);
        ModalAnswerer answerer;
        answerer.chooseFile(output);
        action.trigger();
        QWidget* dialog = TestSupport::visibleTopLevel("Interlacing");
        QVERIFY(dialog);
        auto* cancel = dialog->findChild<QPushButton*>("pushButton");
        QVERIFY(cancel);
        // The button is found by a general object name, so its text is checked before the click.
        QCOMPARE(cancel->text(), QString("Cancel"));
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::visibleTopLevel("Interlacing"), 20000);

        // Holds for a partly written file as well: after a cancel nothing may remain under the
        // chosen name.
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(project->simulation()->inputImageFileName(), QString());
        QVERIFY(answerer.finished());
    }

    void failedJobIsReportedWhenItsThreadEnds()
    {
        QTemporaryDir pictures;
        auto project = smallProject();
        // Made in a folder of its own, because it gets deleted and the shared pictures must
        // survive for other tests.
        const QString doomed = TestSupport::writeGradientPicture(pictures.filePath("deleted.png"), 10, 6, 7);
        addPicture(*project, doomed);
        const QString output = m_dir.filePath("failed.png");
        CreateInterlacedImageAction action(&m_window);
        action.setModel(project);

        ModalAnswerer answerer;
        // Deleted after the command's checks, while the file is chosen.
        answerer.handle([&](QWidget* dialog) {
            QVERIFY(QFile::remove(doomed));
            ModalAnswerer::answerFileDialog(dialog, {output});
        });
        // Replies are used in order: the file dialog first, then the error box. The box appears
        // after trigger() has returned, so the test waits until no reply is pending.
        answerer.press(QMessageBox::Ok);
        action.trigger();
        QTRY_VERIFY_WITH_TIMEOUT(answerer.pending() == 0, 20000);
        QTRY_VERIFY(!TestSupport::visibleTopLevel("Interlacing"));

        QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(", ")));
        QCOMPARE(answerer.titles(), QStringList({"Save interlaced image", "Error"}));
        // Two titles but one text: the file dialog adds a title and no text.
        QCOMPARE(answerer.texts(), QStringList{QString("Error reading image \"%1\"").arg(doomed)});
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(project->simulation()->inputImageFileName(), QString());
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
ONDRIX_TEST_MAIN(InterlaceCommandTest)
#include "tst_interlace_command.moc"
