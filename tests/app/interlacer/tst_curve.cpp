/*
 * Pins the shape of a transition curve, which turns a picture's raw weight into its share of a
 * pixel. Qt Test runs a test once for each row that its _data partner fills in. The rows give a
 * type and a weight; the tests build a curve from them and look at it through getPlot, the map of
 * breakpoints, and getY, the value between them. The remaining tests check properties instead of
 * fixed numbers: neighbouring shares sum to one, smooth curves do not fall, and setters replace
 * the old breakpoints.
 */
#include "TestSupport.h"

#include "interlacer/TransitionCurve.h"

#include <cmath>
#include <limits>

using Plot = std::map<double, double>;
// QTest columns keep their values in a QVariant, which needs the type declared. The alias Plot is
// needed here because the comma in std::map<double, double> would split the macro's argument.
Q_DECLARE_METATYPE(Plot)
Q_DECLARE_METATYPE(TransitionCurve::Type)

class CurveTest : public QObject
{
    Q_OBJECT

private slots:
    void breakpoints_data();
    void breakpoints();
    void values_data();
    void values();
    void neighbouringSharesSumToOne_data();
    void neighbouringSharesSumToOne();
    void smoothStaysInsideUnitSquare();
    void saneWeight_data();
    void saneWeight();
    void settersRebuild();
};

void CurveTest::breakpoints_data()
{
    QTest::addColumn<TransitionCurve::Type>("type");
    QTest::addColumn<double>("weight");
    QTest::addColumn<Plot>("plot");

    QTest::newRow("weight 1 is the identity") << TransitionCurve::LINEAR << 1.0 << Plot{{0, 0}, {1, 1}};
    QTest::newRow("smooth weight 1 is the identity too") << TransitionCurve::SMOOTH << 1.0 << Plot{{0, 0}, {1, 1}};
    // The ramp is centred on 0.5: it rises from 0.375 to 0.625, and the outer two breakpoints hold
    // the ends flat.
    QTest::newRow("linear weight 0.5 ramps over the middle quarter")
        << TransitionCurve::LINEAR << 0.5 << Plot{{0, 0}, {0.375, 0}, {0.625, 1}, {1, 1}};
    QTest::newRow("negative weight acts as its magnitude")
        << TransitionCurve::LINEAR << -0.5 << Plot{{0, 0}, {0.375, 0}, {0.625, 1}, {1, 1}};
    // A map holds one value per key, so a jump cannot have two entries at 0.5; the upper end sits
    // at 0.5 plus the double epsilon instead.
    QTest::newRow("weight 0 is a hard step")
        << TransitionCurve::LINEAR << 0.0 << Plot{{0, 0}, {0.5, 0}, {0.5000000000000002, 1}, {1, 1}};
    QTest::newRow("weight 0 smooth is the same step")
        << TransitionCurve::SMOOTH << 0.0 << Plot{{0, 0}, {0.5, 0}, {0.5000000000000002, 1}, {1, 1}};
    QTest::newRow("linear weight above 1 is held to the identity")
        << TransitionCurve::LINEAR << 3.0 << Plot{{0, 0}, {1, 1}};
}

void CurveTest::breakpoints()
{
    QFETCH(TransitionCurve::Type, type);
    QFETCH(double, weight);
    QFETCH(Plot, plot);
    const TransitionCurve curve(type, weight);
    QCOMPARE(curve.getPlot(), plot);
}

void CurveTest::values_data()
{
    QTest::addColumn<TransitionCurve::Type>("type");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    QTest::newRow("identity inside") << TransitionCurve::LINEAR << 1.0 << 0.3 << 0.3;
    QTest::newRow("identity below 0") << TransitionCurve::LINEAR << 1.0 << -0.2 << 0.0;
    QTest::newRow("identity above 1") << TransitionCurve::LINEAR << 1.0 << 1.7 << 1.0;
    // (0.4375 - 0.375) / 0.25 = 0.25, a quarter of the way up the ramp.
    QTest::newRow("linear ramp quarter") << TransitionCurve::LINEAR << 0.5 << 0.4375 << 0.25;
    QTest::newRow("linear flat before ramp") << TransitionCurve::LINEAR << 0.5 << 0.2 << 0.0;
    QTest::newRow("step just above the tie") << TransitionCurve::LINEAR << 0.0 << 0.5000001 << 1.0;
    QTest::newRow("step just below the tie") << TransitionCurve::SMOOTH << 0.0 << 0.4999999 << 0.0;
    // At the tie two neighbours both ask for 0.5, so 0 or 1 here would give a sum of 0 or 2.
    QTest::newRow("step gives half at the tie") << TransitionCurve::LINEAR << 0.0 << 0.5 << 0.5;
    QTest::newRow("smooth step gives half at the tie") << TransitionCurve::SMOOTH << 0.0 << 0.5 << 0.5;
    QTest::newRow("step of NaN is 1") << TransitionCurve::LINEAR << 0.0 << std::nan("") << 1.0;
    QTest::newRow("smooth 0.5 passes the middle") << TransitionCurve::SMOOTH << 0.5 << 0.5 << 0.5;
}

