/*
 * Runs views jobs on small generated pictures and checks the reports, the files left on disk and
 * the pixels in them. The pictures are written once into a temporary folder. A test then fills a
 * ViewsJob, usually through pairJob, and hands it to runJob, which drives the worker on the test's
 * own thread and collects its signals in a JobResult. The state or message of the last report is
 * checked before the views are read back. Tests give their jobs separate output folders, so that a
 * folder's listing shows what one job left there. The final test repeats a job on a separate
 * thread with the usual signal wiring.
 */
#include "TestSupport.h"
#include "ViewsScene.h"

#include "views/ViewsWorker.h"

#include "StatusController.h"

#include <opencv2/core/utility.hpp>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sched.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>

namespace {
// What one run emitted, filled by the lambdas in runJob. The signals are counted or listed rather
// than flagged, so a second finished or viewsSaved shows up as a wrong number, and an empty
// `saved` means that no views were announced.
struct JobResult
{
    QList<Status> reports;
    int finished = 0;
    QList<QStringList> saved;

    // With no report at all this gives a default Status instead of reaching into an empty list.
    Status last() const { return reports.isEmpty() ? Status() : reports.last(); }
    QStringList messages() const
    {
        QStringList list;
        for (const Status& s : reports)
            list << s.getMessage();
        return list;
    }
};

// Runs the job on this thread; cancelAt interrupts it as soon as that message is reported.
JobResult runJob(const ViewsJob& job, const QString& cancelAt = QString(),
                 const std::function<void(const QString&)>& onMessage = {})
{
    JobResult result;
    ViewsWorker worker(job);
    auto controller = std::make_shared<StatusController>();
    worker.setStatusController(controller);
    // The lambda is connected without a context object, so it runs inside the emission, before the
    // worker goes on from its report. An interrupt is therefore already set when the reported step
    // begins. onMessage comes first, so it also sees the message at which the job is cancelled.
    QObject::connect(controller.get(), &StatusController::status, [&](const Status& s) {
        result.reports << s;
        if (onMessage)
            onMessage(s.getMessage());
        if (!cancelAt.isEmpty() && s.getMessage() == cancelAt)
            controller->interrupt();
    });
    QObject::connect(&worker, &ViewsWorker::finished, [&] { ++result.finished; });
    QObject::connect(&worker, &ViewsWorker::viewsSaved, [&](const QStringList& files) { result.saved << files; });
    // Called directly, without an event loop: when it returns, the reports of the job have been
    // collected and the result can be read.
    worker.onStarted();
    return result;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows moved down by `rows` and turned by `angle` (radians) about the centre, edges repeated.
QImage moved(const QImage& image, double rows, double angle)
{
    // The loop walks the output pixels and looks up the source of each, so a turn leaves no holes.
    // With rows = 5 and no angle, output row 12 takes source row 7, and output rows 0 to 4, whose
    // source would lie above the picture, are clamped to row 0.
    QImage out(image.size(), QImage::Format_RGB888);
    const double cx = 0.5 * (image.width() - 1);
    const double cy = 0.5 * (image.height() - 1);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The source of (x, y): the inverse turn and shift, nearest pixel.
            const double dx = x - cx;
            const double dy = y - rows - cy;
            const int sx = std::clamp(int(std::lround(c * dx + s * dy + cx)), 0, image.width() - 1);
            const int sy = std::clamp(int(std::lround(-s * dx + c * dy + cy)), 0, image.height() - 1);
            out.setPixel(x, y, image.pixel(sx, sy));
        }
    return out;
}

// Peak signal-to-noise ratio in dB over the three colour channels; higher means closer. A mean
// squared error of 65 gives about 30 dB. Equal pictures would divide by zero and get 99.0 instead,
// which is why callers test `p < 99.0` for "not identical". The loops take their bounds from `a`,
// so `b` must be at least as large.
double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < 3 * x.width(); ++i) {
            const double d = double(x.constScanLine(row)[i]) - double(y.constScanLine(row)[i]);
            sum += d * d;
        }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
}

