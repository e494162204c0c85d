/*
 * Checks how VideoUtils splits a sweep angle into frames: the number of frames, the start angle
 * and the step between them, as well as the angle between the two eyes. Most of the rows sit where
 * rounding decides the count, because an angle that is no whole multiple of the step, or a
 * quotient just below a whole number, changes the result by one frame.
 */
#include "TestSupport.h"

#include "actions/VideoUtils.h"

#include <cmath>

namespace {
// Pi / 180 with enough digits for a double. The rows that count frames in radians depend on its
// last bits.
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
}

class VideoSweepTest : public QObject
{
    Q_OBJECT

private slots:
    // Angles and expected values in units of one step, except the rows that name degrees.
    void sweep_data()
    {
        // The rows fit one rule: n is angle / step rounded to the nearest whole number, ties to
        // even, and the sweep starts at -n / 2 steps. There are n + 1 frames if the remainder r is
        // zero or positive, otherwise n. For 20.7, n is 21 and r is -0.3, so 21 frames run from
        // -10.5 to 9.5.
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("last");
        QTest::newRow("20.0") << 20.0 << 1.0 << 21 << -10.0 << 10.0;
        QTest::newRow("20.3: r = +0.3") << 20.3 << 1.0 << 21 << -10.0 << 10.0;
        QTest::newRow("20.5: the tie rounds to the even 20") << 20.5 << 1.0 << 21 << -10.0 << 10.0;
        QTest::newRow("20.7: r = -0.3") << 20.7 << 1.0 << 21 << -10.5 << 9.5;
        QTest::newRow("21.5: the tie rounds to the even 22") << 21.5 << 1.0 << 22 << -11.0 << 10.0;
        QTest::newRow("0.4: one frame at 0") << 0.4 << 1.0 << 1 << 0.0 << 0.0;
        QTest::newRow("0.6: one frame at -0.5") << 0.6 << 1.0 << 1 << -0.5 << -0.5;
        QTest::newRow("-0.3: no frames") << -0.3 << 1.0 << 0 << 0.0 << -1.0;
        // The tie goes to -2, which leaves r at +0.5: -2 + 1 gives -1 frames and a start of +1.
        // The last angle is not checked for rows with fewer than one frame.
        QTest::newRow("-1.5: fewer than none") << -1.5 << 1.0 << -1 << 1.0 << -1.0;
        QTest::newRow("40 degrees at 2 per degree") << 40.0 * RADIANS_PER_DEGREE << 0.5 * RADIANS_PER_DEGREE << 81
                                                    << -20.0 * RADIANS_PER_DEGREE << 20.0 * RADIANS_PER_DEGREE;
        // In radians the quotient falls just below 60: 60 frames, not 61.
        QTest::newRow("30 degrees at 2 per degree") << 30.0 * RADIANS_PER_DEGREE << 0.5 * RADIANS_PER_DEGREE << 60
                                                    << -15.0 * RADIANS_PER_DEGREE << 14.5 * RADIANS_PER_DEGREE;
        // NaN marks a start angle that is not to be compared; the test then checks only the frame
        // count and the step.
        QTest::newRow("a step of 0 is no sweep") << 1.0 << 0.0 << 0 << std::nan("") << 0.0;
    }

    void sweep()
    {
        QFETCH(double, angle);
        QFETCH(double, step);
        QFETCH(int, frames);
        QFETCH(double, start);
        QFETCH(double, last);
        const VideoParams params = VideoUtils::videoParams(angle, step);
        QCOMPARE(params.frames(), frames);
        QCOMPARE(params.angleIncrement(), step);
        if (std::isnan(start))
            return;
        QVERIFY2(std::fabs(params.startAngle() - start) < 1e-9,
                 qPrintable(QString::number(params.startAngle(), 'g', 17)));
        if (frames >= 1) {
            const double end = params.startAngle() + (frames - 1) * params.angleIncrement();
            QVERIFY2(std::fabs(end - last) < 1e-9, qPrintable(QString::number(end, 'g', 17)));
        }
    }

    // Whole-degree angles where the count in radians is one short of the count in degrees.
    void countIsComputedInRadians_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("perDegree");
        for (int perDegree = 1; perDegree <= 4; ++perDegree) {
            for (int degrees : {15, 30, 60})
                QTest::addRow("%d degrees at %d", degrees, perDegree) << degrees << perDegree;
        }
        for (int perDegree : {1, 2, 4})
            QTest::addRow("61 degrees at %d", perDegree) << 61 << perDegree;
        QTest::newRow("39 degrees at 3") << 39 << 3;
        QTest::newRow("69 degrees at 3") << 69 << 3;
    }

    void countIsComputedInRadians()
    {
        QFETCH(int, degrees);
        QFETCH(int, perDegree);
        // The order of these operations matters. A step rounded differently in its last bit could
        // push the quotient back to the whole number and add a frame.
        const double step = (1.0 / perDegree) * RADIANS_PER_DEGREE;
        QCOMPARE(VideoUtils::videoParams(degrees * RADIANS_PER_DEGREE, step).frames(), degrees * perDegree);
    }

    void anaglyphLeavesRoomForTheEyes()
    {
        const double eyes = VideoUtils::eyesAngle(VideoUtils::STANDARD_EYES_DISTANCE, 20.0);
        QVERIFY(std::fabs(eyes / RADIANS_PER_DEGREE - 7.1527) < 1e-3);
        // The eyes take 7.1527 of the 40 degrees, leaving 32.8473, or 65.69 steps of half a
        // degree. That rounds up to 66 with a negative remainder, so there are 66 frames, from -33
        // steps (-16.5 degrees) to -16.5 + 65 * 0.5 = 16 degrees.
        const VideoParams params =
            VideoUtils::anaglyphVideoParams(40.0 * RADIANS_PER_DEGREE, 0.5 * RADIANS_PER_DEGREE, eyes);
        QCOMPARE(params.frames(), 66);
        QVERIFY(std::fabs(params.startAngle() / RADIANS_PER_DEGREE + 16.5) < 1e-9);
        const double last = params.startAngle() + 65 * params.angleIncrement();
        QVERIFY(std::fabs(last / RADIANS_PER_DEGREE - 16.0) < 1e-9);
    }

    void eyesAngle_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("degrees");
        // The values fit 2 * atan(1.25 / distance): at 5 that is twice 14.036 degrees, or 28.07.
        // The angle shrinks as the distance grows.
        QTest::newRow("5 in") << 5.0 << 28.07;
        QTest::newRow("10 in") << 10.0 << 14.25;
        QTest::newRow("40 in") << 40.0 << 3.58;
        QTest::newRow("200 in") << 200.0 << 0.72;
    }

    void eyesAngle()
    {
        QFETCH(double, distance);
        QFETCH(double, degrees);
        const double angle = VideoUtils::eyesAngle(VideoUtils::STANDARD_EYES_DISTANCE, distance);
        // The table gives degrees with two decimals, so half a unit of the last one is the closest
        // match it can ask for.
        QVERIFY2(std::fabs(angle / RADIANS_PER_DEGREE - degrees) < 0.005, qPrintable(QString::number(angle)));
    }
};

ONDRIX_TEST_MAIN(VideoSweepTest)
#include "tst_videosweep.moc"
