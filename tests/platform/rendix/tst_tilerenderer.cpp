#include "TestSupport.h"
#include "TexturedPrint.h"

#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "SphericalLens.h"
#include "TileRenderer.h"

#include "RenderCamera.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr double DISTANCE = 20.0;
constexpr double PI = 3.141592653589793;
constexpr double LPI = 20.0;
constexpr int COLUMNS_PER_LENS = 10;
constexpr int PICTURES = 5;
constexpr double SHEET_WIDTH = 2.0;
constexpr double SHEET_HEIGHT = 1.2;
constexpr int WIDTH = 160;
constexpr int HEIGHT = 96;

// An interlaced print of six views of a textured wall with a disc in front of it: neighbouring strips under a lens
// differ a little, the first and the last (which meet at the edge of the viewing zone) a lot.
QString writePrint(const QString& path)
{
    TexturedPrint::Scene scene;
    scene.width = int(SHEET_WIDTH * LPI) * COLUMNS_PER_LENS;
    scene.height = int(SHEET_HEIGHT * LPI * COLUMNS_PER_LENS);
    scene.columnsPerLens = COLUMNS_PER_LENS;
    scene.pictures = PICTURES;
    scene.wallShift = 1.0;
    scene.discShift = 6.0;
    scene.discRadius = 0.25;
    scene.discScale = 5.0;
    scene.wallScale = 9.0;
    scene.wallWeight = 1.0;
    scene.wallFineWeight = 0.0;
    scene.discBlue = 40;
    scene.discBlueRange = 0;
    TexturedPrint::image(scene).save(path);
    return path;
}

std::unique_ptr<CyclesRenderer> makeRenderer(const QString& print, double angleOfViewDegrees)
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    const SphericalLens lens =
        SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, angleOfViewDegrees * PI / 180.0, 1.0 / LPI, DISTANCE);
    renderer->setupScene(std::make_unique<DefaultSceneFactory>(lens, DISTANCE, SHEET_WIDTH, SHEET_HEIGHT, print, 1.0,
                                                               0.0, QColor(Qt::white), QColor(Qt::black)));
    renderer->setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer->setCameraZoom(1.05); // the sheet alone fills the frame
    return renderer;
}

// Root mean square of the channels' differences, in grey levels.
double rms(const QImage& a, const QImage& b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::pow(qRed(p) - qRed(q), 2) + std::pow(qGreen(p) - qGreen(q), 2) + std::pow(qBlue(p) - qBlue(q), 2);
        }
    }
    return std::sqrt(sum / (3.0 * a.width() * a.height()));
}

QImage render(CyclesRenderer& renderer, double rotation, unsigned short samples, bool adaptive,
              QSize size = QSize(WIDTH, HEIGHT))
{
    renderer.setCameraRotation(rotation);
    renderer.setAdaptiveSampling(adaptive);
    renderer.setSamples(samples);
    return renderer.render(size.width(), size.height());
}

TileRenderer::Adaptive adaptivePass(const RenderScene& scene, double rotation, unsigned int samples)
{
    CameraState camera;
    camera.position = Position(0.0, 0.0, DISTANCE);
    camera.rotation = rotation;
    camera.zoom = 1.05;
    TileRenderer::Adaptive pass;
    pass.scene = &scene;
    pass.frame = RenderCamera::frame(camera, scene, WIDTH, HEIGHT);
    pass.width = WIDTH;
    pass.height = HEIGHT;
    pass.samples = samples;
    return pass;
}

bool never()
{
    return false;
}
} // namespace

class TileRendererTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sweepEndNoNoisierThanMiddle_data();
    void sweepEndNoNoisierThanMiddle();
    void sameOnAnyThreadCount_data();
    void sameOnAnyThreadCount();
    void samplesStayWithinBudgetAndCap();
    void cleanPixelsGetNoMore();
    void adaptiveSamplesAreStratified_data();
    void adaptiveSamplesAreStratified();

private:
    QTemporaryDir m_dir;
    QString m_print;
};

void TileRendererTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_print = writePrint(m_dir.filePath("print.png"));
}

void TileRendererTest::sweepEndNoNoisierThanMiddle_data()
{
    QTest::addColumn<double>("angleOfView");
    QTest::addColumn<QSize>("size");
    QTest::newRow("30 degrees") << 30.0 << QSize(WIDTH, HEIGHT);
    QTest::newRow("40 degrees") << 40.0 << QSize(WIDTH, HEIGHT);
    // A pixel as wide as a lens and many print rows high, as in a small video: nearly every pixel's samples meet
    // two views and several rows of the print.
    QTest::newRow("30 degrees, coarse") << 30.0 << QSize(WIDTH * 3 / 10, HEIGHT * 3 / 10);
    QTest::newRow("40 degrees, coarse") << 40.0 << QSize(WIDTH * 3 / 10, HEIGHT * 3 / 10);
}