// The mean column of the red on a picture whose other colours have as much green as red, weighted by how much
// redder a pixel is: a square moved by a fraction of a pixel keeps its exact centre.
double redColumn(const QImage& image)
{
    double sum = 0.0;
    double weights = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Grey and blue weigh 0 and pure red 255. A pixel half red and half grey 90 is about
            // (172, 45, 45) and weighs 127, half as much, so a blended edge shifts the mean by the
            // right fraction.
            const double w = std::max(0, qRed(pixel) - qGreen(pixel));
            sum += w * x;
            weights += w;
        }
    // No red anywhere gives -1, which is no valid column.
    return weights > 0 ? sum / weights : -1.0;
}

void setCores(int cores)
{
    // The affinity applies to the calling thread and is inherited by threads it starts later.
    // OpenCV keeps its own thread count, so that is set separately.
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < cores; ++i)
        CPU_SET(i, &set);
    QCOMPARE(sched_setaffinity(0, sizeof(set), &set), 0);
    cv::setNumThreads(cores);
}
} // namespace

// Qt Test runs initTestCase once before the tests, and cleanup after every test function or data
// row. The pictures written at the start are shared, and the tests only read them; altered
// pictures go to files with other names.
class TestViewsWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reportsOfACompleteJob();
    void pairEndsAreThePictures();
    void nearMovesLeftAndStillStays_data();
    void nearMovesLeftAndStillStays();
    void depthMapOfAnySizeAndKind_data();
    void depthMapOfAnySizeAndKind();
    void jpegViews();
    void rightOfAnotherSizeScaled();
    void pairInEachPictureFormat_data();
    void pairInEachPictureFormat();
    void picturesOfAnySize_data();
    void picturesOfAnySize();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void misalignedPair_data();
    void misalignedPair();
    void cancelLeavesNoFileAndKeepsExisting_data();
    void cancelLeavesNoFileAndKeepsExisting();
    void fullDiskFailsAndKeepsExisting_data();
    void fullDiskFailsAndKeepsExisting();
    void sameViewsOnOneAndEightCores_data();
    void sameViewsOnOneAndEightCores();
    void runsOnItsOwnThread();

private:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    ViewsJob pairJob(const QString& folder, int count) const;
    // Files in the folder other than the given ones.
    QStringList filesIn(const QString& folder) const
    {
        // Lists the folder's files by name, hidden ones included, so a temporary file left under a
        // dotted name would be noticed too.
        return QDir(file(folder)).entryList(QDir::Files | QDir::Hidden);
    }

    // Deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
    // The same scene from three positions: 0.0 for the left picture, 0.5 for the centre and 1.0
    // for the right. The centre is not an input of the pair jobs but the truth their middle view
    // is measured against.
    QImage m_left;
    QImage m_centre;
    QImage m_right;
};

