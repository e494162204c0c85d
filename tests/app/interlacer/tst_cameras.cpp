/*
 * Checks that the weights by which CamerasArray shares a point among the pictures always make one
 * whole, so that white pictures print white. The tests climb in stages: single weights on the
 * camera line, then the sum over the parts of each pixel, then a print by the complete Interlacer.
 * The last two stages use the same data rows, so a row failing only in the last directs the search
 * to what the Interlacer adds. The line of cameras is treated as a closed ring, its right end
 * joining its left.
 */
#include "TestSupport.h"

#include "interlacer/CamerasArray.h"
#include "interlacer/Canvas.h"
#include "interlacer/ColorImage.h"
#include "interlacer/ImageProvider.h"
#include "interlacer/ImageWeightMatrix.h"
#include "interlacer/Interlacer.h"
#include "interlacer/PixelSubdivisionMatrix.h"
#include "interlacer/SphericalLightField.h"
#include "interlacer/StereoUtils.h"
#include "interlacer/TransitionCurve.h"

#include <cmath>

namespace {
// Twice the arctangent of one half, so 2·tan(kAngle/2) is 1 and the stereo base equals the
// distance. With kDistance 10 the camera line runs from −5 to 5, and ten cameras stand exactly 1
// apart.
const double kAngle = 0.9272952180016123;
const double kDistance = 10.0;

// A ray that meets the camera plane at x.
Ray crossingAt(double x)
{
    // The ray runs straight along z, so it keeps its x however far away the cameras are.
    return Ray(glm::dvec3(x, 0.0, 0.0), glm::dvec3(0.0, 0.0, 1.0), 0.0, 1e300);
}

// Every picture white.
class WhiteProvider : public ImageProvider
{
public:
    WhiteProvider(uint16_t count, uint32_t width, uint32_t height) : m_count(count), m_width(width), m_height(height) {}
    uint16_t getNumberOfImages() const override { return m_count; }
    // Each call makes a new image that belongs to the caller; the index is ignored, as all
    // pictures are alike.
    std::unique_ptr<Image> getImage(uint16_t) const override
    {
        return std::make_unique<ColorImage>(m_width, m_height, Color(1, 1, 1));
    }

private:
    uint16_t m_count;
    uint32_t m_width;
    uint32_t m_height;
};

double base()
{
    return StereoUtils::simplifiedStereoBase(kAngle, kDistance);
}

// Camera i sits at −B/2 + (i + 0.5)·B/n.
double cameraX(int i, int n)
{
    // With 10 cameras on a base of 10, camera 0 is at −4.5, camera 3 at −1.5 and camera 9 at 4.5.
    // The half spacing left at both ends makes the gap across the wrap as wide as the others.
    return -base() / 2 + (i + 0.5) * base() / n;
}
} // namespace

class CamerasTest : public QObject
{
    Q_OBJECT

private slots:
    void weightsSumToOneForEveryAcceptedSide();
    void tents_data();
    void tents();
    void sideCountIsClamped_data();
    void sideCountIsClamped();
    void singlePictureTakesTheWholePixel();
    void raysAwayFromThePlaneUseTheirOrigin();
    void columnSharesMakeWhite_data();
    void columnSharesMakeWhite();
    void whitePicturesPrintWhite_data();
    void whitePicturesPrintWhite();
    void stereoFormulas();
};

// For every picture count and every side count the checks accept (0 to 100), the pictures' raw
// weights make one whole at every point of the line.
void CamerasTest::weightsSumToOneForEveryAcceptedSide()
{
    const double b = base();
    for (int n = 1; n <= 40; ++n) {
        QVector<int> sides;
        for (int side = 0; side <= n; ++side)
            sides << side;
        // Far more than any n here can spare, so this value exercises the clamp in CamerasArray.
        sides << 100;
        for (int side : sides) {
            const CamerasArray cameras(static_cast<uint16_t>(n), kAngle, kDistance, static_cast<uint16_t>(side));
            // Runs from −b to just short of b, two whole periods, and so also covers points beyond
            // the line. 97 is prime and larger than any n here, so the samples fall at varying
            // places between the cameras.
            for (int step = 0; step < 2 * 97; ++step) {
                const double x = -b + step * (b / 97.0);
                double sum = 0.0;
                for (int i = 0; i < n; ++i) {
                    const double w = cameras.imageWeight(static_cast<uint16_t>(i), crossingAt(x));
                    // Checked one by one as well, since a negative weight could hide behind one
                    // that is too large and still leave the sum at 1.
                    QVERIFY(w >= 0.0 && w <= 1.0);
                    sum += w;
                }
                if (std::fabs(sum - 1.0) > 1e-9)
                    QFAIL(
                        qPrintable(QString("n %1 side %2 x %3: sum %4").arg(n).arg(side).arg(x).arg(sum, 0, 'g', 17)));
            }
        }
    }
}