// At the end of the sweep each pixel's samples meet the first and the last view under one lens. Measured against
// renders of many samples, the end frame at the default 20 samples is no noisier than the middle one, and clearly
// closer to its reference than a frame that gives every pixel the same samples.
void TileRendererTest::sweepEndNoNoisierThanMiddle()
{
    QFETCH(double, angleOfView);
    QFETCH(QSize, size);
    auto renderer = makeRenderer(m_print, angleOfView);
    const double end = -0.5 * angleOfView * PI / 180.0;
    const QImage endReference = render(*renderer, end, 400, false, size);
    const QImage middleReference = render(*renderer, 0.0, 400, false, size);
    const double atEnd = rms(render(*renderer, end, 20, true, size), endReference);
    const double inMiddle = rms(render(*renderer, 0.0, 20, true, size), middleReference);
    const double uniformAtEnd = rms(render(*renderer, end, 20, false, size), endReference);
    const QString figures = QStringLiteral("end %1, middle %2, end with uniform samples %3 grey levels")
                                .arg(atEnd)
                                .arg(inMiddle)
                                .arg(uniformAtEnd);
    // Both frames stop at the same estimated error, so they come out equally clean up to the estimate's own
    // scatter (a few per cent of figures that lie close to the measure's floor of about half a grey level).
    QVERIFY2(atEnd <= 1.1 * inMiddle, qPrintable(figures));
    QVERIFY2(atEnd < 0.8 * uniformAtEnd, qPrintable(figures));
}

void TileRendererTest::sameOnAnyThreadCount_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("2 threads") << 2;
    QTest::newRow("7 threads") << 7;
    QTest::newRow("more threads than tiles") << 64;
}

// Which pixel gets more samples follows from the pixels' own samples, never from the order in which threads
// finish their tiles: the same bytes on one thread as on many.
void TileRendererTest::sameOnAnyThreadCount()
{
    QFETCH(int, threads);
    auto renderer = makeRenderer(m_print, 40.0);
    renderer->setThreadCount(1);
    const QImage one = render(*renderer, -20.0 * PI / 180.0, 20, true);
    renderer->setThreadCount(threads);
    const QImage many = render(*renderer, -20.0 * PI / 180.0, 20, true);
    QCOMPARE(many, one);
    // It really is adaptive: a render that gives every pixel the same count differs.
    const QImage uniformMany = render(*renderer, -20.0 * PI / 180.0, 20, false);
    QVERIFY(uniformMany != one);
    // The uniform render clears its sums and makes its picture on bands of rows: the same bytes on one thread.
    renderer->setThreadCount(1);
    QCOMPARE(uniformMany, render(*renderer, -20.0 * PI / 180.0, 20, false));

    const auto scene = DefaultSceneFactory(
                           SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, 40.0 * PI / 180.0, 1.0 / LPI, DISTANCE),
                           DISTANCE, SHEET_WIDTH, SHEET_HEIGHT, m_print, 1.0, 0.0, Qt::white, Qt::black)
                           .createScene();
    // So few samples that the budget runs out while noisy pixels still ask for more: who gets the last of it is
    // decided in the image's order, not by the thread that gets there first.
    TileRenderer::Adaptive pass = adaptivePass(*scene, -20.0 * PI / 180.0, 4);
    pass.threshold = 0.25 / 255.0;
    TileRenderer::Accumulation single;
    TileRenderer::Accumulation parallel;
    QVERIFY(TileRenderer::runAdaptive(pass, single, 1, never, {}));
    QVERIFY(TileRenderer::runAdaptive(pass, parallel, threads, never, {}));
    qint64 traced = 0;
    for (std::uint32_t count : single.counts)
        traced += count;
    QCOMPARE(traced, qint64(4) * WIDTH * HEIGHT);
    QVERIFY(single.counts == parallel.counts);
    QVERIFY(single.sums == parallel.sums);
    QCOMPARE(TileRenderer::toImage(parallel, WIDTH, HEIGHT, threads), TileRenderer::toImage(single, WIDTH, HEIGHT));

    // An accumulation used before starts from nothing again, whatever it held.
    TileRenderer::Adaptive other = adaptivePass(*scene, 10.0 * PI / 180.0, 24);
    QVERIFY(TileRenderer::runAdaptive(other, parallel, threads, never, {}));
    QVERIFY(single.counts != parallel.counts);
    QVERIFY(TileRenderer::runAdaptive(pass, parallel, threads, never, {}));
    QVERIFY(single.counts == parallel.counts);
    QVERIFY(single.sums == parallel.sums);
}