void TestViewsWorker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const ViewsScene scene(320, 240);
    m_left = scene.view(0.0);
    m_centre = scene.view(0.5);
    m_right = scene.view(1.0);
    QVERIFY(m_left.save(file("left.png")));
    QVERIFY(m_right.save(file("right.png")));
    QVERIFY(m_centre.save(file("centre.png")));
    QVERIFY(scene.depthMap().save(file("depth.png")));
    // A file that announces a picture its body does not hold.
    QByteArray broken = contents(file("right.png"));
    broken.truncate(broken.size() / 3);
    QFile truncated(file("truncated.png"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(broken);
    truncated.close();
    // One column wider than the left picture, the smallest possible difference in width. It serves
    // both the refusal of unequal sizes and the job that scales the right picture.
    QVERIFY(m_right.scaled(321, 240).save(file("wide.png")));
}

void TestViewsWorker::cleanup()
{
    setCores(std::min(8, QThread::idealThreadCount()));
}

// A job from the shared left and right pictures, with its output folder already created. The names
// come out as view_01.png, view_02.png and so on. Callers that change the format or the count must
// replace `outputs` to match.
ViewsJob TestViewsWorker::pairJob(const QString& folder, int count) const
{
    QDir().mkpath(file(folder));
    ViewsJob job;
    job.left = file("left.png");
    job.right = file("right.png");
    job.count = count;
    job.outputs = ViewsJob::numberedPaths(file(folder + "/view_[##].png"), count);
    return job;
}

void TestViewsWorker::reportsOfACompleteJob()
{
    const ViewsJob job = pairJob("complete", 3);
    const JobResult result = runJob(job);
    QCOMPARE(result.messages(), (QStringList{"Checking the pictures", "Reading the pictures", "Aligning the pair",
                                             "Matching the pair", "Making view 1 of 3", "Making view 2 of 3",
                                             "Making view 3 of 3", "Writing the views", "Process completed"}));
    QCOMPARE(result.last().getState(), Status::COMPLETED);
    // Every report but the last must be running and open to cancelling; the last has been checked
    // above.
    for (int i = 0; i + 1 < result.reports.size(); ++i) {
        QCOMPARE(result.reports[i].getState(), Status::RUNNING);
        QVERIFY(result.reports[i].isInterruptable());
    }
    // The indexes rely on the message list checked above: 4 to 6 are the three views and 7 is the
    // writing. The value is the share of views already made, so view 2 of 3 starts at 100 * 1 / 3
    // = 33, and writing starts at 100.
    QCOMPARE(result.reports[4].getValue(), uchar(0));
    QCOMPARE(result.reports[5].getValue(), uchar(33));
    QCOMPARE(result.reports[7].getValue(), uchar(100));
    QVERIFY(!result.reports[7].isIndeterminate());
    QCOMPARE(result.finished, 1);
    QCOMPARE(result.saved, QList<QStringList>{job.outputs});
    // Only the views are left: no temporary file beside them.
    QCOMPARE(filesIn("complete"), (QStringList{"view_01.png", "view_02.png", "view_03.png"}));
    for (const QString& view : job.outputs)
        QCOMPARE(QImage(view).size(), QSize(320, 240));
    // A view that kept the owner-only permissions usual for temporary files would be unreadable to
    // other users.
    QVERIFY(QFileInfo(job.outputs[0]).permissions() & QFile::ReadOther);
}

void TestViewsWorker::pairEndsAreThePictures()
{
    const ViewsJob job = pairJob("ends", 4);
    QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);
    // The comparison is exact, so the end views have to be the input pictures themselves, not
    // renderings close to them. Both sides must have the same pixel format, hence the conversion
    // of the loaded PNG.
    QCOMPARE(QImage(job.outputs.first()).convertToFormat(QImage::Format_RGB888), m_left);
    QCOMPARE(QImage(job.outputs.last()).convertToFormat(QImage::Format_RGB888), m_right);
    // Beyond the pair the ends are no longer the pictures, and lie outside them: the near bar (the scene's
    // rightmost cyan) stands further right in the first view than in the left picture.
    ViewsJob beyond = pairJob("beyond", 4);
    // The value is a fraction of the distance between the two pictures: with 0.5 the first view
    // stands at -0.5, and the scene rendered there is the truth it is compared with.
    beyond.beyond = 0.5;
    QCOMPARE(runJob(beyond).last().getState(), Status::COMPLETED);
    const QImage first(beyond.outputs.first());
    // Two limits work together: below 40 dB of the left picture proves that the view has really
    // changed, and above 24 dB of the true view proves that it changed in the right direction.
    QVERIFY(psnr(first, m_left) < 40.0);
    const double truthBeyond = psnr(first, ViewsScene(320, 240).view(-0.5));
    QVERIFY2(truthBeyond > 24.0, qPrintable(QString::number(truthBeyond)));
}

void TestViewsWorker::nearMovesLeftAndStillStays_data()
{
    // `level` is the grey of the square in the depth map, 0 to 255; `still` is the level that does
    // not move, as a fraction of white; `parallax` is in pixels. The rows give moves of 20, about
    // 10, 8, 0 and 0 pixels.
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("still");
    QTest::addColumn<double>("parallax");

    QTest::newRow("white, still black") << 255 << 0.0 << 20.0;
    QTest::newRow("half grey, still black") << 128 << 0.0 << 20.0;
    QTest::newRow("white, still half") << 255 << 0.5 << 16.0;
    QTest::newRow("white at the still level stays") << 255 << 1.0 << 12.0;
    QTest::newRow("the still level itself") << 100 << 100 / 255.0 << 30.0;
}

