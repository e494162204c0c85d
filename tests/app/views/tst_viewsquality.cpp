/*
 * Measures how close the views written by ViewsWorker come to pictures known exactly. ViewsScene
 * renders the inputs and the true views; runJob() hands the saved inputs to a worker and reads its
 * files back; psnr() scores them against the truth. For the two tests that compare a pair's views
 * with a plain blend, crossFade() supplies the score to beat. initTestCase() must run first, as it
 * fills the true views and input files that the first two tests share, while the later ones render
 * larger scenes of their own.
 */
#include "TestSupport.h"
#include "ViewsScene.h"

#include "views/PairDisparity.h"
#include "views/ViewsWorker.h"

#include "StatusController.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {
// At this width the scene's parallax is 0.06 * 480 = 28.8 pixels.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
// Odd, so that one view, index 4, falls exactly on the centre at 0.5, where the depth map belongs.
constexpr int kViews = 9;

// Peak signal-to-noise ratio in dB over all three channels, higher being closer. An error of 10 in
// every channel gives a mean square of 100 and so about 28.1 dB. Pictures of different sizes score
// 0, which also fails a view that could not be read back; identical ones get 99 instead of a
// division by zero.
double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size())
        return 0.0;
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        // Counts bytes by width and not by the length of the line, since QImage pads its rows to a
        // multiple of four bytes.
        for (int i = 0; i < 3 * x.width(); ++i) {
            const double d = double(p[i]) - double(q[i]);
            sum += d * d;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
}

// The answer of a method that knows nothing of depth: near objects show twice, once from each
// picture. Both pictures must have the same size, as the loops follow the first one's.
QImage crossFade(const QImage& first, const QImage& last, double t)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB888);
    const QImage b = last.convertToFormat(QImage::Format_RGB888);
    QImage out(a.size(), QImage::Format_RGB888);
    for (int row = 0; row < a.height(); ++row) {
        const uchar* p = a.constScanLine(row);
        const uchar* q = b.constScanLine(row);
        uchar* o = out.scanLine(row);
        for (int i = 0; i < 3 * a.width(); ++i)
            o[i] = uchar(std::lround((1.0 - t) * p[i] + t * q[i]));
    }
    return out;
}

// Runs the job on this thread; the final state, and the views read back.
Status::State runJob(const ViewsJob& job, QList<QImage>* views = nullptr)
{
    ViewsWorker worker(job);
    // Must be handed to the worker and connected before the start, or the states reported
    // meanwhile are lost.
    auto controller = std::make_shared<StatusController>();
    worker.setStatusController(controller);
    Status last;
    // Each report overwrites the one before, so what remains after the run is the final state.
    QObject::connect(controller.get(), &StatusController::status, [&](const Status& s) { last = s; });
    worker.onStarted();
    if (views)
        for (const QString& file : job.outputs)
            views->append(QImage(file));
    return last.getState();
}
} // namespace

class TestViewsQuality : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewsBetweenAPair();
    void viewsFromADepthMap();
    void largePairMatchedAtAReducedSize();
    void viewsBesideOcclusionEdges();

private:
    QTemporaryDir m_dir;
    // View i of kViews stands at i / 8, from the left picture at 0 to the right one at 1.
    QList<QImage> m_truth;
};

void TestViewsQuality::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const ViewsScene scene(kWidth, kHeight);
    for (int i = 0; i < kViews; ++i)
        m_truth.append(scene.view(double(i) / (kViews - 1)));
    // PNG is lossless, so the job works on the very pixels that the truth was rendered with.
    QVERIFY(m_truth.first().save(m_dir.filePath("left.png")));
    QVERIFY(m_truth.last().save(m_dir.filePath("right.png")));
    QVERIFY(m_truth[kViews / 2].save(m_dir.filePath("centre.png")));
    // Traced from the centre view, so it fits centre.png and no other view. With 16 bits a grey
    // step is 28.8 / 65535 = 0.0004 pixels of disparity, against 0.11 with 8 bits.
    QVERIFY(scene.depthMap().save(m_dir.filePath("depth.png")));
}

