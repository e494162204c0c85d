#include "TestSupport.h"

#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "SphericalLens.h"

#include <QTemporaryDir>

#include <cmath>

namespace {
constexpr double DEGREE = 3.141592653589793 / 180.0;
constexpr double SHEET_WIDTH = 1.0;
constexpr double SHEET_HEIGHT = 0.5;
constexpr double DISTANCE = 20.0;

// Picture i of n: red rises and green falls with i, so a blend of two neighbours lies between their colours and
// is never taken for a third picture.
QRgb colorOf(int picture, int pictures)
{
    const int red = int(std::lround(255.0 * picture / (pictures - 1)));
    return qRgb(red, 255 - red, 128);
}

struct Print
{
    int pictures;
    double lensesPerInch;
    int stripPixels;
    double refractiveIndex;
    double angleOfView;
    // Beyond the viewing zone light enters the strongly curved lenticule far off its axis; its aberrations then
    // move the view by up to this many strips from where the unbent ray through the centre of curvature lands.
    int repeatTolerance;
};

} // namespace

Q_DECLARE_METATYPE(Print)

// The road from an interlaced print to the simulated view, with a print laid out as the interlacer does: cells of
// one lens width centred on the print's centre, and within a cell the pictures in reverse order from its left
// edge to its right edge (strip k of n from the left shows picture n - 1 - k).
class SimulationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachPictureAtItsOwnAngle_data();
    void eachPictureAtItsOwnAngle();
    void sweepFollowsPictureOrder_data();
    void sweepFollowsPictureOrder();

private:
    QString writePrint(const Print& print);
    // The picture most pixels show; -1 when a majority is asked for and none has it.
    int dominantPicture(const Print& print, double rotation, bool majority = false);
    static SphericalLens lensOf(const Print& print);
    // Rotation under which the centre lenticule shows the middle of picture j's strip, cellsAway cells over.
    static double rotationForPicture(const Print& print, int picture, int cellsAway);
    void addPrints();

    QTemporaryDir m_dir;
};

void SimulationTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void SimulationTest::addPrints()
{
    QTest::addColumn<Print>("print");
    QTest::newRow("4 pictures of 4 pixels, 10 lpi, 30 degrees") << Print{4, 10.0, 4, 1.5, 30.0 * DEGREE, 0};
    // One pixel column per picture: the renderer must keep the print's full horizontal resolution.
    QTest::newRow("8 pictures of 1 pixel, 60 lpi, 40 degrees") << Print{8, 60.0, 1, 1.56, 40.0 * DEGREE, 2};
}

