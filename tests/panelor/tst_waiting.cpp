/*
 * Drives the progress widgets and the dialog around them the way the program does: reports enter
 * through a StatusController, partly from worker threads, and clicks on Cancel go back to the
 * controller as an interrupt. A report sent in the widget's own thread shows at once, while one
 * from another thread needs the event loop, so the tests wait only for the latter. The dialog
 * tests follow ownership and closing: which attempts to close are refused, which succeed, and what
 * is deleted afterwards.
 */
#include "TestSupport.h"
#include "ui_AdvancedWaitingWidget.h"
#include "ui_WaitingWidget.h"

#include "AdvancedWaitingWidget.h"
#include "SimpleDialog.h"
#include "WaitingWidget.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QWindow>

namespace {
// Builds a running report; the narrow type allows values up to 255, so a test can go beyond the
// bar's 100.
Status report(const QString& message, unsigned char value)
{
    return StatusBuilder::builder()->setMessage(message).setValue(value).setState(Status::RUNNING).build();
}

// Returns after the worker has ended. The report has been emitted by then but is still queued for
// the widget, so callers have to let the event loop run before they look for it.
void sendFromThread(const std::shared_ptr<StatusController>& controller, const Status& status)
{
    std::unique_ptr<QThread> thread(QThread::create([controller, status] { controller->setStatus(status); }));
    thread->start();
    thread->wait();
}
} // namespace

// The tests find buttons and bars by object name, so renaming one in a form makes findChild return
// null here.
class WaitingTest : public QObject
{
    Q_OBJECT

private slots:
    void formsHaveTheirFixedGeometry();
    void barStartsAt24();
    void reportMovesTheBar_data();
    void reportMovesTheBar();
    void replacedControllerStillMovesButCancelGoesToNewest();
    void cancelInterruptsOwnControllerOnce();
    void advancedCancelsPrimaryThenSecondary();
    void advancedBarsFollowTheirControllers();
    void dialogTakesContentSizeAndDeletesIt();
    void waitingDialogIsNotDismissedByUser_data();
    void waitingDialogIsNotDismissedByUser();
    void waitingDialogClosesWhenThreadEnds();
};

void WaitingTest::formsHaveTheirFixedGeometry()
{
    WaitingWidget waiting(nullptr);
    QCOMPARE(waiting.objectName(), QString("WaitingWidget"));
    QCOMPARE(waiting.size(), QSize(400, 100));
    QCOMPARE(waiting.findChild<QPushButton*>("pushButton")->geometry(), QRect(160, 60, 80, 22));
    QCOMPARE(waiting.findChild<QPushButton*>("pushButton")->text(), QString("Cancel"));
    QCOMPARE(waiting.findChild<QProgressBar*>("progressBar")->geometry(), QRect(20, 20, 361, 23));

    AdvancedWaitingWidget advanced(nullptr);
    QCOMPARE(advanced.objectName(), QString("AdvancedWaitingWidget"));
    QCOMPARE(advanced.size(), QSize(400, 131));
    QCOMPARE(advanced.findChild<QPushButton*>("pushButton")->geometry(), QRect(160, 90, 80, 22));
    QCOMPARE(advanced.findChild<QProgressBar*>("primaryProgressBar")->geometry(), QRect(20, 20, 361, 23));
    QCOMPARE(advanced.findChild<QProgressBar*>("secondaryProgressBar")->geometry(), QRect(20, 50, 361, 23));

    // The forms name only a widget that has no name yet.
    QWidget named;
    named.setObjectName("kept");
    // Runs the generated setup on a plain widget that was named beforehand, which the real widgets
    // cannot show.
    Ui::WaitingWidget().setupUi(&named);
    QCOMPARE(named.objectName(), QString("kept"));
    QWidget advancedNamed;
    advancedNamed.setObjectName("kept too");
    Ui::AdvancedWaitingWidget().setupUi(&advancedNamed);
    QCOMPARE(advancedNamed.objectName(), QString("kept too"));
}

void WaitingTest::barStartsAt24()
{
    WaitingWidget widget(nullptr);
    widget.setStatusController(std::make_shared<StatusController>());
    const QProgressBar* bar = widget.findChild<QProgressBar*>("progressBar");
    // 24 is the value set in the form; setting a controller does not reset it, and the bar keeps
    // it until a first valid report.
    QCOMPARE(bar->value(), 24);
    QCOMPARE(bar->text(), QString("24%"));
}