// Rows share the same input and output names and overwrite them, so the views are read only after
// the job has completed.
void TestViewsWorker::nearMovesLeftAndStillStays()
{
    QFETCH(int, level);
    QFETCH(double, still);
    QFETCH(double, parallax);

    // A red square on a grey field, the square at the given level, the field at the still level.
    const QRgb red = qRgb(255, 0, 0);
    QImage picture(120, 60, QImage::Format_RGB888);
    picture.fill(qRgb(90, 90, 90));
    QImage depth(120, 60, QImage::Format_Grayscale8);
    depth.fill(int(std::lround(still * 255)));
    for (int y = 20; y < 40; ++y)
        for (int x = 50; x < 70; ++x) {
            picture.setPixel(x, y, red);
            depth.setPixel(x, y, qRgb(level, level, level));
        }
    QVERIFY(picture.save(file("square.png")));
    QVERIFY(depth.save(file("square-depth.png")));
    QVERIFY(QDir().mkpath(file("square")));

    ViewsJob job;
    job.source = ViewsJob::Source::DEPTH_MAP;
    job.picture = file("square.png");
    job.depth = file("square-depth.png");
    job.parallax = parallax;
    job.still = still;
    job.count = 5;
    job.outputs = ViewsJob::numberedPaths(file("square/v_[#].png"), 5);
    QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);

    // The move between the first and the last view. White over still black at parallax 20 gives 20
    // * (1 - 0) = 20; white over still 0.5 at parallax 16 gives 8.
    const double move = parallax * (level / 255.0 - still);
    // The third of five views lies halfway, where nothing is shifted, so it must equal the picture
    // exactly.
    const QImage centre(job.outputs[2]);
    QCOMPARE(centre.convertToFormat(QImage::Format_RGB888), picture);
    const double first = redColumn(QImage(job.outputs.first()));
    const double last = redColumn(QImage(job.outputs.last()));
    // Near moves left from the first view to the last, by the parallax times its level above the still one.
    QVERIFY2(std::abs((first - last) - move) < 0.05, qPrintable(QString("%1 -> %2").arg(first).arg(last)));
    // The square covers columns 50 to 69, so its centre is 59.5. The move is split evenly around
    // the middle view: for a move of 20 the square starts at 69.5 and ends at 49.5. This catches a
    // shift applied to one side only, which the difference above would let through.
    QVERIFY2(std::abs(first - (59.5 + move / 2)) < 0.05, qPrintable(QString::number(first)));
    // The field never moves: its pixels are grey in every view wherever the square is in none of them.
    for (const QString& view : job.outputs) {
        const QImage image(view);
        // Row 30 runs through the square, but even at the largest move the square stays within
        // columns 40 to 79, far from columns 5 and 114.
        for (int x : {5, 114})
            QCOMPARE(image.pixel(x, 30), qRgb(90, 90, 90));
    }
}

void TestViewsWorker::depthMapOfAnySizeAndKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("16-bit grey, the picture's size") << "grey16";
    QTest::newRow("8-bit grey, half the size") << "grey8-half";
    QTest::newRow("colour, taken as its luminance") << "colour";
}

void TestViewsWorker::depthMapOfAnySizeAndKind()
{
    QFETCH(QString, kind);
    // The left half is white, the right half black: from the first view to the last the left half moves 10
    // pixels left against the right half, whatever the map's depth or size.
    const QRgb red = qRgb(255, 0, 0);
    QImage picture(80, 40, QImage::Format_RGB888);
    picture.fill(qRgb(0, 0, 255));
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, red);
    QImage depth;
    if (kind == "grey16") {
        depth = QImage(80, 40, QImage::Format_Grayscale16);
        depth.fill(Qt::black);
        // Samples are written as 16-bit values, so `x` counts pixels and not bytes, and white is
        // the full 65535.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                reinterpret_cast<quint16*>(depth.scanLine(y))[x] = 65535;
    } else if (kind == "grey8-half") {
        // One map pixel stands for 2 x 2 picture pixels: white columns 0 to 19 cover picture
        // columns 0 to 39, the same half as in the other maps.
        depth = QImage(40, 20, QImage::Format_Grayscale8);
        depth.fill(Qt::black);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                depth.setPixel(x, y, qRgb(255, 255, 255));
    } else {
        depth = QImage(80, 40, QImage::Format_RGB32);
        depth.fill(qRgb(0, 0, 0));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                depth.setPixel(x, y, qRgb(255, 255, 255));
    }
    QVERIFY(picture.save(file("kind.png")));
    QVERIFY(depth.save(file("kind-depth.png")));
    QVERIFY(QDir().mkpath(file("kind")));
    ViewsJob job;
    job.source = ViewsJob::Source::DEPTH_MAP;
    job.picture = file("kind.png");
    job.depth = file("kind-depth.png");
    job.parallax = 10.0;
    job.count = 3;
    job.outputs = ViewsJob::numberedPaths(file("kind/v_[#].png"), 3);
    QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);
    // The square covers columns 10 to 29, centre 19.5, and lies wholly in the white half, so it
    // takes the full parallax: 24.5 in the first view and 14.5 in the last. QCOMPARE on doubles
    // tolerates almost nothing, which works here because 5 is a whole number of pixels and leaves
    // no blended edges.
    QCOMPARE(redColumn(QImage(job.outputs.first())), 19.5 + 5.0);
    QCOMPARE(redColumn(QImage(job.outputs.last())), 19.5 - 5.0);
}

