/*
 * Checks the geometry of a light field made of lenses over cells, and of the grid that cuts a
 * pixel into sub-pixels. Expected values are either rebuilt from closed formulas or written by
 * hand in tables, then compared with what SphericalLightField and PixelSubdivisionMatrix return.
 * The light field tests start from the same setup, and each builds its own object, so the setters
 * called in one cannot affect another. A function ending in _data fills a table, and Qt Test runs
 * its partner once per row.
 */
#include "TestSupport.h"

#include "interlacer/PixelSubdivisionMatrix.h"
#include "interlacer/SphericalLightField.h"

#include <cmath>
#include <limits>

namespace {
// tan(kAngle / 2) is 0.5, so the focal distance for pitch 0.1 and distance 10 is 0.1 × 10 / (10 +
// 0.1) ≈ 0.0990.
const double kAngle = 0.9272952180016123;
// Cells of 0.1 inch centred on multiples of 0.1: boundaries at ±0.05, ±0.15, ...
SphericalLightField tenthInchField()
{
    return SphericalLightField(0.1, kAngle, 10.0);
}
// The tolerance is absolute because QCOMPARE on doubles is relative: against an expected 0 it
// accepts nothing but 0, so rounding noise of 1e-17 would fail there. NaN gives false.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-12;
}
} // namespace

struct Part
{
    double centerX;
    double area;
};
using Parts = QVector<Part>;
// Lets Parts be a column of a test table. The macro specialises a Qt template, so it has to stay
// outside any namespace.
Q_DECLARE_METATYPE(Parts)

class LightFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void rays_data();
    void rays();
    void split_data();
    void split();
    void offsetsKeepCellsUnderLenses();
    void subdivision_data();
    void subdivision();
    void subPixelCount_data();
    void subPixelCount();
};

void LightFieldTest::construction()
{
    const SphericalLightField field = tenthInchField();
    const double f = 0.1 * 10.0 / (2.0 * 10.0 * std::tan(kAngle / 2.0) + 0.1);
    QVERIFY(near(field.getFocalDistance(), f));
    // (10 − 0.0990) × 0.1 / 10 ≈ 0.0990, a little under the cell pitch, so lines from the viewer
    // through neighbouring lenses land one cell apart.
    QVERIFY(near(field.getLensPitch(), (10.0 - f) * 0.1 / 10.0));
    QCOMPARE(field.getCellPitch(), 0.1);
    QCOMPARE(field.getCellCenter(), 0.0);
    QCOMPARE(field.getLensCenter(), 0.0);
    // The invariant P = L·d / (d − f).
    QVERIFY(near(field.getCellPitch(), field.getLensPitch() * 10.0 / (10.0 - f)));
}

void LightFieldTest::rays_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("cell");

    QTest::newRow("cell centre leaves straight up") << 0.0 << 0.0 << 0;
    QTest::newRow("quarter pitch right leans back to its lens") << 0.025 << 0.0 << 0;
    QTest::newRow("y is ignored") << 0.025 << 7.0 << 0;
    // The cell is the nearest multiple of the pitch: 0.051 / 0.1 = 0.51 rounds to 1, and −0.31 /
    // 0.1 = −3.1 rounds to −3.
    QTest::newRow("just past a boundary belongs to the next cell") << 0.051 << 0.0 << 1;
    QTest::newRow("three cells to the left") << -0.31 << 0.0 << -3;
}

void LightFieldTest::rays()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, cell);
    const SphericalLightField field = tenthInchField();
    const double f = field.getFocalDistance();
    // With the viewer at x = 0, the lens over cell k sits at k·L.
    const double lens = cell * field.getLensPitch();
    const Ray ray = field.ray(x, y);
    QCOMPARE(ray.origin().x, x);
    QCOMPARE(ray.origin().y, 0.0);
    QCOMPARE(ray.origin().z, 0.0);
    // The direction is not normalised; it spans the gap from cell to lens. For x = 0.051 it is
    // 0.0990 − 0.051 = 0.0480.
    QVERIFY2(near(ray.direction().x, lens - x), qPrintable(QString::number(ray.direction().x, 'g', 17)));
    QCOMPARE(ray.direction().y, 0.0);
    QCOMPARE(ray.direction().z, f);
    QCOMPARE(ray.tmin(), 0.0);
    QCOMPARE(ray.tmax(), std::numeric_limits<double>::infinity());
    // The ray passes its lens centre at t = 1.
    QVERIFY(near(ray(1.0).x, lens));
}