// Each weight falls in a straight line from 1 at the picture's own camera to 0 at the next camera
// in use. The base is 10 and n is 10 in all rows, so one spacing is 1 and distances can be read
// off directly.
void CamerasTest::tents_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("picture");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("weight");

    const double b = base();
    QTest::newRow("on its camera") << 10 << 0 << 3 << cameraX(3, 10) << 1.0;
    QTest::newRow("halfway to the next camera") << 10 << 0 << 3 << cameraX(3, 10) + b / 20 << 0.5;
    QTest::newRow("next camera position") << 10 << 0 << 3 << cameraX(4, 10) << 0.0;
    QTest::newRow("first at the line's left end") << 10 << 0 << 0 << -b / 2 << 0.5;
    // Camera 9 stands at 4.5, which one period earlier is −5.5: half a spacing from the left end
    // at −5, just like camera 0 on the other side.
    QTest::newRow("last at the line's left end (wrap)") << 10 << 0 << 9 << -b / 2 << 0.5;
    QTest::newRow("last at the line's right end") << 10 << 0 << 9 << b / 2 - 1e-12 << 0.5;
    QTest::newRow("side picture weighs nothing") << 10 << 2 << 1 << cameraX(1, 10) << 0.0;
    QTest::newRow("far side picture weighs nothing") << 10 << 2 << 8 << cameraX(8, 10) << 0.0;
    // Side 2 of 10: the first and last remaining pictures (2 and 7) cross over 5 spacings across the wrap.
    QTest::newRow("first remaining, widened left tent") << 10 << 2 << 2 << cameraX(2, 10) - 2.5 * b / 10 << 0.5;
    QTest::newRow("last remaining, widened right tent") << 10 << 2 << 7 << cameraX(7, 10) + 2.5 * b / 10 << 0.5;
    QTest::newRow("first remaining, plain right tent") << 10 << 2 << 2 << cameraX(2, 10) + 0.5 * b / 10 << 0.5;
    // Only the half of a tent that faces the wrap is widened. On this side the neighbour is one
    // spacing away, so a quarter of a spacing costs a quarter of the weight.
    QTest::newRow("last remaining, plain left tent") << 10 << 2 << 7 << cameraX(7, 10) - 0.25 * b / 10 << 0.75;
    QTest::newRow("period repeats beyond the line") << 10 << 0 << 3 << cameraX(3, 10) + 2 * b << 1.0;
    // Side 3 of 10: the widened tents (7 spacings) are longer than half the line.
    QTest::newRow("long tent measured round the line") << 10 << 3 << 3 << cameraX(3, 10) - 6 * b / 10 << 1.0 / 7;
    // Camera 6 is at 1.5 and x at 7.5, which is 6 of the 7 spacings across the wrap, leaving 1/7.
    // The same point is −2.5 one period back, a single spacing from camera 3. Measuring the
    // shorter way round would give the wrong weight.
    QTest::newRow("long tent of the last, round the line") << 10 << 3 << 6 << cameraX(6, 10) + 6 * b / 10 << 1.0 / 7;
}

void CamerasTest::tents()
{
    QFETCH(int, n);
    QFETCH(int, side);
    QFETCH(int, picture);
    QFETCH(double, x);
    QFETCH(double, weight);
    const CamerasArray cameras(static_cast<uint16_t>(n), kAngle, kDistance, static_cast<uint16_t>(side));
    const double w = cameras.imageWeight(static_cast<uint16_t>(picture), crossingAt(x));
    QVERIFY2(std::fabs(w - weight) < 1e-9, qPrintable(QString::number(w, 'g', 17)));
}

// At most (n − 1) / 2 pictures, rounded down, may be dropped at each end so that at least one
// stays: 4 of 10, 3 of 7 and none of 2.
void CamerasTest::sideCountIsClamped_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("used");
    QTest::newRow("fits") << 10 << 4 << 4;
    QTest::newRow("leaves no picture") << 10 << 5 << 4;
    QTest::newRow("largest accepted") << 10 << 100 << 4;
    QTest::newRow("odd count keeps the middle one") << 7 << 50 << 3;
    QTest::newRow("one picture") << 1 << 3 << 0;
    QTest::newRow("two pictures") << 2 << 1 << 0;
}