void TestViewsWorker::jpegViews()
{
    ViewsJob job = pairJob("jpeg", 2);
    job.format = ViewsJob::Format::JPEG;
    job.outputs = ViewsJob::numberedPaths(file("jpeg/v_[#].jpg"), 2);
    QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);
    // The opening bytes of a JPEG file. They show that the format was followed in the data and not
    // just in the file's suffix.
    QCOMPARE(contents(job.outputs[0]).left(3), QByteArray("\xFF\xD8\xFF"));
    // Quality 95: close to the picture, not equal.
    const double p = psnr(QImage(job.outputs[0]), m_left);
    QVERIFY2(p > 30.0 && p < 99.0, qPrintable(QString::number(p)));
}

void TestViewsWorker::rightOfAnotherSizeScaled()
{
    ViewsJob job = pairJob("scaled", 3);
    job.right = file("wide.png");
    job.scaleRight = true;
    QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);
    // The views take the left picture's size; the last is the right picture scaled to it.
    for (const QString& view : job.outputs)
        QCOMPARE(QImage(view).size(), QSize(320, 240));
    // The right picture has been resampled twice, from 320 to 321 columns and back, so it comes
    // close to the original without being equal to it.
    const double p = psnr(QImage(job.outputs.last()), m_right);
    QVERIFY2(p > 25.0 && p < 99.0, qPrintable(QString::number(p)));
}

void TestViewsWorker::pairInEachPictureFormat_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("JPEG") << "jpg";
    QTest::newRow("TIFF") << "tif";
    QTest::newRow("PNG") << "png";
}

void TestViewsWorker::pairInEachPictureFormat()
{
    QFETCH(QString, suffix);
    const QString folder = "format-" + suffix;
    ViewsJob job = pairJob(folder, 3);
    // The inputs lie beside the output folder, not in it. The expected first view is read back
    // from the saved file, since JPEG has already changed the pixels of m_left.
    job.left = file(folder + "-left." + suffix);
    job.right = file(folder + "-right." + suffix);
    QVERIFY(m_left.save(job.left));
    QVERIFY(m_right.save(job.right));
    QCOMPARE(runJob(job).last().getMessage(), QString("Process completed"));
    // The first view is the left picture as it was read.
    QCOMPARE(QImage(job.outputs.first()).convertToFormat(QImage::Format_RGB888),
             QImage(job.left).convertToFormat(QImage::Format_RGB888));
    // The second of three views lies halfway between the pictures, where m_centre was rendered.
    QVERIFY(psnr(QImage(job.outputs[1]), m_centre) > 26.0);
}

void TestViewsWorker::picturesOfAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("3 x 2") << QSize(3, 2);
    QTest::newRow("one row of pixels, wide") << QSize(2000, 1);
    QTest::newRow("narrower than a feature") << QSize(40, 30);
}

// Plain red and plain blue pictures offer no detail to align or match by, and the smallest are a
// single pixel. The job must still complete and keep the size.
void TestViewsWorker::picturesOfAnySize()
{
    QFETCH(QSize, size);
    const QString folder = QString("size-%1x%2").arg(size.width()).arg(size.height());
    ViewsJob job = pairJob(folder, 3);
    job.left =
        TestSupport::writeUniformPicture(file(folder + "-left.png"), size.width(), size.height(), qRgb(200, 0, 0));
    job.right =
        TestSupport::writeUniformPicture(file(folder + "-right.png"), size.width(), size.height(), qRgb(0, 0, 200));
    const JobResult result = runJob(job);
    QCOMPARE(result.last().getMessage(), QString("Process completed"));
    for (const QString& view : job.outputs)
        QCOMPARE(QImage(view).size(), size);
}