void WaitingTest::reportMovesTheBar_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("barValue");
    QTest::newRow("message becomes the text") << "Interlacing" << 50 << "Interlacing" << 50;
    // The bar fills the placeholders itself: %v is the value 40, %m the maximum 100 and %p the
    // percentage, here 40.
    QTest::newRow("format placeholders are filled") << "Step %v of %m (%p%)" << 40 << "Step 40 of 100 (40%)" << 40;
    // QProgressBar ignores a value outside its range, so the text changes but the bar stays at 24,
    // and %v shows that old number.
    QTest::newRow("value above 100 keeps the old value") << "Value %v" << 150 << "Value 24" << 24;
    QTest::newRow("empty message shows nothing") << "" << 100 << "" << 100;
}

void WaitingTest::reportMovesTheBar()
{
    QFETCH(QString, message);
    QFETCH(int, value);
    WaitingWidget widget(nullptr);
    auto controller = std::make_shared<StatusController>();
    widget.setStatusController(controller);
    const QProgressBar* bar = widget.findChild<QProgressBar*>("progressBar");

    // Reports come from worker threads and reach the bar queued.
    sendFromThread(controller, report(message, static_cast<unsigned char>(value)));
    // The worker has finished, but the event loop has not run since, so the bar must still be
    // untouched. A change here would mean that the widget was altered from the worker's thread.
    QCOMPARE(bar->value(), 24);
    // Compares the format, which holds the message as sent; the text has its placeholders already
    // filled.
    QTRY_COMPARE(bar->format(), message);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->minimum(), 0);
    QTEST(bar->text(), "text");
    QTEST(bar->value(), "barValue");
}

void WaitingTest::replacedControllerStillMovesButCancelGoesToNewest()
{
    WaitingWidget widget(nullptr);
    auto first = std::make_shared<StatusController>();
    auto second = std::make_shared<StatusController>();
    widget.setStatusController(first);
    widget.setStatusController(second);
    QCOMPARE(widget.getStatusController(), second);
    const QProgressBar* bar = widget.findChild<QProgressBar*>("progressBar");

    // Sent in the widget's own thread, so the bar is up to date when the call returns. The
    // replaced controller is still connected and moves the bar.
    first->setStatus(report("first", 10));
    QCOMPARE(bar->text(), QString("first"));
    second->setStatus(report("second", 20));
    QCOMPARE(bar->text(), QString("second"));

    QTest::mouseClick(widget.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(second->isInterrupted());
    // Reports are taken from both controllers, but Cancel must reach the newest one alone.
    QVERIFY(!first->isInterrupted());
}

void WaitingTest::cancelInterruptsOwnControllerOnce()
{
    WaitingWidget widget(nullptr);
    // The widget brings a controller of its own, so Cancel has a target even before one is set
    // from outside.
    const std::shared_ptr<StatusController> own = widget.getStatusController();
    QVERIFY(own);
    QSignalSpy interrupted(own.get(), &StatusController::interrupted);
    QPushButton* button = widget.findChild<QPushButton*>("pushButton");
    QTest::mouseClick(button, Qt::LeftButton);
    // The first click disabled the button, so this one does nothing. The controller would emit
    // again on a second interrupt, so a count of 1 proves that the button holds it back.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QVERIFY(own->isInterrupted());
    QCOMPARE(interrupted.count(), 1);
}

void WaitingTest::advancedCancelsPrimaryThenSecondary()
{
    AdvancedWaitingWidget widget(nullptr);
    auto primary = std::make_shared<StatusController>();
    auto secondary = std::make_shared<StatusController>();
    widget.setPrimaryStatusController(primary);
    widget.setSecondaryStatusController(secondary);
    QStringList order;
    // Both handlers run directly in this thread and append to the same list, so the list records
    // the order in which the controllers were interrupted.
    connect(primary.get(), &StatusController::interrupted, this, [&] { order << "primary"; });
    connect(secondary.get(), &StatusController::interrupted, this, [&] { order << "secondary"; });
    QPushButton* button = widget.findChild<QPushButton*>("pushButton");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(order, (QStringList{"primary", "secondary"}));
    QVERIFY(!button->isEnabled());
}

void WaitingTest::advancedBarsFollowTheirControllers()
{
    AdvancedWaitingWidget widget(nullptr);
    auto primary = std::make_shared<StatusController>();
    auto secondary = std::make_shared<StatusController>();
    widget.setPrimaryStatusController(primary);
    widget.setSecondaryStatusController(secondary);
    QCOMPARE(widget.getPrimaryStatusController(), primary);
    QCOMPARE(widget.getSecondaryStatusController(), secondary);
    const QProgressBar* upper = widget.findChild<QProgressBar*>("primaryProgressBar");
    const QProgressBar* lower = widget.findChild<QProgressBar*>("secondaryProgressBar");

    // One bar is fed from a worker and the other directly, and after each report the opposite bar
    // is checked, so crossed connections would show.
    sendFromThread(primary, report("Frame 3", 30));
    QTRY_COMPARE(upper->text(), QString("Frame 3"));
    QCOMPARE(upper->value(), 30);
    // Still the form's starting value, as nothing was reported to the secondary controller yet.
    QCOMPARE(lower->value(), 24);

    secondary->setStatus(report("Denoising", 80));
    QCOMPARE(lower->text(), QString("Denoising"));
    QCOMPARE(lower->value(), 80);
    QCOMPARE(upper->value(), 30);
}

void WaitingTest::dialogTakesContentSizeAndDeletesIt()
{
    // QPointer turns null when its object is destroyed, which is how the end of the test sees both
    // deletions.
    QPointer<QWidget> content = new QWidget;
    content->resize(400, 100);
    QPointer<SimpleDialog> dialog = new SimpleDialog(content, nullptr);
    QCOMPARE(content->parentWidget(), dialog.data());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->minimumSize(), QSize(400, 100));
    QCOMPARE(dialog->maximumSize(), QSize(400, 100));
    // The dialog took its fixed size from the content when it was built; a later resize of the
    // content must not move the limits.
    content->resize(600, 300);
    QCOMPARE(dialog->minimumSize(), QSize(400, 100));
    QCOMPARE(dialog->maximumSize(), QSize(400, 100));

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->size(), QSize(400, 100));
    // A form's dialog closes on Escape as any dialog does.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Deletion on close is put off to the event loop, so it has to be waited for. The content is a
    // child of the dialog and is gone at the same moment, so it needs no wait.
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(content.isNull());
}

