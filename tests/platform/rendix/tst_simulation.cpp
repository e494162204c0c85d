#include "TestSupport.h"

#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "SphericalLens.h"

#include <QTemporaryDir>

#include <cmath>

namespace {
constexpr int PICTURES = 4;
constexpr double LENSES_PER_INCH = 10.0;
constexpr int STRIP_PIXELS = 4;
constexpr double PIXELS_PER_INCH = LENSES_PER_INCH * PICTURES * STRIP_PIXELS;
constexpr double SHEET_WIDTH = 1.0;
constexpr double SHEET_HEIGHT = 0.5;
constexpr double DISTANCE = 20.0;
constexpr double REFRACTIVE_INDEX = 1.5;
constexpr double ANGLE_OF_VIEW = 30.0 * 3.141592653589793 / 180.0;

const QRgb COLORS[PICTURES] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
} // namespace

// The whole road from an interlaced print to the simulated view, with a print laid out as the interlacer does:
// cells of one lens width centred on the print's centre, and within a cell the pictures in reverse order from
// its left edge to its right edge (strip k of n from the left shows picture n - 1 - k).
class SimulationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachPictureAtItsOwnAngle_data();
    void eachPictureAtItsOwnAngle();
    void sweepFollowsPictureOrder();

private:
    int dominantPicture(double rotation);
    // Rotation under which the centre lenticule shows the point at the given offset from its cell's centre.
    double rotationForOffset(double offset) const;
    double rotationForPicture(int picture, int cellsAway) const;

    QTemporaryDir m_dir;
    QString m_print;
    SphericalLens m_lens;
};

void SimulationTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const int width = int(SHEET_WIDTH * PIXELS_PER_INCH);
    const int height = int(SHEET_HEIGHT * PIXELS_PER_INCH);
    const int cell = PICTURES * STRIP_PIXELS;
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // The print's centre (column width / 2) is the centre of a cell.
        const int inCell = ((x - width / 2 + cell / 2) % cell + cell) % cell;
        const int strip = inCell / STRIP_PIXELS;
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, COLORS[PICTURES - 1 - strip]);
    }
    const int dotsPerMeter = int(std::lround(PIXELS_PER_INCH / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    m_print = m_dir.filePath("print.png");
    QVERIFY(image.save(m_print));

    m_lens = SphericalLens::lensWithOptimalFocusOnBackPlane(REFRACTIVE_INDEX, ANGLE_OF_VIEW, 1.0 / LENSES_PER_INCH,
                                                            DISTANCE);
}

double SimulationTest::rotationForOffset(double offset) const
{
    // Snell's law at the apex: the viewer at angle r sees the back plane at -t tan(asin(sin(r) / n)).
    const double inside = std::atan(-offset / m_lens.getThickness());
    return std::asin(m_lens.getRefractiveIndex() * std::sin(inside));
}

double SimulationTest::rotationForPicture(int picture, int cellsAway) const
{
    // Picture j fills the strip n - 1 - j; its middle lies (n - 1 - j + 1/2)/n of a cell right of the left edge.
    const double fromLeft = (PICTURES - 1 - picture + 0.5) / PICTURES;
    return rotationForOffset((fromLeft - 0.5 - cellsAway) * m_lens.getWidth());
}

int SimulationTest::dominantPicture(double rotation)
{
    CyclesRenderer renderer(nullptr);
    renderer.setupScene(std::make_unique<DefaultSceneFactory>(m_lens, DISTANCE, SHEET_WIDTH, SHEET_HEIGHT, m_print, 1.0,
                                                              0.0, QColor(Qt::black), QColor(Qt::black)));
    renderer.setSamples(6);
    renderer.setCameraZoom(2.0); // the frame shows the sheet only
    renderer.setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer.setCameraRotation(rotation);
    const QImage frame = renderer.render(24, 16);
    int counts[PICTURES] = {};
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            int best = 0;
            long bestDistance = -1;
            for (int i = 0; i < PICTURES; ++i) {
                const long dr = qRed(pixel) - qRed(COLORS[i]);
                const long dg = qGreen(pixel) - qGreen(COLORS[i]);
                const long db = qBlue(pixel) - qBlue(COLORS[i]);
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            ++counts[best];
        }
    }
    const int* most = std::max_element(counts, counts + PICTURES);
    // A clear majority, not a blend of neighbours.
    if (*most * 2 < frame.width() * frame.height())
        return -1;
    return int(most - counts);
}

// Sense of rotation: a positive rotation moves the camera to the print's right. The lenticule then shows a point
// left of its cell's centre, where the later pictures lie, so the picture index grows with the rotation.
void SimulationTest::eachPictureAtItsOwnAngle_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("cellsAway");
    for (int picture = 0; picture < PICTURES; ++picture)
        QTest::addRow("picture %d inside the viewing zone", picture) << picture << 0;
    QTest::newRow("first picture again right of the zone") << 0 << 1;
    QTest::newRow("last picture again left of the zone") << PICTURES - 1 << -1;
}

void SimulationTest::eachPictureAtItsOwnAngle()
{
    QFETCH(int, picture);
    QFETCH(int, cellsAway);
    const double rotation = rotationForPicture(picture, cellsAway);
    if (cellsAway == 0)
        QVERIFY(std::abs(rotation) < 0.5 * ANGLE_OF_VIEW);
    else
        QVERIFY(std::abs(rotation) > 0.5 * ANGLE_OF_VIEW);
    QCOMPARE(dominantPicture(rotation), picture);
}

void SimulationTest::sweepFollowsPictureOrder()
{
    // Across the angle of view the views run 0, 1, ..., n - 1, each over about a/n, then start again.
    const int steps = 24;
    const double first = -0.5 * ANGLE_OF_VIEW;
    const double step = ANGLE_OF_VIEW / steps;
    int counts[PICTURES] = {};
    int previous = 0;
    for (int i = 0; i < steps; ++i) {
        const int picture = dominantPicture(first + (i + 0.5) * step);
        QVERIFY2(picture >= previous,
                 qPrintable(QString("step %1 shows %2 after %3").arg(i).arg(picture).arg(previous)));
        previous = picture;
        ++counts[picture];
    }
    for (int picture = 0; picture < PICTURES; ++picture) {
        const double range = counts[picture] * step;
        QVERIFY2(std::abs(range - ANGLE_OF_VIEW / PICTURES) <= 0.35 * ANGLE_OF_VIEW / PICTURES,
                 qPrintable(QString("picture %1 over %2 steps").arg(picture).arg(counts[picture])));
    }
    QCOMPARE(dominantPicture(0.5 * ANGLE_OF_VIEW + 0.5 * step), 0);
    QCOMPARE(dominantPicture(-0.5 * ANGLE_OF_VIEW - 0.5 * step), PICTURES - 1);
}

ONDRIX_TEST_MAIN(SimulationTest)
#include "tst_simulation.moc"
