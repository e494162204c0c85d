#include "TestSupport.h"

#include "LensUtils.h"
#include "SphericalLens.h"

#include <cmath>
#include <limits>

namespace {
constexpr double DEGREE = 3.141592653589793 / 180.0;

// Point where a ray from (x, z) with direction (dx, dz) reaches the back plane after refraction at the
// lenticule's surface (circle of radius r around (0, t - r)), by Snell's law written out in angles.
double backPlaneCrossing(const SphericalLens& lens, double x, double z, double dx, double dz)
{
    const double r = lens.getRadius();
    const double cz = lens.getThickness() - r;
    const double len = std::hypot(dx, dz);
    dx /= len;
    dz /= len;
    const double ox = x, oz = z - cz;
    const double b = ox * dx + oz * dz;
    const double c = ox * ox + oz * oz - r * r;
    const double t = -b - std::sqrt(b * b - c);
    const double hx = x + t * dx, hz = z + t * dz;
    const double normalAngle = std::atan2(hx, hz - cz);         // from the vertical
    const double incidence = std::atan2(dx, -dz) + normalAngle; // ray angle against the normal
    const double refraction = std::asin(std::sin(incidence) / lens.getRefractiveIndex());
    const double inside = refraction - normalAngle; // against the vertical again
    return hx + hz * std::tan(inside);
}

// The engine's weight of picture i on its camera line at x (tents around evenly spaced cameras, repeated).
double cameraWeight(int i, int n, int side, double base, double x)
{
    if (side > i || i > n - 1 - side)
        return 0.0;
    const double w = base / n, h = 0.5 * base;
    double negative = w, positive = w;
    if (i == side)
        negative = (2 * side + 1) * w;
    else if (i == n - 1 - side)
        positive = (2 * side + 1) * w;
    const double u = x - h - (i + 0.5) * w - h;
    const double v = u - std::floor(u / base) * base - h;
    return std::max(0.0, 1.0 - std::abs(v / (v < 0 ? negative : positive)));
}
} // namespace

class LensTest : public QObject
{
    Q_OBJECT

private slots:
    void lensShape_data();
    void lensShape();
    void absurdInputStaysFinite_data();
    void absurdInputStaysFinite();
    void nonFlippingAngleMatchesCameraLine_data();
    void nonFlippingAngleMatchesCameraLine();
};

void LensTest::lensShape_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("lpi");
    QTest::addColumn<double>("distance");
    QTest::newRow("40 degrees, 60 lpi at 20 in") << 1.5 << 40.0 << 60.0 << 20.0;
    QTest::newRow("narrow 10 degrees, dense glass") << 1.9 << 10.0 << 100.0 << 50.0;
    QTest::newRow("30 degrees, 20 lpi close up") << 1.56 << 30.0 << 20.0 << 5.0;
}

void LensTest::lensShape()
{
    QFETCH(double, n);
    QFETCH(double, angle);
    QFETCH(double, lpi);
    QFETCH(double, distance);
    const double width = 1.0 / lpi;
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(n, angle * DEGREE, width, distance);

    // Angle of view: from the edge of the angle, the ray aimed at the centre of curvature reaches the cell's edge.
    const double apex = lens.getThickness();
    const double centre = apex - lens.getRadius();
    const double edge = 0.5 * angle * DEGREE;
    const double reach = lens.getRadius() + 1.0;
    const double crossing = backPlaneCrossing(lens, reach * std::sin(edge), centre + reach * std::cos(edge),
                                              -std::sin(edge), -std::cos(edge));
    QVERIFY2(std::abs(crossing + 0.5 * width) < 1e-9 * width, qPrintable(QString::number(crossing / width)));

    // Focus: rays from the viewer through points near the apex meet the back plane under the apex.
    for (const double aperture : {0.01, 0.02}) {
        const double x = aperture * width;
        const double crossing = backPlaneCrossing(lens, x, apex, x, apex - distance);
        QVERIFY2(std::abs(crossing) < 2e-3 * x, qPrintable(QString::number(crossing / x)));
    }

    // Seen from the viewing distance, lenticule centres project onto cell centres of the given width.
    const double nodal = apex - lens.getRadius();
    QCOMPARE(lens.getPitch() * distance / (distance - nodal), width);
}

void LensTest::absurdInputStaysFinite_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("distance");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("refractive index 1 cannot focus") << 1.0 << 0.7 << 0.02 << 20.0;
    QTest::newRow("wide angle in thin glass") << 1.2 << 70.0 * DEGREE << 0.02 << 20.0;
    QTest::newRow("no numbers") << nan << nan << nan << nan;
    QTest::newRow("zeros") << 0.0 << 0.0 << 0.0 << 0.0;
}

void LensTest::absurdInputStaysFinite()
{
    QFETCH(double, n);
    QFETCH(double, angle);
    QFETCH(double, width);
    QFETCH(double, distance);
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(n, angle, width, distance);
    QVERIFY(std::isfinite(lens.getThickness()) && lens.getThickness() > 0.0);
    QVERIFY(std::isfinite(lens.getRadius()) && lens.getRadius() >= 0.5 * lens.getPitch());
    QVERIFY(std::isfinite(lens.getPitch()) && lens.getPitch() > 0.0);
    QVERIFY(lens.getSag() <= lens.getRadius());
}

void LensTest::nonFlippingAngleMatchesCameraLine_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("side");
    QTest::newRow("8 pictures") << 40.0 << 8 << 0;
    QTest::newRow("2 pictures") << 30.0 << 2 << 0;
    QTest::newRow("12 pictures, 2 side") << 60.0 << 12 << 2;
    QTest::newRow("one picture only") << 40.0 << 1 << 0;
    QTest::newRow("side pictures eat all") << 40.0 << 7 << 3;
    QTest::newRow("no pictures") << 40.0 << 0 << 0;
}

void LensTest::nonFlippingAngleMatchesCameraLine()
{
    QFETCH(double, angle);
    QFETCH(int, pictures);
    QFETCH(int, side);
    const double a = angle * DEGREE;
    const double result = LensUtils::nonFlippingAngle(a, unsigned(pictures), unsigned(side));

    // Walk out from the centre of the camera line while the seen picture (the weighted mean index) keeps
    // growing; where it falls back, the view flips.
    const double distance = 20.0;
    const double base = 2.0 * distance * std::tan(0.5 * a);
    const int steps = 20000;
    const double dx = 0.5 * base / steps;
    auto seen = [&](double x) {
        double sum = 0.0, weights = 0.0;
        for (int i = 0; i < pictures; ++i) {
            const double w = cameraWeight(i, pictures, side, base, x);
            sum += i * w;
            weights += w;
        }
        return weights > 0.0 ? sum / weights : 0.0;
    };
    int reach = 0;
    while (reach < steps && seen((reach + 1) * dx) > seen(reach * dx) && seen(-(reach + 1) * dx) < seen(-reach * dx))
        ++reach;
    const double expected = 2.0 * std::atan(reach * dx / distance);
    QVERIFY2(std::abs(result - expected) < 4.0 * dx / distance,
             qPrintable(QString("%1 against %2").arg(result).arg(expected)));
}

ONDRIX_TEST_MAIN(LensTest)
#include "tst_lens.moc"
