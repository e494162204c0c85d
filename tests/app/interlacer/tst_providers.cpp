/*
 * Checks pictures whose pixels are computed on request (uniform colours, alignment bars) and the
 * providers that hand out such pictures, or pictures read from files, by index. The gradient
 * functions are tested first on their own; the colour provider's expected values then match those
 * gradients at index divided by count. Computed pictures must ignore writes, and an unreadable
 * file must give an empty picture instead of an error to the caller.
 */
#include "TestSupport.h"

#include "interlacer/AligmentImage.h"
#include "interlacer/AlignmentImageProvider.h"
#include "interlacer/ColorImage.h"
#include "interlacer/ColorImageProvider.h"
#include "interlacer/ColorUtils.h"
#include "interlacer/FileImageProvider.h"

#include <QTemporaryDir>

namespace {
// The expected values are simple fractions, so the tolerance covers no more than floating-point
// rounding.
bool near(const Color& c, double r, double g, double b)
{
    const double e = 1e-12;
    return qAbs(c.red - r) < e && qAbs(c.green - g) < e && qAbs(c.blue - b) < e;
}

QString text(const Color& c)
{
    return QString("(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue);
}
} // namespace

class TestProviders : public QObject
{
    Q_OBJECT

private slots:
    void gradients_data();
    void gradients();
    void colorProvider_data();
    void colorProvider();
    void alignmentBars_data();
    void alignmentBars();
    void computedPicturesIgnoreWrites();
    void fileProvider();
};

void TestProviders::gradients_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    // Black and white sit half a period apart, so a quarter is the middle of the blend. The ramp
    // is periodic: position 1 equals 0 again, and negative positions wrap around.
    QTest::newRow("KW at 0 is black") << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("KW at a quarter is mid grey") << 0 << 0.25 << 0.5 << 0.5 << 0.5;
    QTest::newRow("KW at a half is white") << 0 << 0.5 << 1.0 << 1.0 << 1.0;
    QTest::newRow("KW at three quarters is mid grey") << 0 << 0.75 << 0.5 << 0.5 << 0.5;
    QTest::newRow("KW at 1 is black again") << 0 << 1.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("KW at -0.25 wraps to 0.75") << 0 << -0.25 << 0.5 << 0.5 << 0.5;
    // Six colours lie a sixth apart, in the order of the name. 1/12 is halfway from red at 0 to
    // yellow at 1/6, hence (1, 0.5, 0); 11/12 is halfway from magenta at 5/6 to red at 1, hence
    // (1, 0, 0.5).
    QTest::newRow("RYGCBM at 1/12 is orange") << 1 << 1.0 / 12 << 1.0 << 0.5 << 0.0;
    QTest::newRow("RYGCBM at a half is cyan") << 1 << 0.5 << 0.0 << 1.0 << 1.0;
    QTest::newRow("RYGCBM near 1 blends magenta back to red") << 1 << 11.0 / 12 << 1.0 << 0.0 << 0.5;
    QTest::newRow("RGBMCY at 1/6 is green") << 2 << 1.0 / 6 << 0.0 << 1.0 << 0.0;
}

void TestProviders::gradients()
{
    QFETCH(int, table);
    QFETCH(double, t);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    // Table 0 selects black and white, 1 the RYGCBM order and any other number RGBMCY.
    const Color c = table == 0   ? ColorUtils::gradientKW(t)
                    : table == 1 ? ColorUtils::gradientRYGCBM(t)
                                 : ColorUtils::gradientRGBMCY(t);
    QVERIFY2(near(c, r, g, b), qPrintable(text(c)));
}

void TestProviders::colorProvider_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::newRow("colour picture 0 is red") << 0 << 0 << 1.0 << 0.0 << 0.0;
    // The position is the index over the count, 50 / 100 = 0.5, which is exactly cyan. Dividing by
    // 99, the last index, would give 0.505 and miss the tolerance.
    QTest::newRow("colour picture 50 is cyan") << 0 << 50 << 0.0 << 1.0 << 1.0;
    QTest::newRow("black and white picture 50 is white") << 1 << 50 << 1.0 << 1.0 << 1.0;
    QTest::newRow("black and white picture 25 is mid grey") << 1 << 25 << 0.5 << 0.5 << 0.5;
    QTest::newRow("any other type behaves as black and white") << 7 << 50 << 1.0 << 1.0 << 1.0;
}