void WaitingTest::waitingDialogIsNotDismissedByUser_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::newRow("waiting widget") << false;
    QTest::newRow("advanced waiting widget") << true;
}

void WaitingTest::waitingDialogIsNotDismissedByUser()
{
    QFETCH(bool, advanced);
    // The two widget classes have no common pointer type for the conditional operator, so one side
    // is cast to QWidget.
    QWidget* content =
        advanced ? static_cast<QWidget*>(new AdvancedWaitingWidget(nullptr)) : new WaitingWidget(nullptr);
    QPointer<SimpleDialog> dialog = new SimpleDialog(content, nullptr);
    // Nothing was set on the dialog itself: the refusal follows from the kind of content it was
    // given.
    QVERIFY(!dialog->isUserDismissable());
    dialog->setModal(true);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // The window system's close request (the title bar's close button).
    dialog->windowHandle()->close();
    // Checks the pointer first, since a dialog that had closed could be deleted already.
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());

    // The program's own close at the job's end still closes it.
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void WaitingTest::waitingDialogClosesWhenThreadEnds()
{
    auto* widget = new WaitingWidget(nullptr);
    auto controller = std::make_shared<StatusController>();
    widget->setStatusController(controller);
    QPointer<SimpleDialog> dialog = new SimpleDialog(widget, nullptr);
    dialog->setModal(true);

    // Fixes the order: the worker waits until Escape has been tried, so the dialog cannot close by
    // the thread's end before the key press was tested.
    QSemaphore escapeTried;
    QThread* thread = QThread::create([&escapeTried, controller] {
        escapeTried.acquire();
        controller->setStatus(report("done", 100));
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The signal comes from the worker's side while the dialog lives in this thread, so close runs
    // here, from the event loop inside exec.
    connect(thread, &QThread::finished, dialog, &QWidget::close);
    thread->start();
    // exec below blocks, so the key press is scheduled beforehand and happens inside its event
    // loop. The release has to follow the key press, or the worker could finish first.
    QTimer::singleShot(50, dialog, [&] {
        QTest::keyClick(dialog, Qt::Key_Escape);
        escapeTried.release();
    });
    const int result = dialog->exec();
    // Closing a dialog without accepting it gives Rejected, so this is the normal result when the
    // job ends and says nothing about a failure.
    QCOMPARE(result, int(QDialog::Rejected));
    QTRY_VERIFY(dialog.isNull());
}

ONDRIX_TEST_MAIN(WaitingTest)
#include "tst_waiting.moc"
