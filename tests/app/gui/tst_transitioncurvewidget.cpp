/*
 * Checks an editor that shows and changes the transition curve of an ImageData record, and the
 * plot inside it. The editor tests follow data in both directions: a weight or type set on the
 * record must reach the slider, check box and plotted curve, and a moved control must reach the
 * record. The plot tests use no record: they hand a TransitionCurve to a BasicCurveWidget, render
 * it into an image and look for red curve pixels at positions worked out from the curve's own
 * getY. Child widgets are found by object name, so those names are part of what the tests rely on.
 */
#include "TestSupport.h"

#include "data/ImageData.h"
#include "data/TransitionType.h"
#include "gui/BasicCurveWidget.h"
#include "gui/TransitionCurveWidget.h"
#include "interlacer/TransitionCurve.h"

#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QSlider>

#include <cmath>
#include <memory>

namespace {
// findChild returns null when no child has this name and type, and the tests use the result
// unchecked, so renaming the child breaks them with a crash rather than a failed comparison.
QSlider* slider(TransitionCurveWidget& editor)
{
    return editor.findChild<QSlider*>("weightSlider");
}

QCheckBox* typeBox(TransitionCurveWidget& editor)
{
    return editor.findChild<QCheckBox*>("typeCheckBox");
}

// Fetched anew from the plot for each check, so the tests see the curve the plot holds at that
// moment, even if the editor has exchanged the object.
std::shared_ptr<TransitionCurve> curve(TransitionCurveWidget& editor)
{
    return editor.findChild<BasicCurveWidget*>("basicCurveWidget")->getCurve();
}

// White and grey fail on their high green and blue. Pure red half blended with white, about (255,
// 128, 128), fails too, so a faint antialiased edge does not count as curve.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Whether a red pixel lies within two pixels of (x, y).
bool redNear(QImage const& image, double x, double y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            // The centre is rounded first and then shifted, so the search covers a square of 5 by
            // 5 whole pixels.
            const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
            // The bounds test has to come first, because QImage::pixel must not be asked for a
            // position outside the image.
            if (image.rect().contains(p) && isRed(image.pixel(p)))
                return true;
        }
    return false;
}