void CurveTest::values()
{
    QFETCH(TransitionCurve::Type, type);
    QFETCH(double, weight);
    QFETCH(double, x);
    QFETCH(double, y);
    const TransitionCurve curve(type, weight);
    QCOMPARE(curve.getY(x), y);
    // QCOMPARE's fuzzy comparison leaves no slack around zero, so the curve must start at exactly
    // 0.
    QCOMPARE(curve.interpolate(curve.getPlot(), 0.0), 0.0);
}

void CurveTest::neighbouringSharesSumToOne_data()
{
    QTest::addColumn<TransitionCurve::Type>("type");
    QTest::addColumn<double>("weight");
    for (double weight : {0.0, 0.1, 0.5, 0.9, 1.0}) {
        QTest::addRow("linear %g", weight) << TransitionCurve::LINEAR << weight;
        QTest::addRow("smooth %g", weight) << TransitionCurve::SMOOTH << weight;
    }
}

// Two neighbouring pictures have raw weights a and 1 - a; their shares must make a whole pixel,
// the tie a = 0.5 included.
void CurveTest::neighbouringSharesSumToOne()
{
    QFETCH(TransitionCurve::Type, type);
    QFETCH(double, weight);
    const TransitionCurve curve(type, weight);
    for (int step = 0; step <= 1024; ++step) {
        // Multiples of 1/1024 are exact in binary, so 1.0 - a is exact too and step 512 hits the
        // tie itself.
        const double a = step / 1024.0;
        const double sum = curve.getY(a) + curve.getY(1.0 - a);
        QVERIFY2(std::fabs(sum - 1.0) < 1e-9, qPrintable(QString("a = %1: sum %2").arg(a).arg(sum, 0, 'g', 17)));
    }
}

void CurveTest::smoothStaysInsideUnitSquare()
{
    for (double weight : {0.05, 0.3, 0.7, 0.95}) {
        const Plot plot = TransitionCurve(TransitionCurve::SMOOTH, weight).getPlot();
        // A linear ramp or a step has four breakpoints; more than that shows the curve was really
        // sampled.
        QVERIFY(plot.size() > 4);
        QVERIFY(plot.size() <= 2049);
        QCOMPARE(plot.begin()->first, 0.0);
        QCOMPARE(plot.rbegin()->first, 1.0);
        double lastY = 0.0;
        for (const auto& [x, y] : plot) {
            QVERIFY(x >= 0.0 && x <= 1.0);
            // Starting lastY at 0 also keeps the first y from being negative beyond rounding.
            QVERIFY(y >= lastY - 1e-12);
            lastY = y;
        }
    }
}

void CurveTest::saneWeight_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("stored");
    QTest::newRow("above 1 is held at 1") << 2.5 << 1.0;
    QTest::newRow("below -1 is held at -1") << -4.0 << -1.0;
    QTest::newRow("NaN is 1") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("infinity is 1") << std::numeric_limits<double>::infinity() << 1.0;
    // Values that are not finite are replaced by 1 whatever their sign, not clamped to the nearer
    // end.
    QTest::newRow("minus infinity is 1") << -std::numeric_limits<double>::infinity() << 1.0;
    QTest::newRow("inside is kept") << 0.25 << 0.25;
}

// A hand-edited project may carry any weight; the smooth curve must still map [0, 1] onto [0, 1].
void CurveTest::saneWeight()
{
    QFETCH(double, weight);
    QFETCH(double, stored);
    // The constructor and the setter are both checked, since a weight can enter by either.
    TransitionCurve curve(TransitionCurve::SMOOTH, weight);
    QCOMPARE(curve.getWeight(), stored);
    curve.setWeight(weight);
    QCOMPARE(curve.getWeight(), stored);
    for (const auto& [x, y] : curve.getPlot()) {
        QVERIFY(std::isfinite(x) && x >= 0.0 && x <= 1.0);
        QVERIFY(std::isfinite(y) && y >= 0.0 && y <= 1.0);
    }
    for (int step = 0; step <= 100; ++step) {
        const double y = curve.getY(step / 100.0);
        QVERIFY(y >= 0.0 && y <= 1.0);
    }
}

void CurveTest::settersRebuild()
{
    TransitionCurve curve;
    QCOMPARE(curve.getType(), TransitionCurve::LINEAR);
    QCOMPARE(curve.getWeight(), 1.0);
    curve.setWeight(0.5);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(curve.getPlot(), (Plot{{0, 0}, {0.375, 0}, {0.625, 1}, {1, 1}}));
    curve.setType(TransitionCurve::SMOOTH);
    QCOMPARE(curve.getType(), TransitionCurve::SMOOTH);
    QVERIFY(curve.getPlot().size() > 4);
    // The middle is a breakpoint of its own, so the value at the tie needs no interpolation.
    QVERIFY(curve.getPlot().count(0.5) == 1);
    curve.setWeight(0.0);
    // Falling back to four points shows that the smooth breakpoints were cleared, not merely added
    // to.
    QCOMPARE(curve.getPlot().size(), size_t(4));
}

ONDRIX_TEST_MAIN(CurveTest)
#include "tst_curve.moc"