QString SimulationTest::writePrint(const Print& print)
{
    const QString path = m_dir.filePath(QString("print-%1-%2.png").arg(print.pictures).arg(print.lensesPerInch));
    if (QFileInfo::exists(path))
        return path;
    const double pixelsPerInch = print.lensesPerInch * print.pictures * print.stripPixels;
    const int width = int(std::lround(SHEET_WIDTH * pixelsPerInch));
    const int height = int(std::lround(SHEET_HEIGHT * pixelsPerInch));
    const int cell = print.pictures * print.stripPixels;
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // The print's centre (column width / 2) is the centre of a cell.
        const int inCell = ((x - width / 2 + cell / 2) % cell + cell) % cell;
        const int strip = inCell / print.stripPixels;
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, colorOf(print.pictures - 1 - strip, print.pictures));
    }
    const int dotsPerMeter = int(std::lround(pixelsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image.save(path) ? path : QString();
}

SphericalLens SimulationTest::lensOf(const Print& print)
{
    return SphericalLens::lensWithOptimalFocusOnBackPlane(print.refractiveIndex, print.angleOfView,
                                                          1.0 / print.lensesPerInch, DISTANCE);
}

double SimulationTest::rotationForPicture(const Print& print, int picture, int cellsAway)
{
    const SphericalLens lens = lensOf(print);
    // Picture j fills the strip n - 1 - j; its middle lies (n - 1 - j + 1/2)/n of a cell right of the left edge.
    const double fromLeft = (print.pictures - 1 - picture + 0.5) / print.pictures;
    const double offset = (fromLeft - 0.5 - cellsAway) * lens.getWidth();
    // The ray aimed at the centre of curvature meets the face along its normal and is not bent, so a viewer at
    // rotation r sees the back plane at -h tan(r), h the height of that centre above the print.
    const double h = lens.getThickness() - lens.getRadius();
    return std::atan(-offset / h);
}

int SimulationTest::dominantPicture(const Print& print, double rotation, bool majority)
{
    CyclesRenderer renderer(nullptr);
    renderer.setupScene(std::make_unique<DefaultSceneFactory>(lensOf(print), DISTANCE, SHEET_WIDTH, SHEET_HEIGHT,
                                                              writePrint(print), 1.0, 0.0, QColor(Qt::black),
                                                              QColor(Qt::black)));
    // The same six samples in every pixel: where two views blend, the nearest colour decides by where those samples
    // fall, which the picture counts below were made for; adaptive sampling would blend each pixel's own way.
    renderer.setSamples(6);
    renderer.setAdaptiveSampling(false);
    renderer.setCameraZoom(2.0); // the frame shows the sheet only
    renderer.setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer.setCameraRotation(rotation);
    const QImage frame = renderer.render(24, 16);
    QVector<int> counts(print.pictures, 0);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            int best = 0;
            long bestDistance = -1;
            for (int i = 0; i < print.pictures; ++i) {
                const QRgb color = colorOf(i, print.pictures);
                const long dr = qRed(pixel) - qRed(color);
                const long dg = qGreen(pixel) - qGreen(color);
                const long db = qBlue(pixel) - qBlue(color);
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            ++counts[best];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    if (majority && *most * 2 < frame.width() * frame.height())
        return -1;
    return int(most - counts.begin());
}

// Sense of rotation: a positive rotation moves the camera to the print's right. The lenticule then shows a point
// left of its cell's centre, where the later pictures lie, so the picture index grows with the rotation.
void SimulationTest::eachPictureAtItsOwnAngle_data()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("cellsAway");
    const Print prints[] = {{4, 10.0, 4, 1.5, 30.0 * DEGREE, 0}, {8, 60.0, 1, 1.56, 40.0 * DEGREE, 2}};
    for (const Print& print : prints) {
        const QString name = QString("%1 pictures at %2 lpi: ").arg(print.pictures).arg(print.lensesPerInch);
        for (int picture = 0; picture < print.pictures; ++picture)
            QTest::newRow(qPrintable(name + QString("picture %1").arg(picture))) << print << picture << 0;
        QTest::newRow(qPrintable(name + "first picture again right of the zone")) << print << 0 << 1;
        QTest::newRow(qPrintable(name + "last picture again left of the zone")) << print << print.pictures - 1 << -1;
    }
}

void SimulationTest::eachPictureAtItsOwnAngle()
{
    QFETCH(Print, print);
    QFETCH(int, picture);
    QFETCH(int, cellsAway);
    const double rotation = rotationForPicture(print, picture, cellsAway);
    QCOMPARE(std::abs(rotation) > 0.5 * print.angleOfView, cellsAway != 0);
    if (cellsAway == 0) {
        QCOMPARE(dominantPicture(print, rotation, true), picture);
    } else {
        const int seen = dominantPicture(print, rotation);
        QVERIFY2(std::abs(seen - picture) <= print.repeatTolerance, qPrintable(QString("picture %1 seen").arg(seen)));
    }
}

void SimulationTest::sweepFollowsPictureOrder_data()
{
    addPrints();
}

void SimulationTest::sweepFollowsPictureOrder()
{
    QFETCH(Print, print);
    // Across the angle of view the views run 0, 1, ..., n - 1, each over about a/n, then start again.
    const int steps = 6 * print.pictures;
    const double first = -0.5 * print.angleOfView;
    const double step = print.angleOfView / steps;
    QVector<int> counts(print.pictures, 0);
    int previous = 0;
    for (int i = 0; i < steps; ++i) {
        const int picture = dominantPicture(print, first + (i + 0.5) * step);
        QVERIFY2(picture >= previous,
                 qPrintable(QString("step %1 shows %2 after %3").arg(i).arg(picture).arg(previous)));
        previous = picture;
        ++counts[picture];
    }
    const double share = print.angleOfView / print.pictures;
    for (int picture = 0; picture < print.pictures; ++picture)
        QVERIFY2(std::abs(counts[picture] * step - share) <= 0.35 * share,
                 qPrintable(QString("picture %1 over %2 steps").arg(picture).arg(counts[picture])));
    // Past either end the sequence starts again: the first pictures right of the zone, the last ones left of it.
    const int right = dominantPicture(print, 0.5 * print.angleOfView + step);
    const int left = dominantPicture(print, -0.5 * print.angleOfView - step);
    QVERIFY2(right <= print.repeatTolerance && right >= 0, qPrintable(QString::number(right)));
    QVERIFY2(print.pictures - 1 - left <= print.repeatTolerance && left >= 0, qPrintable(QString::number(left)));
}

ONDRIX_TEST_MAIN(SimulationTest)
#include "tst_simulation.moc"