// Qt Test calls the data functions after initTestCase, so the paths in the expected messages
// already point into the temporary folder.
void TestViewsWorker::failuresWriteNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("right picture unreadable")
        << "unreadable" << QString("The picture \"%1\" cannot be read.").arg(file("missing.png"));
    QTest::newRow("right picture's body broken")
        << "truncated" << QString("The picture \"%1\" cannot be read.").arg(file("truncated.png"));
    QTest::newRow("sizes differ")
        << "sizes"
        << QString("The pictures differ in size: \"%1\" is 320 x 240 pixels, \"%2\" is 321 x 240 pixels.")
               .arg(file("left.png"), file("wide.png"));
    QTest::newRow("depth map unreadable")
        << "depth" << QString("The depth map \"%1\" cannot be read.").arg(file("truncated.png"));
    QTest::newRow("fewer than 2 views") << "count"
                                        << "The number of views must be between 2 and 64.";
}

void TestViewsWorker::failuresWriteNothing()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    const QString folder = "failed-" + what;
    ViewsJob job = pairJob(folder, 3);
    // A view file from before stays as it was.
    QVERIFY(!TestSupport::writeUniformPicture(job.outputs[1], 3, 3, qRgb(1, 2, 3)).isEmpty());
    // Taken before the branches below change the job, because the last of them shortens `outputs`.
    const QByteArray before = contents(job.outputs[1]);
    if (what == "unreadable") {
        job.right = file("missing.png");
    } else if (what == "truncated") {
        job.right = file("truncated.png");
    } else if (what == "sizes") {
        job.right = file("wide.png");
    } else if (what == "depth") {
        job.source = ViewsJob::Source::DEPTH_MAP;
        job.picture = file("centre.png");
        job.depth = file("truncated.png");
        job.parallax = 10;
    } else {
        // The list of outputs is cut to the same length, so that the number of views is the one
        // thing wrong with the job.
        job.count = 1;
        job.outputs = job.outputs.mid(0, 1);
    }
    const JobResult result = runJob(job);
    QCOMPARE(result.last().getState(), Status::FAILED);
    QCOMPARE(result.last().getMessage(), message);
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());
    QCOMPARE(filesIn(folder), QStringList{"view_02.png"});
    // With the outputs cut to one, index 1 no longer exists, so value() falls back to the path of
    // the file written earlier.
    QCOMPARE(contents(job.outputs.value(1, file(folder + "/view_02.png"))), before);
}

void TestViewsWorker::misalignedPair_data()
{
    QTest::addColumn<double>("rows");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("align");
    QTest::addColumn<double>("offset"); // named in the refusal; 0 when the job completes

    QTest::newRow("5 rows off, aligned") << 5.0 << 0.0 << true << 0.0;
    QTest::newRow("5 rows off, refused") << 5.0 << 0.0 << false << 5.0;
    QTest::newRow("turned 1 degree, aligned") << 0.0 << 1.0 << true << 0.0;
    // A turn about the centre moves the left and right edges most: 160 * sin(1 degree) is about
    // 2.8 pixels, above the 2 allowed. The row after it, with 1 pixel, stays below the limit and
    // is accepted without aligning.
    QTest::newRow("turned 1 degree, refused") << 0.0 << 1.0 << false << 320 * 0.5 * std::sin(M_PI / 180.0);
    QTest::newRow("1 row off is aligned enough") << 1.0 << 0.0 << false << 0.0;
}

