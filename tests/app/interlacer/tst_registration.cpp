/*
 * Checks the registration pattern for lenticular prints: black bars that stay in place and red
 * bars that move from view to view. The provider works out the lens count and a list of bars from
 * print size, resolution, lens pitch and margin, and each view it returns computes its pixels from
 * that list. The tests follow this path from the bar list over the single views to the row an
 * interlacer blends from them into a canvas. Positions are in inches from the centre of the row,
 * and columnAt() turns them into columns.
 */
#include "TestSupport.h"

#include "interlacer/Canvas.h"
#include "interlacer/Interlacer.h"
#include "interlacer/RegistrationImageProvider.h"
#include "interlacer/RegistrationInterlacerFactory.h"

#include <cmath>

// Lets Color travel through a QVariant, as a test table column and QFETCH need. It has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Color)

namespace {
bool near(double a, double b, double tolerance = 1e-12)
{
    return std::fabs(a - b) < tolerance;
}

// The print of the worked example: 10 inches at 720 PPI under 60 LPI lenses, half-inch margins.
RegistrationImageProvider example(uint16_t views = 101)
{
    return RegistrationImageProvider(views, 7200, 1, 720.0, 720.0, 1.0 / 60.0, 0.5);
}

// The column whose pixel starts at x inches from the centre of a row of the given width.
uint32_t columnAt(double x, uint32_t width, double resolution)
{
    // Column = x * resolution + half the width: 2.5 inches at 720 PPI in a row of 7200 gives 1800
    // + 3600 = 5400. Rounding rather than cutting off keeps a product such as 5399.9999 from
    // landing one column too low. The position must lie within the row, as a negative column
    // cannot be held.
    return static_cast<uint32_t>(std::lround(x * resolution + width * 0.5));
}
} // namespace

class RegistrationTest : public QObject
{
    Q_OBJECT

private slots:
    void barsOfTheWorkedExample();
    void lensCount_data();
    void lensCount();
    void views_data();
    void views();
    void partialCover();
    void interlacedRow();
};

void RegistrationTest::barsOfTheWorkedExample()
{
    const RegistrationImageProvider provider = example();
    const double p = 1.0 / 60.0;
    const double px = 1.0 / 720.0;
    QCOMPARE(provider.getLensCount(), 600u);
    QVERIFY(near(provider.getShiftUnit(), 0.2));
    QCOMPARE(int(provider.getNumberOfImages()), 101);

    const std::vector<RegistrationBar>& bars = provider.getBars();
    // 100 red bars and a black one at the centre, 2 quarter marks, 100 pairs of outer red bars and
    // 2 outer black ones: 100 + 1 + 2 + 200 + 2 = 305. The indices below rely on this order.
    QCOMPARE(int(bars.size()), 305);
    const auto isRed = [](const RegistrationBar& bar) {
        return bar.color.red == 1.0 && bar.color.green == 0.0 && bar.color.blue == 0.0;
    };
    const auto isBlack = [](const RegistrationBar& bar) {
        return bar.color.red == 0.0 && bar.color.green == 0.0 && bar.color.blue == 0.0;
    };

    for (int i = 0; i < 100; ++i) {
        QVERIFY(isRed(bars[i]));
        QVERIFY(near(bars[i].width, 0.8 * p));
        QCOMPARE(bars[i].position, 0.0);
        // The shifts rise evenly and stop one step short of 0.6, so the last is 0.6 * 99 / 100 =
        // 0.594.
        QVERIFY(near(bars[i].shift, 0.6 * i / 100));
    }
    QVERIFY(near(bars[99].shift, 0.594));

    // A full pitch wide, against 0.8 of it for the red bars, and without shift: it covers them
    // where they coincide and stays put in each view.
    QVERIFY(isBlack(bars[100]) && near(bars[100].width, p) && bars[100].position == 0.0 && bars[100].shift == 0.0);
    // The quarter marks lie a quarter of the lenses from the centre: 600 / 4 = 150 lenses of 1/60
    // inch are 2.5 inches.
    QVERIFY(isBlack(bars[101]) && near(bars[101].width, 2 * px) && near(bars[101].position, -2.5));
    QVERIFY(isBlack(bars[102]) && near(bars[102].width, 2 * px) && near(bars[102].position, 2.5));

    for (int i = 0; i < 100; ++i) {
        // Outer bars are stored in pairs, right before left, with the same shift. Their centre is
        // half the print less the margin, 5 - 0.5 = 4.5 inches.
        const RegistrationBar& right = bars[103 + 2 * i];
        const RegistrationBar& left = bars[104 + 2 * i];
        QVERIFY(isRed(right) && isRed(left));
        QVERIFY(near(right.position, 4.5) && near(left.position, -4.5));
        QVERIFY(near(right.width, 0.8 * p) && near(left.width, 0.8 * p));
        QVERIFY(near(right.shift, 0.6 * i / 100) && right.shift == left.shift);
    }
    QVERIFY(isBlack(bars[303]) && near(bars[303].width, p) && near(bars[303].position, 4.5));
    QVERIFY(isBlack(bars[304]) && near(bars[304].width, p) && near(bars[304].position, -4.5));
    QCOMPARE(bars[303].shift, 0.0);
    QCOMPARE(bars[304].shift, 0.0);
}

