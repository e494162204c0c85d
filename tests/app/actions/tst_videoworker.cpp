/*
 * Runs the video job with a fake renderer, denoiser and encoder, and checks what it reports, what
 * it renders and how it ends. A Job builds a worker around the fakes; a test prepares them, calls
 * onStarted(), which does the whole job before it returns, and then reads the shared log and the
 * recorded reports. For each frame the worker turns the camera, renders one picture or one per
 * eye, denoises if the setting asks for it, and passes the result to the encoder. The last test
 * runs the worker on a thread of its own instead.
 */
#include "ContextTranslator.h"
#include "FakeRendering.h"
#include "ReferenceAnaglyph.h"
#include "TestSupport.h"

#include "Config.h"
#include "SettingsKeys.h"
#include "actions/SimulationVideoWorker.h"

#include <QTemporaryDir>
#include <QThread>

#include <cmath>

namespace {
// The status callbacks capture this, so a Job must stay where it was built and must not be moved.
struct Job
{
    // Shared with the fakes, so the record of their calls outlives the worker that owns them.
    std::shared_ptr<RenderLog> log = std::make_shared<RenderLog>();
    // Not owned: renderer and encoder point to objects inside the worker and are valid only as
    // long as it lives. Tests use them to set pictures, failures and callbacks before the start.
    FakeRenderer* renderer = nullptr;
    FakeEncoder* encoder = nullptr;
    std::shared_ptr<StatusController> primary = std::make_shared<StatusController>();
    std::shared_ptr<StatusController> secondary = std::make_shared<StatusController>();
    QList<Status> primaryReports;
    QList<Status> secondaryReports;
    std::unique_ptr<SimulationVideoWorker> worker;

    // The start and the step are camera rotations, eyes is the angle between the two eyes, and
    // every picture is 8 by 6 pixels. With the defaults frame 0 is at -0.2 and frame 1 at -0.1.
    Job(unsigned int frames, ImageRenderingType const& type, double start = -0.2, double step = 0.1, double eyes = 0.05)
    {
        auto fakeRenderer = std::make_unique<FakeRenderer>(log);
        auto fakeEncoder = std::make_unique<FakeEncoder>(log);
        // Taken before the moves below, which leave the unique pointers empty.
        renderer = fakeRenderer.get();
        encoder = fakeEncoder.get();
        worker = std::make_unique<SimulationVideoWorker>(std::move(fakeRenderer), std::make_unique<FakeDenoiser>(log),
                                                         std::move(fakeEncoder), start, step, frames, eyes, 8, 6, type);
        worker->setPrimaryStatusController(primary);
        worker->setSecondaryStatusController(secondary);
        // Every report is kept, so a test can check the whole sequence and not just the end.
        QObject::connect(primary.get(), &StatusController::status, [this](Status s) { primaryReports << s; });
        QObject::connect(secondary.get(), &StatusController::status, [this](Status s) { secondaryReports << s; });
    }

    // Gives one string per report, message and value together, such as "Rendering image 2 of 3
    // 33", so a single comparison covers texts, values and order.
    QStringList primaryMessages() const
    {
        QStringList result;
        for (Status const& s : primaryReports)
            result << QStringLiteral("%1 %2").arg(s.getMessage()).arg(s.getValue());
        return result;
    }
    // Needs at least one report, because QList::last() must not be called on an empty list.
    Status last() const { return primaryReports.last(); }
    QStringList secondaryMessages() const
    {
        QStringList result;
        for (Status const& s : secondaryReports)
            result << QStringLiteral("%1 %2").arg(s.getMessage()).arg(s.getValue());
        return result;
    }
    // The highest value of the lower bar tells how far the job went: 50 after rendering alone, 100
    // after denoising. Without reports it is 0.
    int secondaryMaximum() const
    {
        int maximum = 0;
        for (Status const& s : secondaryReports)
            maximum = std::max<int>(maximum, s.getValue());
        return maximum;
    }
};
} // namespace

class VideoWorkerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }
    // Denoising is off unless a test turns it on. It is written before every test and data row,
    // since the setting stays in the file from one to the next.
    void init() { TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, false); }

    void progressCountsFrames_data()
    {
        QTest::addColumn<unsigned int>("frames");
        QTest::addColumn<QStringList>("expected");
        QStringList ten = {"Initialization 100"};
        // The bar shows the share of frames already done when a frame begins, so the first of ten
        // is at 0 and the last at 90.
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("Rendering image %1 of 10 %2").arg(i + 1).arg(i * 10);
        ten << "Final stage 100"
            << "Process completed 0";
        QTest::newRow("10 frames") << 10u << ten;
        // Shares are rounded, not cut: one of three is 33.3 and shows 33, two of three are 66.7
        // and show 67.
        QTest::newRow("3 frames") << 3u
                                  << QStringList({"Initialization 100", "Rendering image 1 of 3 0",
                                                  "Rendering image 2 of 3 33", "Rendering image 3 of 3 67",
                                                  "Final stage 100", "Process completed 0"});
        // Without frames no rendering step is reported, yet the job goes through its final stage
        // and completes.
        QTest::newRow("no frames") << 0u
                                   << QStringList({"Initialization 100", "Final stage 100", "Process completed 0"});
    }

    void progressCountsFrames()
    {
        QFETCH(unsigned int, frames);
        QFETCH(QStringList, expected);
        Job job(frames, ImageRenderingType::SINGLE_IMAGE);
        QSignalSpy finished(job.worker.get(), &SimulationVideoWorker::finished);
        job.worker->onStarted();
        QCOMPARE(job.primaryMessages(), expected);
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        QCOMPARE(finished.count(), 1);
        // The encoder is started and finished exactly once whatever the number of frames, even for
        // none.
        QCOMPARE(job.log->started, 1);
        QCOMPARE(job.log->frames.size(), int(frames));
        QCOMPARE(job.log->finished, 1);
        // Each angle is the start plus the steps taken so far, so frame 2 is at -0.2 + 2 * 0.1 =
        // 0.
        for (unsigned int i = 0; i < frames; ++i)
            QVERIFY(std::fabs(job.log->rotations[int(i)] - (-0.2 + i * 0.1)) < 1e-12);
        // Rendering only, no denoising: the lower bar stays in the first half.
        QVERIFY(job.secondaryMaximum() <= 50);
        QCOMPARE(job.log->denoised, 0);
    }

    void anaglyphTurnsBothEyes_data()
    {
        QTest::addColumn<bool>("denoise");
        QTest::addColumn<int>("secondaryMaximum");
        QTest::newRow("denoiser off") << false << 50;
        QTest::newRow("denoiser on") << true << 100;
    }

    void anaglyphTurnsBothEyes()
    {
        QFETCH(bool, denoise);
        QFETCH(int, secondaryMaximum);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, denoise);
        Job job(2, ImageRenderingType::COLOR_ANAGLYPH, -0.2, 0.1, 0.05);
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        // The eyes stand half their angle to each side of the frame's own angle, left first. Frame
        // 0 at -0.2 gives -0.2 + 0.025 = -0.175 and -0.2 - 0.025 = -0.225; frame 1 at -0.1 gives
        // -0.075 and -0.125.
        const QList<double> expected = {-0.175, -0.225, -0.075, -0.125};
        QCOMPARE(job.log->rotations.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(std::fabs(job.log->rotations[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
        QCOMPARE(job.log->frames, QList<QSize>({QSize(8, 6), QSize(8, 6)}));
        // Each eye is denoised by itself before the two are joined, so two frames make four calls.
        QCOMPARE(job.log->denoised, denoise ? 4 : 0);
        QCOMPARE(job.secondaryMaximum(), secondaryMaximum);
    }

    // Every frame is the anaglyph of its own two eyes, in sweep order, by the formula of its type.
    void anaglyphFramesJoinTheirEyes_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("colour anaglyph") << ImageRenderingType::COLOR_ANAGLYPH.value();
        QTest::newRow("grey anaglyph") << ImageRenderingType::GRAYSCALE_ANAGLYPH.value();
    }

    void anaglyphFramesJoinTheirEyes()
    {
        QFETCH(int, type);
        // The table carries the type as an int; the map gives back the enum object that the worker
        // needs.
        Job job(3, *Enum<ImageRenderingType>::map().value(type));
        // Each render call gets its own picture, told apart by the number of the call, so swapped
        // eyes or a picture from another frame show up as a difference.
        job.renderer->picture = &ReferenceAnaglyph::eye;
        job.encoder->keepImages = true;
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        QCOMPARE(job.log->images.size(), 3);
        for (int frame = 0; frame < 3; ++frame) {
            // Calls are counted from 0 through the whole job, left before right: frame 2 is made
            // of calls 4 and 5.
            const QImage left = ReferenceAnaglyph::eye(2 * frame, QSize(8, 6));
            const QImage right = ReferenceAnaglyph::eye(2 * frame + 1, QSize(8, 6));
            const QString difference =
                type == ImageRenderingType::COLOR_ANAGLYPH.value()
                    ? ReferenceAnaglyph::compare(job.log->images[frame], left, right, &ReferenceAnaglyph::balanced)
                    : ReferenceAnaglyph::compare(job.log->images[frame], left, right, &ReferenceAnaglyph::grey);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(difference)));
        }
    }

    // The two ways of making a frame are public: called before the job has started they make it too.
    void framesBeforeTheJobStarts()
    {
        Job job(2, ImageRenderingType::COLOR_ANAGLYPH);
        job.renderer->picture = &ReferenceAnaglyph::eye;
        // No sweep sets the angle before the job starts, so the frames are taken at the rotation
        // the camera has now.
        job.renderer->setCameraRotation(0.3);
        QCOMPARE(job.worker->generateSingleImage().pixel(2, 3), ReferenceAnaglyph::eye(0, QSize(8, 6)).pixel(2, 3));
        // The single image used call 0, so the pair is made of calls 1 and 2.
        const QImage pair = job.worker->generateAnaglyph();
        const QString difference =
            ReferenceAnaglyph::compare(pair, ReferenceAnaglyph::eye(1, QSize(8, 6)),
                                       ReferenceAnaglyph::eye(2, QSize(8, 6)), &ReferenceAnaglyph::balanced);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(job.log->rotations.size(), 3);
        // The eyes stand on both sides of the rotation set above: 0.3 + 0.025 and 0.3 - 0.025.
        QVERIFY(std::fabs(job.log->rotations[1] - 0.325) < 1e-12);
        QVERIFY(std::fabs(job.log->rotations[2] - 0.275) < 1e-12);
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        // Only the job's own two frames reach the encoder; the two made by hand before are not
        // among them.
        QCOMPARE(job.log->frames.size(), 2);
    }

    // The job's texts are the worker's: a translation of the SimulationVideoWorker context applies to every step.
    void stepsAreTranslatedAsTheWorkers_data()
    {
        QTest::addColumn<int>("type");
        // The render call that returns a picture of another size, counted from 0; -1 is never
        // reached.
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<QStringList>("secondary");
        QTest::addColumn<QString>("end");
        // One picture takes half the bar to render and half to denoise. With two eyes each of the
        // four steps takes a quarter.
        QTest::newRow("single") << 0 << -1
                                << QStringList(
                                       {"~Generating image... 0", "~Generating image... 50", "~Denoising image... 100"})
                                << "~Process completed";
        QTest::newRow("anaglyph") << 1 << -1
                                  << QStringList({"~Generating left image... 0", "~Generating left image... 25",
                                                  "~Generating right image... 25", "~Generating right image... 50",
                                                  "~Denoising left image... 75", "~Denoising right image... 100"})
                                  << "~Process completed";
        // Call 1 is the right eye. The sizes are compared only after both pictures have been
        // denoised, so the lower bar reaches 100 before the job fails.
        QTest::newRow("stereo pair of two sizes")
            << 2 << 1
            << QStringList({"~Generating left image... 0", "~Generating left image... 25",
                            "~Generating right image... 25", "~Generating right image... 50",
                            "~Denoising left image... 75", "~Denoising right image... 100"})
            << "~The left and right pictures of the stereo pair differ in size (8 x 6 and 9 x 6).";
    }

    void stepsAreTranslatedAsTheWorkers()
    {
        QFETCH(int, type);
        QFETCH(int, otherSize);
        QFETCH(QStringList, secondary);
        QFETCH(QString, end);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
        // Built before the Job, so that every text the worker makes passes through it. A text
        // without the "~" was looked up in another context or not translated at all.
        const ContextTranslator translator("SimulationVideoWorker", "~");
        Job job(1, *Enum<ImageRenderingType>::map().value(type));
        job.renderer->otherSizeOnCall = otherSize;
        job.worker->onStarted();
        QCOMPARE(job.secondaryMessages(), secondary);
        QCOMPARE(job.last().getMessage(), end);
        QCOMPARE(job.primaryMessages().first(), QString("~Initialization 100"));
    }

    // A cancel while the encoder finishes: a video put in place is a completed job; an encoder that stopped
    // for the cancel has left the old file, and the job was interrupted.
    void cancelWhileFinishing_data()
    {
        QTest::addColumn<bool>("primaryCancelled");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        // What counts is whether the encoder wrote the video, not whether a cancel was asked for.
        QTest::newRow("the video was put in place") << true << true << int(Status::COMPLETED) << "Process completed";
        QTest::newRow("the encoder stopped for the cancel")
            << true << false << int(Status::INTERRUPTED) << "Interrupted";
        QTest::newRow("only the encoder's bar was cancelled")
            << false << false << int(Status::INTERRUPTED) << "Interrupted";
    }

    void cancelWhileFinishing()
    {
        QFETCH(bool, primaryCancelled);
        QFETCH(bool, written);
        QFETCH(int, state);
        QFETCH(QString, message);
        Job job(2, ImageRenderingType::SINGLE_IMAGE);
        // Runs inside the encoder's finish step, so the cancel arrives when all frames are already
        // encoded. The captured references stay valid because onStarted() returns before the
        // locals go.
        job.encoder->onFinish = [&] {
            if (primaryCancelled)
                job.primary->interrupt();
            job.secondary->interrupt();
            return written;
        };
        job.worker->onStarted();
        QCOMPARE(job.log->finished, 1);
        QCOMPARE(int(job.last().getState()), state);
        QCOMPARE(job.last().getMessage(), message);
        // The end is reported once: a cancel must not lead to a second closing report.
        QCOMPARE(job.primaryMessages().count(QString("%1 0").arg(message)), 1);
    }

    // Cancel during the right picture: that frame is not encoded, there is no final stage and no finish().
    void cancelDuringTheRightPicture()
    {
        // Switched on to show that the left picture of the interrupted frame is not denoised
        // either.
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
        Job job(5, ImageRenderingType::GRAYSCALE_ANAGLYPH);
        job.renderer->onRender = [&job](int call) {
            // Calls 0 and 1 make the first frame, 2 and 3 the second, so the cancel comes in the
            // right picture of the second frame. That leaves four renders, but one encoded frame
            // and two denoised pictures.
            if (call == 3)
                job.primary->interrupt();
        };
        job.worker->onStarted();
        QCOMPARE(job.log->rotations.size(), 4);
        QCOMPARE(job.log->frames.size(), 1);
        QCOMPARE(job.log->denoised, 2);
        QCOMPARE(job.log->finished, 0);
        QVERIFY(!job.primaryMessages().contains("Final stage 100"));
        QCOMPARE(job.last().getMessage(), QString("Interrupted"));
        QCOMPARE(job.last().getState(), Status::INTERRUPTED);
    }

    // A failure of the renderer or the encoder is the job's failure, with its message; nothing after it runs.
    void failuresEndTheJob_data()
    {
        QTest::addColumn<int>("renderFails");
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<int>("encoderFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("framesAdded");
        // A single image takes one call, so a failure on call 2, the third, leaves two frames
        // added.
        QTest::newRow("render") << 2 << -1 << -1 << "The print picture cannot be read." << 2;
        // Frame 1 is the encoder's second, so one frame has been added before it.
        QTest::newRow("encode") << -1 << -1 << 1 << "The disk is full." << 1;
        QTest::newRow("stereo pair of two sizes")
            << -1 << 1 << -1 << "The left and right pictures of the stereo pair differ in size (8 x 6 and 9 x 6)." << 0;
    }

    void failuresEndTheJob()
    {
        QFETCH(int, renderFails);
        QFETCH(int, otherSize);
        QFETCH(int, encoderFails);
        QFETCH(QString, message);
        QFETCH(int, framesAdded);
        // Only a pair can differ in size, so that row needs an anaglyph; the other two use single
        // images.
        const bool stereo = otherSize >= 0;
        Job job(4, stereo ? ImageRenderingType::COLOR_ANAGLYPH : ImageRenderingType::SINGLE_IMAGE);
        // A value of -1 turns a failure off, since calls and frames are counted from 0.
        job.renderer->failOnCall = renderFails;
        job.renderer->otherSizeOnCall = otherSize;
        job.encoder->failOnFrame = encoderFails;
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::FAILED);
        QCOMPARE(job.last().getMessage(), message);
        QCOMPARE(job.log->frames.size(), framesAdded);
        // finish() is what puts the video in place. Called after a failure, it could replace the
        // old file with an incomplete one.
        QCOMPARE(job.log->finished, 0);
        QVERIFY(!job.primaryMessages().contains("Final stage 100"));
    }

    // The counter is as wide as the count: a job of more than 65,535 frames ends.
    void moreFramesThanSixteenBits()
    {
        // A 16-bit counter would wrap from 65,535 to 0, never reach 65,537 and so never end the
        // loop. Start and step are 0 because the angles do not matter here.
        Job job(65537, ImageRenderingType::SINGLE_IMAGE, 0.0, 0.0);
        job.renderer->reports.clear();
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        QCOMPARE(job.log->frames.size(), 65537);
    }

    // As the command runs it: on a thread of its own, the reports queued to this one.
    void runsOnItsThread()
    {
        Job job(3, ImageRenderingType::SINGLE_IMAGE);
        auto* thread = new QThread;
        // Released because the deleteLater connection below takes over the ownership; if the Job
        // kept it too, the worker would be deleted twice. From here on job.worker is null, and
        // job.renderer and job.encoder dangle once the worker is gone.
        SimulationVideoWorker* worker = job.worker.release();
        worker->moveToThread(thread);
        // The worker now belongs to the new thread, so its slot runs there and not in the thread
        // of the test.
        connect(thread, &QThread::started, worker, &SimulationVideoWorker::onStarted);
        connect(worker, &SimulationVideoWorker::finished, thread, &QThread::quit);
        // Qt carries out deferred deletions when a thread ends, so the worker is deleted even
        // though quit() stops the event loop.
        connect(worker, &SimulationVideoWorker::finished, worker, &QObject::deleteLater);
        // Made before the start, so a short job cannot end before the spy listens.
        QSignalSpy ended(thread, &QThread::finished);
        thread->start();
        QVERIFY(ended.wait(30000));
        // The thread may end before its queued reports have arrived here, so the test keeps
        // handling events until the last one has. The empty check comes first because last() needs
        // a report.
        QTRY_VERIFY(!job.primaryReports.isEmpty() && job.last().getState() == Status::COMPLETED);
        // A QThread may be deleted only after it has ended, which the wait above has made sure of.
        delete thread;
        QCOMPARE(job.log->frames.size(), 3);
    }
};

ONDRIX_TEST_MAIN(VideoWorkerTest)
#include "tst_videoworker.moc"