void LightFieldTest::split_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<Parts>("parts");

    QTest::newRow("inside one cell is itself") << 0.01 << 0.02 << 1.0 << Parts{{0.02, 0.02}};
    QTest::newRow("crossing a boundary gives two parts") << 0.04 << 0.02 << 2.0 << Parts{{0.045, 0.02}, {0.055, 0.02}};
    QTest::newRow("zero width gives none") << 0.02 << 0.0 << 1.0 << Parts{};
    // Only the first boundary cuts: 0.04 to 0.05, then 0.05 to 0.34 with centre 0.195 and area
    // 0.29, although that part covers several cells.
    QTest::newRow("wider than a cell still two parts") << 0.04 << 0.3 << 1.0 << Parts{{0.045, 0.01}, {0.195, 0.29}};
    // An edge exactly on a boundary must not produce an empty part, so this row and the next
    // expect the whole rectangle as one part.
    QTest::newRow("positive left edge on a boundary: next boundary") << 0.05 << 0.02 << 1.0 << Parts{{0.06, 0.02}};
    QTest::newRow("negative left edge on a boundary: all second part") << -0.05 << 0.02 << 1.0 << Parts{{-0.04, 0.02}};
}

void LightFieldTest::split()
{
    QFETCH(double, x);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(Parts, parts);
    const SphericalLightField field = tenthInchField();
    // The cut depends on x alone; a different y may move the centres but not the count or the
    // areas.
    for (double y : {0.0, -3.5}) {
        const PixelPartitions result = field.split(Rectangle(x, y, w, h));
        QCOMPARE(int(result.count), parts.size());
        for (int k = 0; k < parts.size(); ++k) {
            QVERIFY2(near(result.parts[k].getCenter().x, parts[k].centerX),
                     qPrintable(QString("part %1 centre %2").arg(k).arg(result.parts[k].getCenter().x, 0, 'g', 17)));
            QVERIFY(near(result.parts[k].getCenter().y, y + 0.5 * h));
            QVERIFY2(near(result.parts[k].getArea(), parts[k].area),
                     qPrintable(QString("part %1 area %2").arg(k).arg(result.parts[k].getArea(), 0, 'g', 17)));
        }
        // Entries beyond count must be zero rectangles, not leftovers.
        for (uint64_t k = result.count; k < 2; ++k) {
            QCOMPARE(result.parts[k].getArea(), 0.0);
            QCOMPARE(result.parts[k].getCenter().x, 0.0);
        }
    }
}

// Whatever offset or viewer is set, the reference cell stays the projection of its lens from the viewer.
void LightFieldTest::offsetsKeepCellsUnderLenses()
{
    SphericalLightField field = tenthInchField();
    const double f = field.getFocalDistance();
    const double lensPitch = field.getLensPitch();

    // The centre moves by whole cells to the one nearest the viewer at x = 0: −0.515 + 5 × 0.1 =
    // −0.015. The 99.0 does not enter any expected value.
    field.setCellOffset(-0.515, 99.0);
    QVERIFY(near(field.getCellCenter(), -0.515 + 0.1 * 5));
    QVERIFY(near(field.getLensCenter(), ((10.0 - f) * field.getCellCenter()) / 10.0));
    // A sample at the new cell centre leaves straight through its lens.
    const Ray shifted = field.ray(field.getCellCenter(), 0.0);
    QVERIFY(near(shifted.origin().x + shifted.direction().x, field.getLensCenter()));

    // Lens pitch is kept and the cell side is recomputed. 0.3 / 0.0990 ≈ 3.03 picks lens 3 at
    // 0.2970, with no trace of the earlier cell offset.
    field.setViewingPoint(0.3, 5.0, 20.0);
    QCOMPARE(field.getLensPitch(), lensPitch);
    QVERIFY(near(field.getLensCenter(), lensPitch * std::round(0.3 / lensPitch)));
    QVERIFY(near(field.getCellCenter(), (field.getLensCenter() * 20.0 - 0.3 * f) / (20.0 - f)));
    QVERIFY(near(field.getCellPitch(), lensPitch * 20.0 / (20.0 - f)));

    field.setLensOffset(0.01, 0.0);
    QVERIFY(near(field.getLensCenter(), 0.01 + lensPitch * std::round((0.3 - 0.01) / lensPitch)));
    QVERIFY(near(field.getCellCenter(), (field.getLensCenter() * 20.0 - 0.3 * f) / (20.0 - f)));
}

