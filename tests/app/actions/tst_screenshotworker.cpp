/*
 * Runs a ScreenshotWorker against a fake renderer and a fake denoiser, then checks the statuses it
 * reports, the camera rotations it asks for and the picture it leaves on disk. A Job wires these
 * together for one target file. A test first adjusts the fake through job.renderer, then calls
 * onStarted() directly and reads the reports, the log and the file as soon as that call returns,
 * with no event loop in between. The denoiser switch lives in a settings file shared by the tests,
 * so it is set before the worker starts.
 */
#include "ContextTranslator.h"
#include "FakeRendering.h"
#include "ReferenceAnaglyph.h"
#include "TestSupport.h"

#include "Config.h"
#include "SettingsKeys.h"
#include "actions/ScreenshotWorker.h"

#include "Position.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>

namespace {
// A Job has to stay where it was built: the status connection made in its constructor captures
// this, so a moved Job would go on filling the old object's list.
struct Job
{
    // Handed to both fakes, so rotations and denoiser calls land in one record that the test can
    // still read whatever the worker does with them.
    std::shared_ptr<RenderLog> log = std::make_shared<RenderLog>();
    // Does not own the fake. The worker does, so this pointer is good only while the worker keeps
    // its renderer.
    FakeRenderer* renderer = nullptr;
    std::shared_ptr<StatusController> controller = std::make_shared<StatusController>();
    QList<Status> reports;
    // Declared last and therefore destroyed first, while the report list and the controller it may
    // still use exist.
    std::unique_ptr<ScreenshotWorker> worker;

    Job(QString const& file, ImageRenderingType const& type, double distance = 20.0)
    {
        auto fake = std::make_unique<FakeRenderer>(log);
        // The address has to be taken before fake is moved into the worker; afterwards fake.get()
        // is null.
        renderer = fake.get();
        renderer->setCameraPosition(Position(0.0, 0.0, distance));
        renderer->setCameraRotation(0.1);
        worker =
            std::make_unique<ScreenshotWorker>(std::move(fake), std::make_unique<FakeDenoiser>(log), file, 12, 9, type);
        worker->setStatusController(controller);
        // A functor connected without a context object runs straight away in the emitting thread,
        // so reports holds the statuses in the order they were sent. The connection is made before
        // the job starts, so the first step is not missed.
        QObject::connect(controller.get(), &StatusController::status, [this](Status s) { reports << s; });
    }

    // Flattens each report to "message value", such as "Writing image to disk 100", so that a
    // whole run can be compared as one list. The state is left out; tests that care about it read
    // last() or firstFailure().
    QStringList steps() const
    {
        QStringList result;
        for (Status const& s : reports)
            result << QStringLiteral("%1 %2").arg(s.getMessage()).arg(s.getValue());
        return result;
    }
    // Needs at least one report, because QList::last() may not be called on an empty list.
    Status last() const { return reports.last(); }
    // The first report that says the job failed: the one the command shows.
    Status firstFailure() const
    {
        for (Status const& s : reports)
            if (s.getState() == Status::FAILED)
                return s;
        // Without a failure the caller gets a default Status, which is not one of the reports.
        return Status();
    }
};
} // namespace

class ScreenshotWorkerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // Points the configuration at a temporary folder before any test writes to it, so a run does
    // not alter the user's own settings.
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }
    // Qt Test calls this before every data row. A row that switches the denoiser on therefore
    // cannot change the reports of the next one.
    void init() { TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, false); }

    void writesEveryFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("JPEG") << "shot.jpg" << QByteArray("jpeg");
        QTest::newRow("PNG") << "shot.png" << QByteArray("png");
        QTest::newRow("TIFF") << "shot.tif" << QByteArray("tiff");
    }

    void writesEveryFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        Job job(dir.filePath(name), ImageRenderingType::SINGLE_IMAGE);
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        QImageReader reader(dir.filePath(name));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(12, 9));
        // JPEG is lossy, so the red value may be off by up to 4 from 200; an exact comparison
        // would suit only the lossless rows.
        QVERIFY(qAbs(qRed(image.pixel(5, 5)) - 200) <= 4);
    }

    // The library's values mapped onto the job's scale: halves round away from zero.
    void reportsMapOntoOneScale_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("denoise");
        QTest::addColumn<QStringList>("expected");
        // A single picture takes the lower half of the scale. The renderer's 1 becomes 0.5 and
        // rounds to 1, its 2 becomes exactly 1, and its 100 becomes 50. With no denoising, the
        // next report jumps from 50 to 100.
        QTest::newRow("single, denoiser off")
            << 0 << false
            << QStringList({"Generating image... 1", "Generating image... 1", "Generating image... 50",
                            "Writing image to disk 100", "Process completed 0"});
        QTest::newRow("single, denoiser on")
            << 0 << true
            << QStringList({"Generating image... 1", "Generating image... 1", "Generating image... 50",
                            "Denoising image... 100", "Writing image to disk 100", "Process completed 0"});
        // With two eyes each render gets a quarter. For the left one 1, 2 and 100 give 0.25, 0.5
        // and 25, reported as 0, 1 and 25. The right one starts from 25, so 25.25, 25.5 and 50
        // become 25, 26 and 50. The denoiser's two passes end at 75 and 100.
        QTest::newRow("anaglyph, denoiser on")
            << 1 << true
            << QStringList({"Generating left image... 0", "Generating left image... 1", "Generating left image... 25",
                            "Generating right image... 25", "Generating right image... 26",
                            "Generating right image... 50", "Denoising left image... 75",
                            "Denoising right image... 100", "Writing image to disk 100", "Process completed 0"});
    }

    void reportsMapOntoOneScale()
    {
        QFETCH(int, type);
        QFETCH(bool, denoise);
        QFETCH(QStringList, expected);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, denoise);
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), *Enum<ImageRenderingType>::map().value(type));
        // 1 and 2 are chosen because they fall on or beside the halves once scaled down, which is
        // where a different rounding would show.
        job.renderer->reports = {1, 2, 100};
        job.worker->onStarted();
        QCOMPARE(job.steps(), expected);
    }

    // The left eye turned one way, the right one the other; the saved picture is their anaglyph, pixel by pixel.
    void anaglyphEyes_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("colour anaglyph") << ImageRenderingType::COLOR_ANAGLYPH.value();
        QTest::newRow("grey anaglyph") << ImageRenderingType::GRAYSCALE_ANAGLYPH.value();
    }

    void anaglyphEyes()
    {
        QFETCH(int, type);
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), *Enum<ImageRenderingType>::map().value(type), 20.0);
        job.renderer->picture = &ReferenceAnaglyph::eye;
        job.worker->onStarted();
        // With the camera at distance 20 each eye turns by atan(0.125), about 0.1244 rad. Starting
        // from the rotation 0.1 set by Job, the left eye is expected near 0.2244 and the right one
        // near -0.0244.
        const double half = std::atan(2.5 / 20.0);
        // QCOMPARE leaves the test when it fails, so the two index accesses below are reached only
        // if both entries exist.
        QCOMPARE(job.log->rotations.size(), 2);
        QVERIFY(std::fabs(job.log->rotations[0] - (0.1 + half)) < 1e-12);
        QVERIFY(std::fabs(job.log->rotations[1] - (0.1 - half)) < 1e-12);
        const QImage shot(dir.filePath("shot.png"));
        const QImage left = ReferenceAnaglyph::eye(0, QSize(12, 9));
        const QImage right = ReferenceAnaglyph::eye(1, QSize(12, 9));
        const QString difference = type == ImageRenderingType::COLOR_ANAGLYPH.value()
                                       ? ReferenceAnaglyph::compare(shot, left, right, &ReferenceAnaglyph::balanced)
                                       : ReferenceAnaglyph::compare(shot, left, right, &ReferenceAnaglyph::grey);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The two ways of making the picture are public: called before the job has started they make it too.
    void imagesBeforeTheJobStarts()
    {
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), ImageRenderingType::GRAYSCALE_ANAGLYPH);
        job.renderer->picture = &ReferenceAnaglyph::eye;
        // The fake numbers its pictures by render call. This call gets picture 0, so the pair made
        // next is compared with pictures 1 and 2 instead of 0 and 1.
        const QImage single = job.worker->generateSingleImage();
        QCOMPARE(single.size(), QSize(12, 9));
        QCOMPARE(single.pixel(3, 4), ReferenceAnaglyph::eye(0, QSize(12, 9)).pixel(3, 4));
        const QImage pair = job.worker->generateAnaglyph();
        const QString difference =
            ReferenceAnaglyph::compare(pair, ReferenceAnaglyph::eye(1, QSize(12, 9)),
                                       ReferenceAnaglyph::eye(2, QSize(12, 9)), &ReferenceAnaglyph::grey);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The job itself still runs from the start.
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::COMPLETED);
        // One render for the single image, two for the first anaglyph and two for the job itself.
        QCOMPARE(job.log->rotations.size(), 5);
    }

    // The job's texts are the worker's: a translation of the ScreenshotWorker context applies to every step.
    void stepsAreTranslatedAsTheWorkers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("single") << 0 << -1
                                << QStringList({"~Generating image... 0", "~Generating image... 50",
                                                "~Denoising image... 100", "~Writing image to disk 100",
                                                "~Process completed 0"});
        QTest::newRow("anaglyph") << 1 << -1
                                  << QStringList({"~Generating left image... 0", "~Generating left image... 25",
                                                  "~Generating right image... 25", "~Generating right image... 50",
                                                  "~Denoising left image... 75", "~Denoising right image... 100",
                                                  "~Writing image to disk 100", "~Process completed 0"});
        // The size check comes after both pictures are denoised, so the steps up to 100 still
        // appear. The failure text then takes the place of the writing and completion steps, and
        // the value falls back to 0.
        QTest::newRow("stereo pair of two sizes")
            << 2 << 1
            << QStringList({"~Generating left image... 0", "~Generating left image... 25",
                            "~Generating right image... 25", "~Generating right image... 50",
                            "~Denoising left image... 75", "~Denoising right image... 100",
                            "~The left and right pictures of the stereo pair differ in size (12 x 9 and 13 x 9). 0"});
    }

    void stepsAreTranslatedAsTheWorkers()
    {
        QFETCH(int, type);
        QFETCH(int, otherSize);
        QFETCH(QStringList, expected);
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
        // Has to exist before the worker builds its texts. It marks translations from the named
        // context with "~", so a text looked up in another context would show up without the mark.
        const ContextTranslator translator("ScreenshotWorker", "~");
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), *Enum<ImageRenderingType>::map().value(type));
        job.renderer->otherSizeOnCall = otherSize;
        job.worker->onStarted();
        QCOMPARE(job.steps(), expected);
    }

    void cancelDuringTheLeftPicture()
    {
        TestSupport::writeSetting(SettingsKeys::DENOISER_ENABLED, true);
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), ImageRenderingType::COLOR_ANAGLYPH);
        // Cancels from inside the first render call, when the left picture is being made and the
        // right one has not been asked for.
        job.renderer->onRender = [&job](int) { job.controller->interrupt(); };
        job.worker->onStarted();
        QCOMPARE(job.log->rotations.size(), 1);
        // The denoiser is switched on for this test; otherwise a count of 0 would say nothing
        // about the cancel.
        QCOMPARE(job.log->denoised, 0);
        QCOMPARE(job.last().getState(), Status::INTERRUPTED);
        QCOMPARE(job.last().getMessage(), QString("Interrupted"));
        QVERIFY(!QFile::exists(dir.filePath("shot.png")));
    }

    // A cancel pressed before the job's thread has started stops the picture that is rendered then.
    void cancelBeforeTheStartReachesTheRenderer()
    {
        QTemporaryDir dir;
        Job job(dir.filePath("shot.png"), ImageRenderingType::SINGLE_IMAGE);
        // The order matters: the interrupt is sent while no render is running, so the worker has
        // to carry it over to the render it starts afterwards.
        job.controller->interrupt();
        job.worker->onStarted();
        QVERIFY(job.renderer->cancelledBeforeRender);
        QCOMPARE(job.last().getState(), Status::INTERRUPTED);
        QVERIFY(!QFile::exists(dir.filePath("shot.png")));
    }

    // Nothing that failed ends in "Process completed", and no half file is left.
    void failuresEndTheJob_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // This column and the next hold the index of the render call to spoil, counted from 0,
        // with -1 for none. The stereo row uses 1, so only its second picture has a different
        // size.
        QTest::addColumn<int>("renderFails");
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("unwritable folder")
            << "missing/shot.png" << 0 << -1 << -1 << "The screenshot could not be written to";
        QTest::newRow("no writer for the extension") << "shot.xyz" << 0 << -1 << -1 << "Pictures of type \"xyz\"";
        QTest::newRow("render failed") << "shot.png" << 0 << 0 << -1 << "The print picture cannot be read.";
        QTest::newRow("stereo pair of two sizes") << "shot.png" << 2 << -1 << 1 << "The left and right pictures";
    }

    void failuresEndTheJob()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, renderFails);
        QFETCH(int, otherSize);
        QFETCH(QString, messageStart);
        QTemporaryDir dir;
        Job job(dir.filePath(name), *Enum<ImageRenderingType>::map().value(type));
        job.renderer->failOnCall = renderFails;
        job.renderer->otherSizeOnCall = otherSize;
        job.worker->onStarted();
        QCOMPARE(job.last().getState(), Status::FAILED);
        // Only the beginning is compared, since the full text can go on with details such as the
        // path in the temporary folder. The actual message is printed when the check fails.
        QVERIFY2(job.last().getMessage().startsWith(messageStart), qPrintable(job.last().getMessage()));
        // The command shows the first failure it sees: it names the reason, not the step.
        QVERIFY2(job.firstFailure().getMessage().startsWith(messageStart), qPrintable(job.firstFailure().getMessage()));
        QVERIFY(!job.steps().contains("Process completed 0"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included below it.
ONDRIX_TEST_MAIN(ScreenshotWorkerTest)
#include "tst_screenshotworker.moc"