void TestViewsQuality::viewsBetweenAPair()
{
    ViewsJob job;
    job.left = m_dir.filePath("left.png");
    job.right = m_dir.filePath("right.png");
    job.count = kViews;
    job.outputs = ViewsJob::numberedPaths(m_dir.filePath("pair/view_[#].png"), kViews);
    // The job does not count on creating folders: ViewsJob::check() reports a view in a missing
    // one as unwritable.
    QVERIFY(QDir().mkpath(m_dir.filePath("pair")));
    QList<QImage> views;
    QCOMPARE(runJob(job, &views), Status::COMPLETED);

    double made = 0.0;
    double faded = 0.0;
    // The outer views stand where the given pictures do and would only flatter the mean.
    for (int i = 1; i < kViews - 1; ++i) {
        const double t = double(i) / (kViews - 1);
        const double p = psnr(views[i], m_truth[i]);
        const double f = psnr(crossFade(m_truth.first(), m_truth.last(), t), m_truth[i]);
        qInfo("view %d: %.2f dB, cross-fade %.2f dB", i + 1, p, f);
        made += p;
        faded += f;
    }
    // Seven inner views were added up.
    made /= kViews - 2;
    faded /= kViews - 2;
    qInfo("mean %.2f dB, cross-fade %.2f dB", made, faded);
    QVERIFY2(made >= 28.0, qPrintable(QString::number(made)));
    // A fixed floor alone could be met by an easy scene. Ten dB above the blend means a tenth of
    // its mean square error.
    QVERIFY2(made >= faded + 10.0, qPrintable(QString("%1 against %2").arg(made).arg(faded)));
}

void TestViewsQuality::viewsFromADepthMap()
{
    ViewsJob job;
    job.source = ViewsJob::Source::DEPTH_MAP;
    job.picture = m_dir.filePath("centre.png");
    job.depth = m_dir.filePath("depth.png");
    // The map's white stands for this disparity, so the same number turns its greys back into the
    // scene's pixels.
    job.parallax = ViewsScene(kWidth, kHeight).parallax();
    job.count = kViews;
    job.outputs = ViewsJob::numberedPaths(m_dir.filePath("depth/view_[#].png"), kViews);
    QVERIFY(QDir().mkpath(m_dir.filePath("depth")));
    QList<QImage> views;
    QCOMPARE(runJob(job, &views), Status::COMPLETED);
    for (int i = 0; i < kViews; ++i) {
        // The centre view is the input picture itself and says nothing about the quality.
        if (i == kViews / 2)
            continue;
        const double p = psnr(views[i], m_truth[i]);
        qInfo("view %d: %.2f dB", i + 1, p);
        // Each view has to pass by itself, so a good one cannot make up for a bad one as it could
        // in a mean.
        QVERIFY2(p >= 30.0, qPrintable(QString("view %1: %2 dB").arg(i + 1).arg(p)));
    }
}

void TestViewsQuality::largePairMatchedAtAReducedSize()
{
    // Wider than the matcher works at: the disparity is found at a reduced size and brought back guided by the
    // pictures' edges.
    const int width = 2000;
    const int height = 1200;
    // Should the matcher's width ever reach 2000, this fails instead of letting the test pass
    // without a reduction.
    QVERIFY(width > PairDisparity::MATCH_WIDTH);
    const ViewsScene scene(width, height);
    QVERIFY(scene.view(0.0).save(m_dir.filePath("large-left.png")));
    QVERIFY(scene.view(1.0).save(m_dir.filePath("large-right.png")));
    ViewsJob job;
    job.left = m_dir.filePath("large-left.png");
    job.right = m_dir.filePath("large-right.png");
    // Three views leave one to judge, halfway between the pair, the farthest from both pictures.
    job.count = 3;
    job.outputs = ViewsJob::numberedPaths(m_dir.filePath("large/view_[#].png"), job.count);
    QVERIFY(QDir().mkpath(m_dir.filePath("large")));
    QList<QImage> views;
    QCOMPARE(runJob(job, &views), Status::COMPLETED);
    const QImage left(job.left);
    const QImage right(job.right);
    for (int i = 1; i < job.count - 1; ++i) {
        const double t = double(i) / (job.count - 1);
        const QImage truth = scene.view(t);
        const double p = psnr(views[i], truth);
        const double f = psnr(crossFade(left, right, t), truth);
        qInfo("view %d: %.2f dB, cross-fade %.2f dB", i + 1, p, f);
        QVERIFY2(p >= 28.0 && p >= f + 10.0, qPrintable(QString("view %1: %2 dB").arg(i + 1).arg(p)));
    }
}

