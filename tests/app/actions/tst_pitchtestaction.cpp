/*
 * Runs the pitch-test command through its form, the file dialog and the background job, and checks
 * the picture, the job's log line and the pausing of the viewport. Each test gets a new record,
 * controller and command from init(), and cleanup() waits for a running job before it deletes the
 * command. Replies to the dialogs are queued before execute(), which returns while the job's
 * waiting window is still open. The job's parameters are read from a log line caught by a message
 * handler for the whole run.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "Config.h"
#include "SimulationController.h"
#include "actions/PitchTestAction.h"
#include "data/PitchTestData.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// An upper limit in milliseconds. The waits return as soon as their condition holds, so a high
// value costs time just when a test fails.
constexpr int JOB_TIMEOUT_MS = 60000;

// Guards jobLogs, which the job's thread fills and the test's thread reads.
QMutex logMutex;
QStringList jobLogs;
QtMessageHandler previousHandler = nullptr;

// Keeps the job's parameter log line; the job logs from its own thread.
void captureJobLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("Creating Pitch Test")) {
        QMutexLocker lock(&logMutex);
        jobLogs << message;
    }
    // The lock ended with the block above, so the earlier handler runs without it. Passing
    // messages on keeps them in the normal test output.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Lines pile up over all tests and are not cleared, so callers compare the outputFile entry to be
// sure the line belongs to their own job. Gives an empty string when nothing was logged.
QString lastJobLog()
{
    QMutexLocker lock(&logMutex);
    return jobLogs.isEmpty() ? QString() : jobLogs.last();
}

// Presses Generate on the pitch-test form inside its dialog.
std::function<void(QWidget*)> pressGenerate(QStringList* titles = nullptr)
{
    // The function runs later, inside the modal dialog, so the list behind the pointer must live
    // until then.
    return [titles](QWidget* modal) {
        if (titles)
            *titles << modal->windowTitle();
        auto* button = modal->findChild<QPushButton*>("generatePitchButton");
        QVERIFY(button);
        button->click();
    };
}

// The waiting window is a dialog: a visible window of that title that is not one counts as none.
QDialog* waitingDialog()
{
    // The cast gives null both when no window is found and when the window found is not a dialog.
    return qobject_cast<QDialog*>(TestSupport::visibleTopLevel("Generating Pitch Test"));
}

// Grey means equal red, green and blue: (90, 90, 90) is grey, (90, 90, 91) already counts as
// colour. An empty image has no pixels and gives false, so check the image size first.
bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return true;
        }
    }
    return false;
}
} // namespace

class PitchTestActionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandTexts();
    void withoutRecordNothingOpens();
    void formClosedKeepsEditsAndStartsNothing();
    void cancelledFileDialogStartsNothing();
    void completedJob_data();
    void completedJob();
    void failedSaveIsShownAsFailure();
    void recordReplacedDuringTheDialogsDoesNotReachTheJob();
    void cancelledJobResumesViewport();

private:
    // Builds a name in the temporary folder and creates nothing, so the path may point to a place
    // that cannot be written.
    QString path(QString const& name) const { return dir.filePath(name); }
    void fillRecord(QString const& width, QString const& resolution);

    QTemporaryDir dir;
    QWidget window;
    std::shared_ptr<PitchTestData> record;
    std::shared_ptr<SimulationController> controller;
    // Records each pause signal of the controller. Its argument is true for a pause and false for
    // a resume.
    std::unique_ptr<QSignalSpy> pauses;
    // Deleted by cleanup() after each test. The window is its parent too, but deleting a QObject
    // takes it off its parent's list, so it is not deleted twice.
    PitchTestAction* action = nullptr;
};

void PitchTestActionTest::initTestCase()
{
    QVERIFY(dir.isValid());
    Config::setSettingsFile(path("settings.ini"));
    // Installed before any job runs, so no parameter line is missed. The earlier handler is kept
    // for captureJobLog() to call.
    previousHandler = qInstallMessageHandler(captureJobLog);
}

void PitchTestActionTest::init()
{
    record = std::make_shared<PitchTestData>();
    // One inch at 72 pixels per inch keeps the print at 72 x 72 pixels, so most jobs here are
    // short.
    fillRecord("1", "72");
    controller = std::make_shared<SimulationController>();
    // The spy must be connected before the command can start a job, or the first pause would be
    // lost.
    pauses = std::make_unique<QSignalSpy>(controller.get(), &SimulationController::pause);
    action = new PitchTestAction(&window);
    action->setModel(record);
    action->setSimulationController(controller);
}

void PitchTestActionTest::cleanup()
{
    // Let a job that is still running end before its command goes.
    QTRY_VERIFY_WITH_TIMEOUT(!waitingDialog(), JOB_TIMEOUT_MS);
    delete action;
    pauses.reset();
}

// The height is fixed at 1 inch and both resolutions are equal, so width times resolution sets the
// size of the job: "1" and "72" give 72 x 72 pixels, "20" and "300" give 6000 x 300.
void PitchTestActionTest::fillRecord(QString const& width, QString const& resolution)
{
    record->setStartPitch("40");
    record->setEndPitch("60");
    record->setHorizontalResolution(resolution);
    record->setVerticalResolution(resolution);
    record->setWidth(width);
    record->setHeight("1");
}

void PitchTestActionTest::commandTexts()
{
    QCOMPARE(action->text(), QString("Pitch test..."));
    QCOMPARE(action->statusTip(), QString("Open Pitch Test dialog"));
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(action->isEnabled());
    QCOMPARE(action->parentWidget(), &window);
}

void PitchTestActionTest::withoutRecordNothingOpens()
{
    // A command of its own without setModel(), since the one from init() already has a record.
    PitchTestAction bare(&window);
    ModalAnswerer answerer;
    QStringList opened;
    answerer.handle([&](QWidget* modal) {
        opened << modal->windowTitle();
        // Closes a dialog that opens against expectation, so the test fails at the comparison
        // below and does not hang.
        static_cast<QDialog*>(modal)->reject();
    });
    bare.trigger();
    QCOMPARE(opened, QStringList());
    // The reply is still waiting, which proves that no modal window came up.
    QCOMPARE(answerer.pending(), 1);
}

void PitchTestActionTest::formClosedKeepsEditsAndStartsNothing()
{
    ModalAnswerer answerer;
    answerer.handle([](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QString("Pitch Test"));
        auto* start = modal->findChild<QLineEdit*>("startPitchField");
        QVERIFY(start);
        start->setText("55");
        // setText() does not emit editingFinished(), which Qt sends on Return or loss of focus.
        // Emitting it by hand completes the edit as a user would.
        emit start->editingFinished();
        static_cast<QDialog*>(modal)->reject();
    });
    action->trigger();

    QVERIFY(answerer.finished());
    // The edit is in the record although the dialog was rejected: closing the form does not undo
    // what was typed.
    QCOMPARE(record->startPitch(), QString("55"));
    QCOMPARE(pauses->count(), 0);
    QVERIFY(!waitingDialog());
}

void PitchTestActionTest::cancelledFileDialogStartsNothing()
{
    ModalAnswerer answerer;
    // The replies are used in this order: the form first, then the file dialog that Generate leads
    // to.
    answerer.handle(pressGenerate()).cancelDialog();
    action->execute();

    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
    QCOMPARE(pauses->count(), 0);
    QVERIFY(!waitingDialog());
}

void PitchTestActionTest::completedJob_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("loggedType");

    QTest::newRow("COLOR prints in colour") << "COLOR" << true << "color";
    QTest::newRow("empty type prints in colour") << "" << true << "color";
    // The key is matched with its case, so this spelling does not select grey and prints in colour
    // like the empty type.
    QTest::newRow("lower-case key prints in colour") << "black_and_white" << true << "color";
    QTest::newRow("BLACK_AND_WHITE prints in grey") << "BLACK_AND_WHITE" << false << "black & white";
}

void PitchTestActionTest::completedJob()
{
    QFETCH(QString, type);
    QFETCH(bool, colour);
    QFETCH(QString, loggedType);

    record->setType(type);
    const QString file = path(QString("pitch-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    QStringList formTitles;
    ModalAnswerer answerer;
    answerer.handle(pressGenerate(&formTitles)).chooseFile(file);
    action->execute();

    // The viewport is paused as the job starts, before any report has come back.
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
    QCOMPARE(formTitles, QStringList{"Pitch Test"});
    QCOMPARE(pauses->count(), 1);
    QCOMPARE(pauses->at(0).at(0).toBool(), true);
    // QPointer turns null when the dialog is destroyed, so the later wait covers its deletion and
    // not just its hiding.
    QPointer<QDialog> waiting = waitingDialog();
    QVERIFY(waiting);
    QVERIFY(waiting->isModal());
    // With CustomizeWindowHint the window has just the hints named here. There is no close button,
    // so the title bar offers no way to dismiss it while the job runs.
    QCOMPARE(waiting->windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    // The job's end resumes it once, and the waiting dialog goes with the thread.
    QTRY_COMPARE_WITH_TIMEOUT(pauses->count(), 2, JOB_TIMEOUT_MS);
    QCOMPARE(pauses->at(1).at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(waiting.isNull(), JOB_TIMEOUT_MS);
    // Runs the event loop a little longer, so that a surplus resume signal would still arrive and
    // be counted.
    QTest::qWait(50);
    QCOMPARE(pauses->count(), 2);

    // 1 x 1 inch at 72 PPI, the pitches as inches per lens.
    const QImage image(file);
    QCOMPARE(image.size(), QSize(72, 72));
    QCOMPARE(hasColour(image), colour);
    const QString log = lastJobLog();
    // Checked first, as it ties the log line to this row's job.
    QVERIFY2(log.contains("\toutputFile: " + file + "\n"), qPrintable(log));
    QVERIFY2(log.contains("\ttype: " + loggedType + "\n"), qPrintable(log));
    // The form takes lenses per inch and the job works in inches per lens: 40 becomes 1 / 40 =
    // 0.025.
    QVERIFY2(log.contains(QString("\tpitchStart: %1 in,\n").arg(1.0 / 40)), qPrintable(log));
    QVERIFY2(log.contains(QString("\tpitchEnd: %1 in,\n").arg(1.0 / 60)), qPrintable(log));
    QVERIFY2(log.contains("\thorizontalResolution: 72 PPI,\n\tverticalResolution: 72 PPI,\n"), qPrintable(log));
    QVERIFY2(log.contains("\twidth: 72 pixels,\n\theight: 72 pixels\n"), qPrintable(log));
}

void PitchTestActionTest::failedSaveIsShownAsFailure()
{
    // A file stands where the print's folder should be: the dialog takes the path, the write fails.
    QFile obstacle(path("not-a-folder"));
    QVERIFY(obstacle.open(QIODevice::WriteOnly));
    obstacle.write("in the way");
    obstacle.close();
    // A regular file cannot hold entries, so no file can be created at this path.
    const QString file = path("not-a-folder/pitch.png");
    ModalAnswerer answerer;
    answerer.handle(pressGenerate()).chooseFile(file).press(QMessageBox::Ok);
    action->execute();
    QCOMPARE(pauses->count(), 1);

    // Not "Process completed": the job's failure is shown once its dialog is gone.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.pending() == 0, JOB_TIMEOUT_MS);
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
    QCOMPARE(answerer.texts(), QStringList{"Error writing image to disk"});
    // The form and the file dialog have added their titles before, so the error box is the last
    // one.
    QCOMPARE(answerer.titles().last(), QString("Error"));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY2(lastJobLog().contains("\toutputFile: " + file + "\n"), qPrintable(lastJobLog()));
    // A failed job also resumes the viewport exactly once: one pause and one resume.
    QCOMPARE(pauses->count(), 2);
    QCOMPARE(pauses->at(1).at(0).toBool(), false);
}

void PitchTestActionTest::recordReplacedDuringTheDialogsDoesNotReachTheJob()
{
    // A project handed over by a second start becomes current while the file dialog is open.
    auto unchecked = std::make_shared<PitchTestData>();
    const QString file = path("checked-record.png");
    ModalAnswerer answerer;
    // The record is swapped in the second dialog, after the form has accepted the first record and
    // before the job starts.
    answerer.handle(pressGenerate()).handle([&](QWidget* dialog) {
        action->setModel(unchecked);
        ModalAnswerer::answerFileDialog(dialog, {file});
    });
    action->execute();
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
    QTRY_VERIFY_WITH_TIMEOUT(!waitingDialog(), JOB_TIMEOUT_MS);

    // The job ran on the record the form checked: 1 x 1 inch at 72 PPI, 40 to 60 lenses per inch.
    const QString log = lastJobLog();
    QVERIFY2(log.contains("\toutputFile: " + file + "\n"), qPrintable(log));
    QVERIFY2(log.contains(QString("\tpitchStart: %1 in,\n").arg(1.0 / 40)), qPrintable(log));
    // The new record has had no sizes or pitches set, so this size and the pitch above can come
    // just from the first one.
    QCOMPARE(QImage(file).size(), QSize(72, 72));
}

void PitchTestActionTest::cancelledJobResumesViewport()
{
    // Large enough that Cancel lands while the strips are drawn.
    fillRecord("20", "300");
    const QString file = path("cancelled.png");
    ModalAnswerer answerer;
    answerer.handle(pressGenerate()).chooseFile(file);
    action->execute();

    QPointer<QDialog> waiting = waitingDialog();
    QVERIFY(waiting);
    auto* cancel = waiting->findChild<QPushButton*>("pushButton");
    QVERIFY(cancel);
    cancel->click();
    // The button is disabled within the click itself, so a second cancel cannot be sent while the
    // job winds down.
    QVERIFY(!cancel->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(waiting.isNull(), JOB_TIMEOUT_MS);
    QVERIFY(!QFileInfo::exists(file));
    // The generator's and the worker's "Interrupted" each resume the viewport: one pause, two resumes.
    QTRY_COMPARE_WITH_TIMEOUT(pauses->count(), 3, JOB_TIMEOUT_MS);
    // Gives a fourth signal time to arrive before the count is checked again.
    QTest::qWait(50);
    QCOMPARE(pauses->count(), 3);
    QCOMPARE(pauses->at(0).at(0).toBool(), true);
    QCOMPARE(pauses->at(1).at(0).toBool(), false);
    QCOMPARE(pauses->at(2).at(0).toBool(), false);
}

ONDRIX_TEST_MAIN(PitchTestActionTest)
#include "tst_pitchtestaction.moc"