// Without the clamp every picture weighs 0 and the print is black.
void CamerasTest::sideCountIsClamped()
{
    QFETCH(int, n);
    QFETCH(int, side);
    QFETCH(int, used);
    const CamerasArray cameras(static_cast<uint16_t>(n), kAngle, kDistance, static_cast<uint16_t>(side));
    QCOMPARE(int(cameras.getSide()), used);
    double best = 0.0;
    for (int i = 0; i < n; ++i)
        best = std::max(best, cameras.imageWeight(static_cast<uint16_t>(i), crossingAt(0.123)));
    QVERIFY(best > 0.0);
}

// With n / 2 dropped on each side of an odd count only the middle picture is left. It must weigh 1
// everywhere, including points beyond the line such as −7 and 13, as its tent has no neighbour to
// give way to.
void CamerasTest::singlePictureTakesTheWholePixel()
{
    for (int n : {1, 3, 9}) {
        const CamerasArray cameras(static_cast<uint16_t>(n), kAngle, kDistance, static_cast<uint16_t>(n / 2));
        const int middle = n / 2;
        for (double x : {-7.0, -2.5, 0.0, 1.0, 4.99, 13.0}) {
            QCOMPARE(cameras.imageWeight(static_cast<uint16_t>(middle), crossingAt(x)), 1.0);
            // With a single picture, number 0 is the middle one itself and weighs 1.
            if (middle > 0)
                QCOMPARE(cameras.imageWeight(0, crossingAt(x)), 0.0);
        }
    }
}

// A ray heading away from the camera plane or parallel to it never meets the plane, so its weight
// is taken at the x where it starts, here camera 4.
void CamerasTest::raysAwayFromThePlaneUseTheirOrigin()
{
    const CamerasArray cameras(10, kAngle, kDistance, 0);
    const double x = cameraX(4, 10);
    const Ray away(glm::dvec3(x, 0.0, 0.0), glm::dvec3(3.0, 0.0, -1.0), 0.0, 1e300);
    const Ray parallel(glm::dvec3(x, 0.0, 0.0), glm::dvec3(1.0, 0.0, 0.0), 0.0, 1e300);
    QCOMPARE(cameras.imageWeight(4, away), 1.0);
    QCOMPARE(cameras.imageWeight(4, parallel), 1.0);
    // A leaning ray is followed up to the plane: it leaves at x and lands two spacings to the right.
    const double spacing = base() / 10;
    const Ray leaning(glm::dvec3(x, 0.0, 0.0), glm::dvec3(2 * spacing / kDistance, 0.0, 1.0), 0.0, 1e300);
    QVERIFY(std::fabs(cameras.imageWeight(6, leaning) - 1.0) < 1e-9);
}

// Also the rows of whitePicturesPrintWhite. At 720 PPI under 60 LPI a lens covers 12 columns, so
// 24 pictures put two into each column.
void CamerasTest::columnSharesMakeWhite_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("subdivisions");

    QTest::newRow("hard step at 60 LPI / 720 PPI, 24 pictures") << 24 << 0 << int(TransitionCurve::LINEAR) << 0.0 << 1;
    QTest::newRow("smooth step") << 24 << 0 << int(TransitionCurve::SMOOTH) << 0.0 << 1;
    QTest::newRow("linear blend") << 24 << 0 << int(TransitionCurve::LINEAR) << 1.0 << 1;
    QTest::newRow("smooth 0.4 with side 3") << 24 << 3 << int(TransitionCurve::SMOOTH) << 0.4 << 1;
    // Pictures 6 to 17 remain, and the gap across the wrap is 2 · 6 + 1 = 13 spacings, just over
    // half of the 24 around the ring.
    QTest::newRow("side just past a quarter of the pictures") << 24 << 6 << int(TransitionCurve::LINEAR) << 1.0 << 5;
    QTest::newRow("side leaving two pictures") << 24 << 11 << int(TransitionCurve::SMOOTH) << 0.2 << 1;
    QTest::newRow("side leaving one picture") << 24 << 100 << int(TransitionCurve::LINEAR) << 0.5 << 1;
    QTest::newRow("bokeh with 3 sub-pixels") << 30 << 2 << int(TransitionCurve::SMOOTH) << 0.0 << 3;
    QTest::newRow("one picture") << 1 << 0 << int(TransitionCurve::LINEAR) << 1.0 << 1;
}

