/*
 * Checks Ray, Plane and Position against values worked out by hand, with Plane giving the ray
 * parameter of a crossing and Ray turning that parameter into a point.
 */
#include "TestSupport.h"

#include "Plane.h"
#include "Position.h"
#include "Ray.h"

#include <limits>

class GeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void rayKeepsWhatItWasGiven();
    void planeCrossing_data();
    void planeCrossing();
    void positionReadsBack();
};

void GeometryTest::rayKeepsWhatItWasGiven()
{
    const Ray ray({0.25, 0, 0}, {3.0, 0, 4.0}, 0.0, std::numeric_limits<double>::infinity());
    QCOMPARE(ray.origin().x, 0.25);
    QCOMPARE(ray.direction().x, 3.0); // not normalised
    QCOMPARE(ray.direction().z, 4.0);
    // Origin plus twice the direction: 0.25 + 2 * 3 = 6.25. A normalised direction would give
    // 1.45.
    QCOMPARE(ray(2.0).x, 6.25);
    QCOMPARE(ray(2.0).z, 8.0);
}

void GeometryTest::planeCrossing_data()
{
    QTest::addColumn<double>("dirX");
    QTest::addColumn<double>("dirZ");
    QTest::addColumn<double>("planeZ");
    QTest::addColumn<double>("expectedX");
    QTest::newRow("straight") << 0.0 << 1.0 << 5.0 << 1.0;
    QTest::newRow("slanted") << 1.0 << 2.0 << 4.0 << 3.0;
    // The parameter is 0.2 here and 2 in the row above, yet 1 + t * dirX is 3 both times.
    QTest::newRow("direction length does not matter") << 10.0 << 20.0 << 4.0 << 3.0;
}

void GeometryTest::planeCrossing()
{
    QFETCH(double, dirX);
    QFETCH(double, dirZ);
    QFETCH(double, planeZ);
    QFETCH(double, expectedX);
    const Ray ray({1.0, 0, 0}, {dirX, 0, dirZ}, 0.0, std::numeric_limits<double>::infinity());
    const Plane plane({0, 0, planeZ}, {0, 0, -1});
    const auto t = plane.intersect(ray);
    QVERIFY(t.has_value());
    QCOMPARE(ray(*t).x, expectedX);
    // This ray stays at z = 0, parallel to the plane, so it has no crossing in any row.
    QVERIFY(!plane.intersect(Ray({0, 0, 0}, {1, 0, 0}, 0.0, 1.0)).has_value());
}

void GeometryTest::positionReadsBack()
{
    const Position p(1.5, -2.0, 30.0);
    QCOMPARE(p.x(), 1.5);
    QCOMPARE(p.y(), -2.0);
    QCOMPARE(p.z(), 30.0);
}

ONDRIX_TEST_MAIN(GeometryTest)
#include "tst_geometry.moc"