void TileRendererTest::samplesStayWithinBudgetAndCap()
{
    const auto scene = DefaultSceneFactory(
                           SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, 30.0 * PI / 180.0, 1.0 / LPI, DISTANCE),
                           DISTANCE, SHEET_WIDTH, SHEET_HEIGHT, m_print, 1.0, 0.0, Qt::white, Qt::black)
                           .createScene();
    for (unsigned int samples : {1u, 3u, 8u, 20u}) {
        const TileRenderer::Adaptive pass = adaptivePass(*scene, -15.0 * PI / 180.0, samples);
        TileRenderer::Accumulation accumulation;
        qint64 reported = 0;
        qint64 reportedTotal = 0;
        QVERIFY(TileRenderer::runAdaptive(pass, accumulation, 3, never, [&](qint64 done, qint64 total) {
            reported = std::max(reported, done);
            reportedTotal = total;
        }));
        qint64 traced = 0;
        std::uint32_t most = 0;
        std::uint32_t least = ~0u;
        for (std::uint32_t count : accumulation.counts) {
            traced += count;
            most = std::max(most, count);
            least = std::min(least, count);
        }
        const qint64 budget = qint64(samples) * WIDTH * HEIGHT;
        QVERIFY2(traced <= budget, qPrintable(QString::number(samples)));
        QVERIFY(most <= samples * pass.maxFactor);
        QVERIFY(least >= 1);
        QCOMPARE(reportedTotal, budget);
        QCOMPARE(reported, traced);
        if (samples >= 8) {
            // The noisy strips got more than the set count, paid for by the clean ones.
            QVERIFY2(most > samples, qPrintable(QString::number(most)));
            QVERIFY(least < samples);
        }
    }
}

// A print of one colour seen head on: every pixel is clean after its first samples and gets no more.
void TileRendererTest::cleanPixelsGetNoMore()
{
    const QString white = TestSupport::writeUniformPicture(m_dir.filePath("white.png"), 40, 24, qRgb(200, 120, 40));
    const auto scene = DefaultSceneFactory(
                           SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, 30.0 * PI / 180.0, 1.0 / LPI, DISTANCE),
                           DISTANCE, SHEET_WIDTH, SHEET_HEIGHT, white, 1.0, 0.0, Qt::white, Qt::black)
                           .createScene();
    TileRenderer::Adaptive pass = adaptivePass(*scene, 0.0, 20);
    pass.frame = RenderCamera::frame(CameraState{0.0, Position(0.0, 0.0, DISTANCE), 3.0}, *scene, WIDTH, HEIGHT);
    TileRenderer::Accumulation accumulation;
    QVERIFY(TileRenderer::runAdaptive(pass, accumulation, 2, never, {}));
    // The first round: the largest power of two within a quarter of the set count.
    for (std::uint32_t count : accumulation.counts)
        QCOMPARE(count, 4u);
    const QImage image = TileRenderer::toImage(accumulation, WIDTH, HEIGHT);
    QCOMPARE(image.size(), QSize(WIDTH, HEIGHT));
    QVERIFY(qRed(image.pixel(WIDTH / 2, HEIGHT / 2)) > 150);
}

void TileRendererTest::adaptiveSamplesAreStratified_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("corner") << 0 << 0;
    QTest::newRow("inside") << 517 << 203;
    QTest::newRow("far") << 1919 << 1079;
}

// The error estimate compares a pixel's latest doubling with the samples before it, and a pixel's edges are met
// evenly only if every such block is spread over the pixel: any 2^m samples from a multiple of 2^m on put one
// sample into each cell of every split of the pixel into 2^a columns by 2^(m-a) rows.
void TileRendererTest::adaptiveSamplesAreStratified()
{
    QFETCH(int, x);
    QFETCH(int, y);
    for (unsigned int m = 0; m <= 7; ++m) {
        const unsigned int size = 1u << m;
        for (unsigned int start : {0u, size, 3 * size}) {
            for (unsigned int a = 0; a <= m; ++a) {
                std::vector<int> cells(size, 0);
                for (unsigned int s = start; s < start + size; ++s) {
                    double u, v;
                    TileRenderer::adaptiveSampleOffset(x, y, s, u, v);
                    QVERIFY(u >= 0.0 && u < 1.0 && v >= 0.0 && v < 1.0);
                    const unsigned int column = unsigned(u * (1u << a));
                    const unsigned int row = unsigned(v * (1u << (m - a)));
                    ++cells[row * (1u << a) + column];
                }
                QVERIFY2(
                    std::all_of(cells.begin(), cells.end(), [](int n) { return n == 1; }),
                    qPrintable(QStringLiteral("%1 samples from %2, %3 columns").arg(size).arg(start).arg(1u << a)));
            }
        }
    }
    // Neighbouring pixels do not share a pattern; the same pixel always gets the same one.
    double u0, v0, u1, v1, u2, v2;
    TileRenderer::adaptiveSampleOffset(x, y, 1, u0, v0);
    TileRenderer::adaptiveSampleOffset(x + 1, y, 1, u1, v1);
    TileRenderer::adaptiveSampleOffset(x, y, 1, u2, v2);
    QVERIFY(u0 != u1 || v0 != v1);
    QCOMPARE(u2, u0);
    QCOMPARE(v2, v0);
}

ONDRIX_TEST_MAIN(TileRendererTest)
#include "tst_tilerenderer.moc"