void TestProviders::colorProvider()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    const ColorImageProvider provider(100, 30, 2, ColorImageProvider::Type(type));
    QCOMPARE(provider.getNumberOfImages(), uint16_t(100));
    const std::unique_ptr<Image> picture = provider.getImage(uint16_t(index));
    QCOMPARE(picture->getWidth(), 30u);
    QCOMPARE(picture->getHeight(), 2u);
    // The first and the last pixel of the 30 × 2 picture stand for the rest of a uniform picture.
    QVERIFY2(near(picture->getColor(0, 0), r, g, b), qPrintable(text(picture->getColor(0, 0))));
    QVERIFY(near(picture->getColor(29, 1), r, g, b));
}

void TestProviders::alignmentBars_data()
{
    QTest::addColumn<double>("shift");
    QTest::addColumn<uint>("x");
    QTest::addColumn<double>("grey");
    // At a width of 100 the bars repeat after 10 columns and fade from white at a centre to black
    // halfway to the next. A shift moves the pattern to the right: with 5, column 5 shows what
    // column 0 showed before.
    QTest::newRow("bar centre at 0 is white") << 0.0 << 0u << 1.0;
    QTest::newRow("next bar centre at 10 is white") << 0.0 << 10u << 1.0;
    QTest::newRow("halfway between bars is black") << 0.0 << 5u << 0.0;
    QTest::newRow("a shift of 5 moves the black to 0") << 5.0 << 0u << 0.0;
    QTest::newRow("a shift of 5 moves a bar centre to 5") << 5.0 << 5u << 1.0;
}

void TestProviders::alignmentBars()
{
    QFETCH(double, shift);
    QFETCH(uint, x);
    QFETCH(double, grey);
    const AligmentImage picture(100, 3, shift);
    const Color c = picture.getColor(x, 0);
    QVERIFY2(qAbs(c.red - grey) < 1e-12, qPrintable(text(c)));
    QCOMPARE(c.green, c.red);
    QCOMPARE(c.blue, c.red);
    QCOMPARE(picture.getColor(x, 2).red, c.red); // the same on every row
}

void TestProviders::computedPicturesIgnoreWrites()
{
    ColorImage uniform(4, 4, Color(0.25, 0.5, 0.75));
    // White differs from the uniform colour in each channel, so a write that took effect would be
    // seen. The bar picture below is written black where it is white for the same reason.
    uniform.setColor(1, 1, Color(1, 1, 1));
    QVERIFY(near(uniform.getColor(1, 1), 0.25, 0.5, 0.75));
    AligmentImage bars(100, 1, 0);
    bars.setColor(0, 0, Color(0, 0, 0));
    QVERIFY(near(bars.getColor(0, 0), 1, 1, 1));

    // Picture 50 of 100 is shifted half a bar pitch: white at 5, black at 0.
    const AlignmentImageProvider provider(100, 1000, 1);
    const std::unique_ptr<Image> half = provider.getImage(50);
    // Bars scale with the width: column 50 of 1000 lies at the same share of the picture as column
    // 5 of 100, so the white "at 5" is read from column 50.
    QVERIFY(qAbs(half->getColor(50, 0).red - 1.0) < 1e-12);
    QVERIFY(qAbs(half->getColor(0, 0).red) < 1e-12);
}

void TestProviders::fileProvider()
{
    QTemporaryDir dir;
    const QString good = TestSupport::writeUniformPicture(dir.filePath("good.png"), 6, 4, qRgb(255, 0, 0));
    const QString missing = dir.filePath("missing.png");
    QVector<QString> files{good, missing};
    const FileImageProvider provider(files);
    // The missing file counts as well. It is opened, and its error logged, only when its picture
    // is asked for.
    QCOMPARE(provider.getNumberOfImages(), uint16_t(2));
    const std::unique_ptr<Image> first = provider.getImage(0);
    QCOMPARE(first->getWidth(), 6u);
    QVERIFY(near(first->getColor(5, 3), 1, 0, 0));
    // Must come before the call that logs, and fails the test if the message never arrives. The
    // inner quotes are escaped because QDebug quotes and escapes a QString it prints.
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QString("\"Error opening read only image file \\\"%1\\\"\"").arg(missing)));
    const std::unique_ptr<Image> second = provider.getImage(1);
    QCOMPARE(second->getWidth(), 0u); // an unreadable file gives an empty picture
    QCOMPARE(second->getHeight(), 0u);

    // The count is held in 16 bits.
    const FileImageProvider many(QVector<QString>(65537, good));
    QCOMPARE(many.getNumberOfImages(), uint16_t(1));
}

ONDRIX_TEST_MAIN(TestProviders)
#include "tst_providers.moc"