void RegistrationTest::lensCount_data()
{
    QTest::addColumn<uint>("width");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("lpi");
    QTest::addColumn<uint>("lenses");
    QTest::addColumn<double>("quarter");

    QTest::newRow("worked example") << 7200u << 720.0 << 60.0 << 600u << 2.5;
    // 7212 / 720 * 60 = 601 lenses. Without the reduction the quarter mark would sit at 150.25
    // lenses, about 2.504 inches, far outside the tolerance.
    QTest::newRow("601 lenses become 600") << 7212u << 720.0 << 60.0 << 600u << 2.5;
    // 100 inches at 656 LPI: 65600 lenses, more than 16 bits hold.
    QTest::newRow("wide print at a fine pitch") << 72000u << 720.0 << 656.0 << 65600u << 16400.0 / 656.0;
    QTest::newRow("100 inches at 1000 LPI") << 72000u << 720.0 << 1000.0 << 100000u << 25.0;
}

void RegistrationTest::lensCount()
{
    QFETCH(uint, width);
    QFETCH(double, resolution);
    QFETCH(double, lpi);
    QFETCH(uint, lenses);
    QFETCH(double, quarter);
    const RegistrationImageProvider provider(101, width, 1, resolution, resolution, 1.0 / lpi, 0.5);
    QCOMPARE(provider.getLensCount(), lenses);
    QVERIFY2(near(provider.getBars()[102].position, quarter, 1e-9),
             qPrintable(QString::number(provider.getBars()[102].position, 'g', 17)));
    QVERIFY(near(provider.getBars()[101].position, -quarter, 1e-9));
}

void RegistrationTest::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<double>("x");
    QTest::addColumn<Color>("color");

    const Color white(1, 1, 1);
    const Color black(0, 0, 0);
    const Color red(1, 0, 0);
    // View 50 is the middle of 0 to 100, where the moving bars stand at their own positions. Lower
    // views push them to the left and higher ones to the right.
    QTest::newRow("middle view: centre under the black bar") << 50 << 0.0 << black;
    QTest::newRow("middle view: red bars hidden, white beside") << 50 << -0.2 << white;
    QTest::newRow("first view: red bars fan out to the left") << 0 << -0.2 << red;
    QTest::newRow("first view: nothing to the right") << 0 << 0.2 << white;
    QTest::newRow("last view: red bars fan out to the right") << 100 << 0.2 << red;
    QTest::newRow("first view: outer group fans out too") << 0 << 4.5 - 0.2 << red;
    QTest::newRow("first view: left group fans out too") << 0 << -4.5 - 0.2 << red;
    // If the travel is split evenly around the middle view, the farthest red bar is off by 0.594 /
    // 2 = 0.297 inch and its edge by another 0.4 / 60 = 0.0067. That ends near 0.304, just short
    // of 0.31.
    QTest::newRow("first view: beyond the widest spread") << 0 << -0.31 << white;
    // The mark is two pixels wide around 2.5 inches, so it covers columns 5399 and 5400: the pixel
    // that starts at 2.5 and the one before it. Column 5401 is white.
    QTest::newRow("quarter mark in any view") << 0 << 2.5 << black;
    QTest::newRow("quarter mark second pixel") << 100 << 2.5 - 1.0 / 720.0 << black;
    QTest::newRow("quarter mark is two pixels wide") << 100 << 2.5 + 1.0 / 720.0 << white;
    QTest::newRow("outer black bar in the middle view") << 50 << -4.5 << black;
}

