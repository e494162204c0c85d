/*
 * Checks the Status value type, its builder and the controller that passes reports on by signal.
 * The builder hands out separate copies, the controller repeats its interrupted signal on each
 * call, and a report sent in a worker thread reaches a receiver in the test's thread once the
 * event loop runs.
 */
#include "TestSupport.h"

#include "Status.h"
#include "StatusController.h"

#include <QSignalSpy>

class StatusTest : public QObject
{
    Q_OBJECT

private slots:
    void newStatusHasDefaults_data();
    void newStatusHasDefaults();
    void valueIsNotClamped();
    void builderBuildsIndependentCopies();
    void interruptEmitsEveryCall();
    void reportsCrossThreadsQueued();
};

void StatusTest::newStatusHasDefaults_data()
{
    QTest::addColumn<Status>("status");
    QTest::newRow("default constructed") << Status();
    // A builder that was given nothing has to agree with the plain constructor, so both rows meet
    // the same checks.
    QTest::newRow("builder at once") << StatusBuilder::builder()->build();
}

void StatusTest::newStatusHasDefaults()
{
    QFETCH(Status, status);
    QVERIFY(status.getMessage().isEmpty());
    QVERIFY(status.getDescription().isEmpty());
    QCOMPARE(int(status.getValue()), 0);
    QVERIFY(status.isIndeterminate());
    QVERIFY(!status.isInterruptable());
    QVERIFY(!status.isInterrupted());
    QCOMPARE(status.getState(), Status::IDLE);
}

void StatusTest::valueIsNotClamped()
{
    Status status;
    // 255 lies far above a full 100 percent and still comes back as it was set; limiting it is
    // left to whoever shows it.
    status.setValue(255);
    QCOMPARE(int(status.getValue()), 255);
}

void StatusTest::builderBuildsIndependentCopies()
{
    auto builder = StatusBuilder::builder();
    builder->setMessage("Interlacing").setValue(42).setState(Status::RUNNING).setInterruptable(true);
    const Status first = builder->build();
    const Status second = builder->build();
    QCOMPARE(first.getMessage(), second.getMessage());
    QCOMPARE(first.getValue(), second.getValue());
    QCOMPARE(first.getState(), second.getState());

    // Changes the builder after building. If the results shared its data, first would now read
    // "Other" and 7.
    builder->setMessage("Other").setValue(7);
    QCOMPARE(first.getMessage(), QString("Interlacing"));
    QCOMPARE(int(first.getValue()), 42);
    QVERIFY(first.isInterruptable());
}

void StatusTest::interruptEmitsEveryCall()
{
    auto controller = std::make_shared<StatusController>();
    QSignalSpy spy(controller.get(), &StatusController::interrupted);
    QVERIFY(!controller->isInterrupted());
    controller->interrupt();
    // The flag is already set by the first call, yet the second one emits again, so listeners have
    // to cope with repeats.
    controller->interrupt();
    QCOMPARE(spy.count(), 2);
    QVERIFY(controller->isInterrupted());
    controller->setStatus(Status()); // nothing connected to status: harmless
}

void StatusTest::reportsCrossThreadsQueued()
{
    auto controller = std::make_shared<StatusController>();
    QObject receiver;
    QList<Status> received;
    connect(controller.get(), &StatusController::status, &receiver, [&](Status s) { received << s; },
            Qt::QueuedConnection);
    // The lambda holds its own shared pointer, so the controller lives as long as the worker needs
    // it.
    QThread* thread = QThread::create([controller] {
        controller->setStatus(StatusBuilder::builder()->setMessage("from worker").setValue(100).build());
    });
    thread->start();
    // Waiting here runs no event loop, so the queued report is delivered only in the QTRY_COMPARE
    // below. The wait also makes the delete safe, as a running QThread must not be destroyed.
    thread->wait();
    delete thread;
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().getMessage(), QString("from worker"));
    QCOMPARE(int(received.first().getValue()), 100);
}

ONDRIX_TEST_MAIN(StatusTest)
#include "tst_status.moc"