// The interlacer adds, per column and picture, curve(raw weight) × part area / pixel area over the
// sub-pixel parts; over all pictures that must make a whole pixel, or white pictures print grey or black.
void CamerasTest::columnSharesMakeWhite()
{
    QFETCH(int, pictures);
    QFETCH(int, side);
    QFETCH(int, type);
    QFETCH(double, weight);
    QFETCH(int, subdivisions);

    const double resolution = 720.0;
    const int columns = 720;
    const double d = std::round(columns * resolution) / resolution;
    const SphericalLightField field(1.0 / 60.0, kAngle, d);
    const CamerasArray cameras(static_cast<uint16_t>(pictures), kAngle, d, static_cast<uint16_t>(side));
    const TransitionCurve curve(static_cast<TransitionCurve::Type>(type), weight);
    const PixelSubdivisionMatrix grid(1, static_cast<uint8_t>(subdivisions));

    int shortColumns = 0;
    for (int c = 0; c < columns; ++c) {
        const Rectangle pixel(c / resolution - columns * 0.5 / resolution, -0.5, 1.0 / resolution, 1.0 / resolution);
        // Has to come before getSize() and getSubPixelDimensions(), which take no pixel and so
        // refer to the one given last.
        grid.subdividePixel(pixel);
        double total = 0.0;
        for (int i = 0; i < pictures; ++i) {
            for (uint8_t s = 0; s < grid.getSize(); ++s) {
                const PixelPartitions parts = field.split(grid.getSubPixelDimensions(s));
                // A sub-pixel can come back in several parts, of which the first count entries are
                // valid. Each part sends its own ray from its centre and counts by its area
                // relative to the whole pixel.
                for (uint64_t p = 0; p < parts.count; ++p) {
                    const Ray ray = field.ray(parts.parts[p].getCenter().x, parts.parts[p].getCenter().y);
                    const double share = curve.getY(cameras.imageWeight(static_cast<uint16_t>(i), ray)) *
                                         (parts.parts[p].getArea() / pixel.getArea());
                    if (share > 0)
                        total += share;
                }
            }
        }
        // Catches columns that are too bright as well as those that are too dark. Counting them
        // instead of stopping at the first shows how widespread a failure is.
        if (std::fabs(total - 1.0) > 1e-9)
            ++shortColumns;
    }
    QCOMPARE(shortColumns, 0);
}

void CamerasTest::whitePicturesPrintWhite_data()
{
    columnSharesMakeWhite_data();
}

// The same through the interlacer: white pictures give a white print.
void CamerasTest::whitePicturesPrintWhite()
{
    QFETCH(int, pictures);
    QFETCH(int, side);
    QFETCH(int, type);
    QFETCH(double, weight);
    QFETCH(int, subdivisions);

    const uint32_t width = 720;
    Canvas canvas(width, 2, 720.0, 720.0);
    const double d = std::round(width * 720.0) / 720.0;
    // The interlacer takes over the objects passed as unique_ptr, while the canvas stays here and
    // is read after the run. The subdivision and the curve are set before interlace(), which uses
    // them.
    Interlacer interlacer(
        canvas, Window<unsigned int>(0, 0, width, 2), std::make_unique<ImageWeightMatrix>(width),
        std::make_unique<WhiteProvider>(static_cast<uint16_t>(pictures), 40, 30),
        std::make_unique<SphericalLightField>(1.0 / 60.0, kAngle, d),
        std::make_unique<CamerasArray>(static_cast<uint16_t>(pictures), kAngle, d, static_cast<uint16_t>(side)));
    interlacer.setPixelSubdivisionMatrix(
        std::make_unique<PixelSubdivisionMatrix>(1, static_cast<uint8_t>(subdivisions)));
    interlacer.setTransitionCurve(std::make_unique<TransitionCurve>(static_cast<TransitionCurve::Type>(type), weight));
    interlacer.interlace();

    int grey = 0;
    // A step of the 8-bit scale is 257 on the 16-bit one, and 254.5 · 257 = 65406.5, so 65407 is
    // the smallest value that rounds to 255. Each pixel below it adds one to the count.
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < width; ++x)
            grey += FileImage::toQuantum(canvas.getColor(x, y).green) < 65407; // 255 once written at 8 bits
    QCOMPARE(grey, 0);
}

void CamerasTest::stereoFormulas()
{
    QVERIFY(std::fabs(StereoUtils::simplifiedStereoBase(kAngle, 37.0) - 37.0) < 1e-12);
    QCOMPARE(StereoUtils::simplifiedStereoBase(2 * std::atan(0.25), 8.0), 4.0);
    // 720 PPI under 60 LPI lenses of this angle.
    QVERIFY(std::fabs(StereoUtils::lenticularDepthOfField(60.0, 720.0, kAngle) - 0.4) < 1e-12);
    QVERIFY(std::fabs(StereoUtils::stereoBase(2.0, kAngle, 5.0, 10.0) - 12.0) < 1e-12);
    QCOMPARE(StereoUtils::stereoBase(2.0, kAngle, 0.0, 10.0), 0.0);
    QCOMPARE(StereoUtils::stereoBase(2.0, kAngle, -1.0, 10.0), 0.0);
}

ONDRIX_TEST_MAIN(CamerasTest)
#include "tst_cameras.moc"