void RegistrationTest::views()
{
    QFETCH(int, view);
    QFETCH(double, x);
    QFETCH(Color, color);
    const RegistrationImageProvider provider = example();
    const std::unique_ptr<Image> image = provider.getImage(static_cast<uint16_t>(view));
    QCOMPARE(image->getWidth(), 7200u);
    QCOMPARE(image->getHeight(), 1u);
    const Color got = image->getColor(columnAt(x, 7200, 720.0), 0);
    QVERIFY2(near(got.red, color.red, 1e-9) && near(got.green, color.green, 1e-9) && near(got.blue, color.blue, 1e-9),
             qPrintable(QString("(%1, %2, %3)").arg(got.red).arg(got.green).arg(got.blue)));
    image->setColor(0, 0, Color(0.3, 0.3, 0.3));
    // Row 5 lies outside the height of 1 and still gives the same colour, as the pattern depends
    // on the column alone.
    const Color again = image->getColor(columnAt(x, 7200, 720.0), 5);
    QCOMPARE(again.red, got.red);
}

void RegistrationTest::partialCover()
{
    // Ten pixels of 0.1 inch; a black bar 0.1 inch wide centred on 0.1 covers half of pixels 5 and 6.
    RegistrationBar bar;
    bar.color = Color(0, 0, 0);
    bar.width = 0.1;
    bar.position = 0.1;
    const RegistrationImage image(10, 1, 10.0, 10.0, 0, 2, {bar});
    // The bar reaches from 0.05 to 0.15 inch. Pixel 5 spans 0 to 0.1 and pixel 6 spans 0.1 to 0.2,
    // so each is half black and half white, which gives 0.5. Pixels 4 and 7 are not touched and
    // stay white.
    for (uint32_t x : {5u, 6u}) {
        const Color c = image.getColor(x, 0);
        QVERIFY(near(c.red, 0.5) && near(c.green, 0.5) && near(c.blue, 0.5));
    }
    QCOMPARE(image.getColor(4, 0).red, 1.0);
    QCOMPARE(image.getColor(7, 0).red, 1.0);
    // Without bars nothing but the white background is left.
    const RegistrationImage empty(10, 1, 10.0, 10.0, 0, 2, {});
    QCOMPARE(empty.getColor(3, 0).green, 1.0);
}

// The row the print job copies into its margins, interlaced from 101 views.
void RegistrationTest::interlacedRow()
{
    Canvas canvas(7200, 1, 720.0, 720.0);
    const std::unique_ptr<Interlacer> interlacer =
        RegistrationInterlacerFactory().createRegistrationInterlacer(canvas, 101, 1.0 / 60.0, 0.5);
    QVERIFY(interlacer);
    // The result goes into the canvas passed to the factory. At 7200 / 600 = 12 columns per lens
    // and 101 views, a column blends several views, so the checks below allow small deviations.
    interlacer->interlace();

    // Marks that do not move are black in every view, and so in the print.
    for (double x : {2.5, 2.5 - 1.0 / 720.0, -2.5, 0.0, 4.5, -4.5}) {
        const Color c = canvas.getColor(columnAt(x, 7200, 720.0), 0);
        QVERIFY2(c.red < 0.01 && c.green < 0.01 && c.blue < 0.01, qPrintable(QString::number(x)));
    }
    // Far from every bar all views are white, and the shares make a whole.
    for (double x : {1.0, -1.5, 3.5, -3.3}) {
        const Color c = canvas.getColor(columnAt(x, 7200, 720.0), 0);
        QVERIFY2(c.red > 0.99 && c.green > 0.99 && c.blue > 0.99,
                 qPrintable(QString("%1: (%2, %3, %4)").arg(x).arg(c.red).arg(c.green).arg(c.blue)));
    }
    // Beside the centre bar the fanned-out red bars show through some lenses: red, never dark.
    bool sawRed = false;
    // Steps one pixel at a time and stops before the black centre bar, whose edge is at -1/120,
    // about -0.0083 inch. The sum may drift slightly, which the rounding in columnAt() absorbs.
    for (double x = -0.3; x < -0.01; x += 1.0 / 720.0) {
        const Color c = canvas.getColor(columnAt(x, 7200, 720.0), 0);
        // White has green near 1 and black has red near 0, so strong red with weakened green can
        // only come from red bars mixed in.
        if (c.red > 0.9 && c.green < 0.6)
            sawRed = true;
    }
    QVERIFY(sawRed);
}

ONDRIX_TEST_MAIN(RegistrationTest)
#include "tst_registration.moc"