void LightFieldTest::subdivision_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    QTest::newRow("2 × 3") << 2 << 3 << 6;
    QTest::newRow("1 × 4 as the pitch test") << 1 << 4 << 4;
    QTest::newRow("1 × 255 is the largest row") << 1 << 255 << 255;
    QTest::newRow("1 × 0 is empty") << 1 << 0 << 0;
    // The size is held in 8 bits: 256 becomes 0, and 3 × 100 = 300 becomes 300 − 256 = 44.
    QTest::newRow("16 × 16 wraps to empty") << 16 << 16 << 0;
    QTest::newRow("3 × 100 keeps the low 8 bits") << 3 << 100 << 44;
}

void LightFieldTest::subdivision()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, size);
    const PixelSubdivisionMatrix grid(static_cast<uint8_t>(rows), static_cast<uint8_t>(columns));
    QCOMPARE(int(grid.getSize()), size);
    const Rectangle pixel(1.0, 2.0, 0.3, 0.2);
    // Must come before the reads below, which return the rectangles computed here.
    grid.subdividePixel(pixel);
    double area = 0.0;
    for (int k = 0; k < size; ++k) {
        const Rectangle& sub = grid.getSubPixelDimensions(static_cast<uint8_t>(k));
        // Sub-pixels are numbered row by row: in a 2 × 3 grid k = 4 is row 1, column 1, at (1.1,
        // 2.1). With 0 columns the size is 0, so this division is not reached.
        const int i = k / columns;
        const int j = k % columns;
        QVERIFY(near(sub.x, 1.0 + j * 0.3 / columns));
        QVERIFY(near(sub.y, 2.0 + i * 0.2 / rows));
        QVERIFY(near(sub.w, 0.3 / columns));
        QVERIFY(near(sub.h, 0.2 / rows));
        area += sub.getArea();
    }
    // A wrapped size covers just some of the sub-pixels, so their areas cannot add up to the
    // pixel.
    if (size > 0 && size == rows * columns)
        QVERIFY(near(area, pixel.getArea()));
}

void LightFieldTest::subPixelCount_data()
{
    QTest::addColumn<double>("quotient");
    QTest::addColumn<int>("count");
    QTest::newRow("30 pictures, 12 columns per lens") << 30.0 / 12.0 << 3;
    QTest::newRow("whole quotient") << 4.0 << 4;
    QTest::newRow("255 fits") << 255.0 << 255;
    QTest::newRow("just above 255 is held") << 255.5 << 255;
    QTest::newRow("256 would wrap to 0") << 256.0 << 255;
    QTest::newRow("1000 is held") << 1000.0 << 255;
    QTest::newRow("below one picture per lens") << 0.25 << 1;
    QTest::newRow("infinite is held") << std::numeric_limits<double>::infinity() << 255;
    QTest::newRow("NaN is one") << std::nan("") << 1;
}

void LightFieldTest::subPixelCount()
{
    QFETCH(double, quotient);
    QFETCH(int, count);
    QCOMPARE(int(PixelSubdivisionMatrix::clampCount(quotient)), count);
    // The clamp exists for this: a count that wrapped to 0 would make an empty grid.
    QVERIFY(PixelSubdivisionMatrix(1, PixelSubdivisionMatrix::clampCount(quotient)).getSize() > 0);
}

ONDRIX_TEST_MAIN(LightFieldTest)
#include "tst_lightfield.moc"