void TestViewsWorker::misalignedPair()
{
    QFETCH(double, rows);
    QFETCH(double, degrees);
    QFETCH(bool, align);
    QFETCH(double, offset);

    // The aligned and the refused row of one displacement write the same picture under the same
    // name; the output folder also carries the align flag, so their results stay apart.
    const QString right = file(QString("moved-%1-%2.png").arg(rows).arg(degrees));
    QVERIFY(moved(m_right, rows, degrees * M_PI / 180.0).save(right));
    const QString folder = QString("moved-%1-%2-%3").arg(rows).arg(degrees).arg(align);
    ViewsJob job = pairJob(folder, 3);
    job.right = right;
    job.alignPair = align;
    const JobResult result = runJob(job);
    if (offset > 0) {
        QCOMPARE(result.last().getState(), Status::FAILED);
        static const QRegularExpression refusal(
            "^The pictures are not aligned: they are (\\d+\\.\\d) pixels apart vertically \\(at most 2 allowed\\)\\.$");
        const QRegularExpressionMatch match = refusal.match(result.last().getMessage());
        QVERIFY2(match.hasMatch(), qPrintable(result.last().getMessage()));
        // The measured offset may differ from the true one by less than half a pixel, as it is
        // found from the pictures and printed with one decimal.
        QVERIFY2(std::abs(match.captured(1).toDouble() - offset) < 0.5, qPrintable(match.captured(1)));
        QCOMPARE(filesIn(folder), QStringList());
        return;
    }
    QCOMPARE(result.last().getState(), Status::COMPLETED);
    // The middle view is made from the pair brought back in line: close to the true centre view.
    const double p = psnr(QImage(job.outputs[1]), m_centre);
    // The limit is absolute: 26 dB is a mean squared error of about 163. The pair that is 1 row
    // off and left unaligned has to meet it as well.
    QVERIFY2(p > 26.0, qPrintable(QString::number(p)));
}

void TestViewsWorker::cancelLeavesNoFileAndKeepsExisting_data()
{
    // The cancel points are messages the worker reports, so a reworded message must be changed
    // here too: otherwise the interrupt is never sent and the job completes.
    QTest::addColumn<bool>("depthMap");
    QTest::addColumn<QString>("cancelAt");
    QTest::newRow("while checking") << false << "Checking the pictures";
    QTest::newRow("while reading") << false << "Reading the pictures";
    QTest::newRow("while aligning") << false << "Aligning the pair";
    QTest::newRow("while matching") << false << "Matching the pair";
    QTest::newRow("making the first view") << false << "Making view 1 of 4";
    QTest::newRow("making the last view") << false << "Making view 4 of 4";
    QTest::newRow("depth map, reading") << true << "Reading the pictures";
    QTest::newRow("depth map, making view 3") << true << "Making view 3 of 4";
}

void TestViewsWorker::cancelLeavesNoFileAndKeepsExisting()
{
    QFETCH(bool, depthMap);
    QFETCH(QString, cancelAt);
    const QString folder =
        QString("cancel-%1-%2").arg(depthMap).arg(QString(QTest::currentDataTag()).replace(' ', '-'));
    ViewsJob job = pairJob(folder, 4);
    if (depthMap) {
        job.source = ViewsJob::Source::DEPTH_MAP;
        job.picture = file("centre.png");
        job.depth = file("depth.png");
        job.parallax = 19.2;
    }
    // The file from before sits under the first view's name, so a view put in place before the
    // cancel took effect would overwrite it.
    QVERIFY(!TestSupport::writeUniformPicture(job.outputs[0], 3, 3, qRgb(1, 2, 3)).isEmpty());
    const QByteArray before = contents(job.outputs[0]);
    const JobResult result = runJob(job, cancelAt);
    QCOMPARE(result.last().getState(), Status::INTERRUPTED);
    QCOMPARE(result.last().getMessage(), QString("Interrupted"));
    // "Making view " is 12 characters long, so the character at index 12 is the view's number.
    // Cancelled at "Making view 3 of 4", the job must have announced exactly views 1, 2 and 3;
    // cancelled in an earlier step, none.
    QCOMPARE(result.messages().filter("Making view").size(),
             cancelAt.startsWith("Making") ? cancelAt.mid(12, 1).toInt() : 0);
    QCOMPARE(result.finished, 1);
    QVERIFY(result.saved.isEmpty());
    QCOMPARE(filesIn(folder), QStringList{"view_01.png"});
    QCOMPARE(contents(job.outputs[0]), before);
}

void TestViewsWorker::fullDiskFailsAndKeepsExisting_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::newRow("PNG") << false;
    QTest::newRow("JPEG") << true;
}