void TestViewsQuality::viewsBesideOcclusionEdges()
{
    // Where a near object's edge uncovers the background, a wrong disparity or fill shows as short runs of the
    // wrong surface's colour, a few rows high: pixels far from the true colour in a band beside the edges.
    const int width = 960;
    const int height = 640;
    // The band: past the edge's own antialiased pixels, out to about the widest occlusion (the bar against the wall).
    const int band = 40;
    // The pixels touching an edge have distance 0, so those at 0, 1 and 2 are left out of both
    // counts.
    const int edge = 3;
    const int wrong = 60; // largest channel error of a pixel taken as the wrong colour
    const ViewsScene scene(width, height);
    QVERIFY(scene.view(0.0).save(m_dir.filePath("edges-left.png")));
    QVERIFY(scene.view(1.0).save(m_dir.filePath("edges-right.png")));
    ViewsJob job;
    job.left = m_dir.filePath("edges-left.png");
    job.right = m_dir.filePath("edges-right.png");
    job.count = kViews;
    job.outputs = ViewsJob::numberedPaths(m_dir.filePath("edges/view_[#].png"), job.count);
    QVERIFY(QDir().mkpath(m_dir.filePath("edges")));
    QList<QImage> views;
    QCOMPARE(runJob(job, &views), Status::COMPLETED);
    // Summed over the seven inner views, so the limits at the end apply to the whole run and not
    // to single views.
    qint64 inBand = 0;
    qint64 wrongInBand = 0;
    qint64 wrongElsewhere = 0;
    qint64 elsewhere = 0;
    double bandError = 0.0;
    for (int i = 1; i < kViews - 1; ++i) {
        const double t = double(i) / (kViews - 1);
        const QImage truth = scene.view(t);
        const QImage made = views[i].convertToFormat(QImage::Format_RGB888);
        QCOMPARE(made.size(), truth.size());
        // Taken in the view being judged, because the edges shift from one position to the next.
        const std::vector<double> d = scene.disparities(t);
        for (int y = 0; y < height; ++y) {
            const double* row = d.data() + size_t(y) * size_t(width);
            // Distance of each pixel to the nearest depth edge of its row.
            std::vector<int> distance(size_t(width), width);
            // A jump of more than one pixel in disparity marks an edge; the slanted plane changes
            // by about 0.04 per pixel and makes none. With an edge between 100 and 101, pixels 61
            // to 140 get distances from 39 down to 0 and up to 39 again. The nearest edge wins,
            // and a pixel that none reaches keeps the width as its distance.
            for (int x = 0; x + 1 < width; ++x)
                if (std::abs(row[x] - row[x + 1]) > 1.0)
                    for (int k = std::max(0, x + 1 - band); k <= std::min(width - 1, x + band); ++k)
                        distance[size_t(k)] = std::min(distance[size_t(k)], k <= x ? x - k : k - x - 1);
            std::vector<bool> near(size_t(width), false);
            for (int x = 0; x < width; ++x)
                near[size_t(x)] = distance[size_t(x)] >= edge && distance[size_t(x)] <= band;
            const uchar* p = made.constScanLine(y);
            const uchar* q = truth.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                // One channel far off is enough to call a pixel wrong, since a wrong surface may
                // differ in a single channel.
                int largest = 0;
                for (int c = 0; c < 3; ++c) {
                    const int e = std::abs(int(p[3 * x + c]) - int(q[3 * x + c]));
                    largest = std::max(largest, e);
                    if (near[size_t(x)])
                        bandError += double(e) * e;
                }
                if (near[size_t(x)]) {
                    ++inBand;
                    wrongInBand += largest > wrong;
                } else if (distance[size_t(x)] > band) {
                    // Reached when no edge lies close by in the row. Pixels right at an edge fall
                    // through both branches, as blended colours there are no sign of a wrong
                    // surface.
                    ++elsewhere;
                    wrongElsewhere += largest > wrong;
                }
            }
        }
    }
    // Without a pixel in the band the ratios below would divide by zero and mean nothing.
    QVERIFY(inBand > 0);
    // bandError adds up three channels per pixel, hence the 3: the mean square error is bandError
    // / (3 * inBand).
    const double bandPsnr = 10.0 * std::log10(255.0 * 255.0 * 3.0 * double(inBand) / bandError);
    const double share = double(wrongInBand) / double(inBand);
    // Only logged, to show whether errors gather at the edges; no limit is set on it.
    const double shareElsewhere = double(wrongElsewhere) / double(elsewhere);
    qInfo("beside the edges: %.2f dB, %.3f %% of the pixels wrong; elsewhere %.3f %% wrong", bandPsnr, 100.0 * share,
          100.0 * shareElsewhere);
    // Fewer than 5 wrong pixels in 10,000. The share catches small runs of a wrong colour that
    // would vanish in an average.
    QVERIFY2(share < 0.0005, qPrintable(QString("%1 % wrong").arg(100.0 * share)));
    // The companion limit for slight errors spread over the band: 37 dB is a root mean square
    // error of about 3.6 levels.
    QVERIFY2(bandPsnr >= 37.0, qPrintable(QString("%1 dB").arg(bandPsnr)));
}

ONDRIX_TEST_MAIN(TestViewsQuality)
#include "tst_viewsquality.moc"