QImage render(BasicCurveWidget& plot)
{
    QImage image(plot.size(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives the colour tests a defined background.
    image.fill(Qt::white);
    plot.render(&image);
    return image;
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to supply the
// rows of its namesake. The tests build their own widgets and records, so none depends on another
// having run.
class TransitionCurveWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void unboundEditor()
    {
        TransitionCurveWidget editor;
        QCOMPARE(editor.size(), QSize(360, 360));
        QCOMPARE(slider(editor)->value(), 50);
        QCOMPARE(curve(editor)->getType(), TransitionCurve::SMOOTH);
        QCOMPARE(curve(editor)->getWeight(), 0.5);
        // The plot is disabled as long as no record is bound.
        QVERIFY(!editor.findChild<BasicCurveWidget*>("basicCurveWidget")->isEnabled());
        // Without a record the controls write nowhere and the view stays.
        slider(editor)->setValue(80);
        typeBox(editor)->setChecked(true);
        editor.updateView();
        QCOMPARE(curve(editor)->getType(), TransitionCurve::SMOOTH);
        QCOMPARE(curve(editor)->getWeight(), 0.5);
    }

    // The weight is mended as the curve mends it before it places the slider, and the plot uses
    // the same mended weight; showing never writes the record.
    void weightShown_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("plotted");
        QTest::newRow("default 1") << "1" << 100 << 1.0;
        // The slider counts in hundredths: 0.254 * 100 = 25.4 gives position 25, while the plotted
        // weight keeps its full 0.254.
        QTest::newRow("0.254 rounds to 25") << "0.254" << 25 << 0.254;
        QTest::newRow("0.005 rounds up") << "0.005" << 1 << 0.005;
        QTest::newRow("2 counts as 1") << "2" << 100 << 1.0;
        QTest::newRow("nan counts as 1") << "nan" << 100 << 1.0;
        QTest::newRow("inf counts as 1") << "inf" << 100 << 1.0;
        QTest::newRow("-inf counts as 1") << "-inf" << 100 << 1.0;
        QTest::newRow("1e9 counts as 1") << "1e9" << 100 << 1.0;
        QTest::newRow("-0.5 behaves as 0.5") << "-0.5" << 50 << 0.5;
        // The sign is dropped before the upper limit applies: -3 becomes 3, and 3 becomes 1.
        QTest::newRow("-3 behaves as 1") << "-3" << 100 << 1.0;
        QTest::newRow("not a number reads as 0") << "abc" << 0 << 0.0;
    }

    void weightShown()
    {
        QFETCH(QString, weight);
        QFETCH(int, position);
        QFETCH(double, plotted);
        auto record = std::make_shared<ImageData>();
        record->setTransitionCurveWeight(weight);
        // The spy is attached after the weight is set, so it counts just the save requests that
        // showing the record would cause.
        QSignalSpy saves(record.get(), &ImageData::saveRequest);
        TransitionCurveWidget editor;
        editor.setModel(record);
        QCOMPARE(slider(editor)->value(), position);
        QCOMPARE(curve(editor)->getWeight(), plotted);
        // The record keeps the text as given: "2" stays "2" although it is shown as 1.
        QCOMPARE(record->transitionCurveWeight(), weight);
        QCOMPARE(saves.count(), 0);

        // A change of the record is followed the same way.
        record->setTransitionCurveWeight("0.3");
        // No row has position 30, so going back to the row's weight afterwards has to move the
        // slider again.
        QCOMPARE(slider(editor)->value(), 30);
        record->setTransitionCurveWeight(weight);
        QCOMPARE(slider(editor)->value(), position);
        QCOMPARE(curve(editor)->getWeight(), plotted);
    }

    void sliderWritesWeight_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("written");
        // The weight is written as the shortest text, "0.5" and not "0.50", "1" and not "1.00".
        QTest::newRow("26") << 26 << "0.26";
        QTest::newRow("50") << 50 << "0.5";
        QTest::newRow("100") << 100 << "1";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("33") << 33 << "0.33";
    }

    void sliderWritesWeight()
    {
        QFETCH(int, position);
        QFETCH(QString, written);
        auto record = std::make_shared<ImageData>();
        // This puts the slider at 25, a position no row uses. QSlider reports a value only when it
        // changes, so a row with 25 would write nothing.
        record->setTransitionCurveWeight("0.254");
        TransitionCurveWidget editor;
        editor.setModel(record);
        QSignalSpy changes(record.get(), &ImageData::transitionCurveWeightChanged);
        slider(editor)->setValue(position);
        QCOMPARE(record->transitionCurveWeight(), written);
        // Exactly one change: the record's signal comes back to the view, and that update must not
        // write the weight a second time.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(curve(editor)->getWeight(), written.toDouble());
    }

    void typeBoxWritesType()
    {
        auto record = std::make_shared<ImageData>();
        record->setTransitionCurveType(TransitionType::SMOOTH);
        TransitionCurveWidget editor;
        editor.setModel(record);
        QVERIFY(!typeBox(editor)->isChecked());
        QCOMPARE(curve(editor)->getType(), TransitionCurve::SMOOTH);
        QSignalSpy changes(record.get(), &ImageData::transitionCurveTypeChanged);

        typeBox(editor)->setChecked(true);
        QVERIFY(record->transitionCurveType() == TransitionType::PIECEWISE);
        // The record and the curve have separate enums; PIECEWISE in the record corresponds to
        // LINEAR in the curve.
        QCOMPARE(curve(editor)->getType(), TransitionCurve::LINEAR);
        typeBox(editor)->setChecked(false);
        QVERIFY(record->transitionCurveType() == TransitionType::SMOOTH);
        QCOMPARE(curve(editor)->getType(), TransitionCurve::SMOOTH);
        QCOMPARE(changes.count(), 2);

        // A PIECEWISE record checks the box.
        record->setTransitionCurveType(TransitionType::PIECEWISE);
        QVERIFY(typeBox(editor)->isChecked());
    }

    // The first record is bound twice before it is replaced, so a connection left over from either
    // binding would show: its change to 0.1 would move the slider from 70 to 10.
    void anotherRecordReplacesTheFirst()
    {
        auto first = std::make_shared<ImageData>();
        auto second = std::make_shared<ImageData>();
        first->setTransitionCurveWeight("0.2");
        second->setTransitionCurveWeight("0.7");
        TransitionCurveWidget editor;
        editor.setModel(first);
        editor.setModel(first);
        editor.setModel(second);
        QCOMPARE(slider(editor)->value(), 70);
        first->setTransitionCurveWeight("0.1");
        QCOMPARE(slider(editor)->value(), 70);
        slider(editor)->setValue(40);
        QCOMPARE(first->transitionCurveWeight(), QString("0.1"));
        QCOMPARE(second->transitionCurveWeight(), QString("0.4"));
    }

    // The plot draws the curve's own points inside a 3-pixel margin, y upwards.
    void plotFollowsTheCurve_data()
    {
        // The enum travels as an int, which needs no metatype declaration, and is cast back when
        // the curve is built.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("weight");
        QTest::newRow("smooth, 0.5") << int(TransitionCurve::SMOOTH) << 0.5;
        QTest::newRow("linear, 0.5") << int(TransitionCurve::LINEAR) << 0.5;
        QTest::newRow("smooth, 0.8") << int(TransitionCurve::SMOOTH) << 0.8;
        QTest::newRow("linear, 0 (a hard step)") << int(TransitionCurve::LINEAR) << 0.0;
    }

    void plotFollowsTheCurve()
    {
        QFETCH(int, type);
        QFETCH(double, weight);
        BasicCurveWidget plot;
        // 206 pixels are 200 for the curve plus a margin of 3 on both sides, so a curve point (x,
        // y) lies at (x * 200 + 3, (1 - y) * 200 + 3).
        plot.resize(206, 206);
        auto shape = std::make_shared<TransitionCurve>(TransitionCurve::Type(type), weight);
        plot.setCurve(shape);
        const QImage image = render(plot);
        const double w = 200, h = 200;
        // Along the curve at eleven places, and at its end points.
        for (int i = 0; i <= 10; ++i) {
            const double x = i / 10.0;
            // The exact comparison holds because 5 / 10.0 is exactly 0.5 in binary and the weight
            // is the literal 0.0 from the table.
            if (weight == 0.0 && x == 0.5)
                continue; // the vertical step is drawn between two points
            const double y = shape->getY(x);
            QVERIFY2(redNear(image, x * w + 3, (1 - y) * h + 3), qPrintable(QString("x %1, y %2").arg(x).arg(y)));
        }
        // The outline, grey (Qt::gray is slightly blue; antialiased, so lighter than the pen).
        for (QPoint const& p : {QPoint(0, 100), QPoint(205, 100), QPoint(100, 0), QPoint(100, 205)}) {
            // The points are near the middle of the four edges, away from the corners where the
            // curve starts and ends. Qt::gray is (160, 160, 164), hence the allowance of 4 for
            // blue; the limit of 220 rules out a white background.
            const QRgb pixel = image.pixel(p);
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qBlue(pixel) - qRed(pixel) <= 4 && qRed(pixel) < 220,
                     qPrintable(QString("%1,%2: %3").arg(p.x()).arg(p.y()).arg(pixel, 0, 16)));
        }
    }

    // Both types differ where the smooth curve bends and the linear one still lies flat.
    void plotShowsTheType()
    {
        BasicCurveWidget plot;
        plot.resize(206, 206);
        plot.setCurve(std::make_shared<TransitionCurve>(TransitionCurve::LINEAR, 0.5));
        const QImage linear = render(plot);
        // The type is changed on the curve the plot already holds, without another setCurve, so
        // the next render must read the curve afresh.
        plot.getCurve()->setType(TransitionCurve::SMOOTH);
        const QImage smooth = render(plot);
        const double ySmooth = plot.getCurve()->getY(0.3);
        // Makes sure the two curves are far enough apart at x = 0.3: the search reaches 2 pixels
        // and half the pen is 1.5, so a rise of more than 6 pixels keeps the smooth line out of
        // the search at the bottom.
        QVERIFY(ySmooth * 200 > 6);
        QVERIFY(redNear(linear, 0.3 * 200 + 3, 203));
        QVERIFY(!redNear(smooth, 0.3 * 200 + 3, 203));
        QVERIFY(redNear(smooth, 0.3 * 200 + 3, (1 - ySmooth) * 200 + 3));
    }

    // The path starts at the curve's origin, the bottom-left corner inside the 3-pixel margin: the linear curve of
    // weight 0.5 lies flat on the bottom from there to x = 0.375 before it rises.
    void plotStartsAtTheOrigin()
    {
        BasicCurveWidget plot;
        plot.resize(206, 206);
        plot.setCurve(std::make_shared<TransitionCurve>(TransitionCurve::LINEAR, 0.5));
        const QImage image = render(plot);
        // The 3-pixel pen covers rows 201.5 to 204.5 and, with its square cap, starts at x = 1.5.
        for (int x = 2; x <= 70; ++x) {
            // Rows 202 and 203 are fully covered by the pen. Rows 201 and 204 are half covered and
            // therefore tested neither way. The bend at 0.375 * 200 + 3 = 78 lies beyond the last
            // tested column, 70.
            for (int y : {202, 203})
                QVERIFY2(isRed(image.pixel(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
            for (int y : {199, 200, 205})
                QVERIFY2(!isRed(image.pixel(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
        // Nothing red left of the start, nor on the outline's corner.
        for (int y = 195; y <= 205; ++y)
            QVERIFY2(!isRed(image.pixel(0, y)), qPrintable(QString::number(y)));
        // (3, 3) is the top left corner of the plot area, where a path begun at y = 0 without
        // flipping the axis would leave red. The next two points are the curve's (0.5, 0.5) and
        // (1, 1).
        QVERIFY(!redNear(image, 3, 3));
        QVERIFY(redNear(image, 103, 103));
        QVERIFY(redNear(image, 203, 3));
    }
};

ONDRIX_TEST_MAIN(TransitionCurveWidgetTest)
#include "tst_transitioncurvewidget.moc"