void TestViewsWorker::fullDiskFailsAndKeepsExisting()
{
    QFETCH(bool, jpeg);
    const QString folder = jpeg ? "full-jpeg" : "full-png";
    ViewsJob job = pairJob(folder, 3);
    if (jpeg) {
        job.format = ViewsJob::Format::JPEG;
        job.outputs = ViewsJob::numberedPaths(file(folder + "/view_[##].jpg"), 3);
    }
    QVERIFY(!TestSupport::writeUniformPicture(job.outputs[2], 3, 3, qRgb(1, 2, 3)).isEmpty());
    const QByteArray before = contents(job.outputs[2]);
    // Files may grow to 4 KiB once the job has read its pictures: every view is larger, as on a full disk.
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with "File too large" and the worker can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const JobResult result = runJob(job, QString(), [&](const QString& message) {
        if (message == "Making view 1 of 3") {
            // Only the soft limit is lowered. The hard limit stays, so an ordinary process may
            // raise the soft one again afterwards.
            rlimit small = old;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    // Restored before the first check: the limit holds for the whole process, and a failing
    // QCOMPARE returns at once, which would leave it in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(result.last().getState(), Status::FAILED);
    // The view is named, never the temporary file; the JPEG's writer tells why.
    const QString message = result.last().getMessage();
    if (jpeg)
        QCOMPARE(message, QString("Cannot write \"%1\": File too large").arg(job.outputs[0]));
    else
        QCOMPARE(message, QString("Cannot write \"%1\".").arg(job.outputs[0]));
    QVERIFY(result.saved.isEmpty());
    // The file from before has the third view's name, while the message names the first: neither
    // the view that failed nor those after it may leave anything behind.
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(job.outputs[2]).fileName()});
    QCOMPARE(contents(job.outputs[2]), before);
}

void TestViewsWorker::sameViewsOnOneAndEightCores_data()
{
    QTest::addColumn<bool>("depthMap");
    QTest::newRow("stereo pair") << false;
    QTest::newRow("depth map") << true;
}

// The encoded files are compared byte by byte, so a single differing pixel is enough to fail, for
// instance when the split of work among threads affects a result.
void TestViewsWorker::sameViewsOnOneAndEightCores()
{
    QFETCH(bool, depthMap);
    QList<QByteArray> views[2];
    for (int run = 0; run < 2; ++run) {
        setCores(run == 0 ? 1 : std::min(8, QThread::idealThreadCount()));
        ViewsJob job = pairJob(QString("cores-%1-%2").arg(depthMap).arg(run), 5);
        // The end views of a stereo pair then lie outside the two pictures and have to be
        // computed, instead of repeating the inputs.
        job.beyond = 0.2;
        if (depthMap) {
            job.source = ViewsJob::Source::DEPTH_MAP;
            job.picture = file("centre.png");
            job.depth = file("depth.png");
            job.parallax = 19.2;
        }
        QCOMPARE(runJob(job).last().getState(), Status::COMPLETED);
        for (const QString& view : job.outputs)
            views[run] << contents(view);
    }
    QCOMPARE(views[0].size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(views[0][i] == views[1][i], qPrintable(QString("view %1 differs").arg(i + 1)));
}

// The worker has no parent, as moveToThread requires, and is deleted through deleteLater once its
// thread has finished. The controller stays on the test's thread and is shared with the worker.
void TestViewsWorker::runsOnItsOwnThread()
{
    const ViewsJob job = pairJob("thread", 3);
    auto controller = std::make_shared<StatusController>();
    auto* worker = new ViewsWorker(job);
    worker->setStatusController(controller);
    QThread thread;
    worker->moveToThread(&thread);
    connect(&thread, &QThread::started, worker, &ViewsWorker::onStarted);
    // The QThread object itself lives on the test's thread, so quit() is queued there and needs a
    // running event loop. done.wait() provides one; blocking in QThread::wait() instead would keep
    // the quit from ever being delivered.
    connect(worker, &ViewsWorker::finished, &thread, &QThread::quit);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy saved(worker, &ViewsWorker::viewsSaved);
    QSignalSpy statuses(controller.get(), &StatusController::status);
    QSignalSpy done(&thread, &QThread::finished);
    thread.start();
    QVERIFY(done.wait(60000));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toStringList(), job.outputs);
    // Polled with the event loop running rather than checked once, so a last report that arrives
    // after the thread has ended is still accepted.
    QTRY_VERIFY(!statuses.isEmpty() && statuses.last().first().value<Status>().getState() == Status::COMPLETED);
}

ONDRIX_TEST_MAIN(TestViewsWorker)
#include "tst_viewsworker.moc"
