/*
 * Tests how the settings of a print page become error messages, a page picture and a margin
 * overlay. DefaultImageFilter and MarginsPlugin are bound to the print record of a project built
 * from a ToolSetup; both are expected to report the same errors and to differ in the title. The
 * filter's pictures are judged by size and single pixels, the overlay by screenshots of a widget.
 * After changing a bound record the tests emit dataChanged or layoutChanged themselves, and that
 * signal is what makes the filter check the page again.
 */
#include "TestSupport.h"
#include "ToolsFixture.h"

#include "tools/DefaultImageFilter.h"
#include "tools/MarginsPlugin.h"

#include <QLocale>
#include <QSignalSpy>

namespace {
QImage uniform(QSize const& size, QRgb color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The match is exact, so a pixel blended even slightly with a neighbouring colour does not count
// as white.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

// The thresholds leave room for slight blending at edges, where pure red would be too strict.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Pixels of the rectangle (inclusive) that are neither white nor red: the hatching.
int hatched(QImage const& image, QRect const& area)
{
    // Grey outline pixels would be counted too, so callers pass rectangles that stay a few pixels
    // clear of the outlines.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isWhite(image.pixel(x, y)) && !isRed(image.pixel(x, y)))
                ++count;
    return count;
}
// Paints its enabled plug-ins whether they count as valid or not.
class UngatedImageWidget : public ImageWidget
{
public:
    UngatedImageWidget() : ImageWidget(nullptr) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Calling the QLabel version skips ImageWidget's own painting and the validity check in
        // it. The pixmap is drawn first so that the plug-ins paint on top of it.
        QLabel::paintEvent(event);
        for (ImageWidgetPlugin* plugin : getPlugins())
            if (plugin->isEnabled())
                plugin->paint(event);
    }
};
} // namespace

class PageFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("expected");
        // Each row starts from a default ToolSetup and changes only the fields under test, so any
        // expected message comes from those fields.
        auto row = [](char const* name, std::function<void(ToolSetup&)> change, QStringList const& expected,
                      int pictures = 3) {
            ToolSetup setup;
            change(setup);
            QTest::newRow(name) << setup << pictures << expected;
        };
        row("valid page", [](ToolSetup&) {}, {});
        row("empty width", [](ToolSetup& s) { s.width = ""; }, {"Width is mandatory."});
        row("comma is not a number", [](ToolSetup& s) { s.width = "0,5"; }, {"Width is not a number."});
        row("width too large", [](ToolSetup& s) { s.width = "120"; }, {"Width must be between 0.5 and 100."});
        row("nan width", [](ToolSetup& s) { s.width = "nan"; }, {"Width is not a number."});
        // Both fields are wrong for different reasons. The check must not stop at the first error,
        // and the width has to be listed before the height.
        row("width and height, width first", [](ToolSetup& s) { s.width = "0.4", s.height = "abc"; },
            {"Width must be between 0.5 and 100.", "Height is not a number."});
        // The same empty width gives an error in the row above that has pictures. With none there
        // is nothing to print, so the page is not checked.
        row(
            "empty sequence checks nothing", [](ToolSetup& s) { s.width = ""; }, {}, 0);
        // Outside margins add to the page: 1 + 2 * -0.5 leaves a width of 0, the case in which
        // scaling to the page would divide by zero.
        row("negative outside margin", [](ToolSetup& s) { s.width = "1", s.marginWidth = "-0.5", s.outside = true; },
            {"Margin left/right must not be negative."});
        // Inside margins are taken from the page: 10 - 2 * 5 leaves a content width of 0. The
        // limit itself is therefore already refused.
        row("inside margins eat the content", [](ToolSetup& s) { s.marginWidth = "5"; },
            {"Margin left/right leaves no room for the image."});
        row("margin not a number", [](ToolSetup& s) { s.marginHeight = "inf"; },
            {"Margin top/bottom is not a number."});
    }

    void messages()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(int, pictures);
        QFETCH(QStringList, expected);
        // The picture count has its own column and replaces whatever the setup held.
        setup.pictures = pictures;
        auto project = makeToolProject(setup);
        DefaultImageFilter filter(nullptr);
        filter.setModel(project->print());
        QCOMPARE(filter.getErrors().errors, expected);
        QCOMPARE(filter.isValid(), expected.isEmpty());
        QCOMPARE(filter.getErrors().title, QString("Preview requirements"));
        // A failing check never draws, and never divides by a page of no width.
        QImage const page = filter.transform(uniform(QSize(200, 100), qRgb(255, 0, 0)));
        // No picture comes back in two cases: the checks failed, or the sequence is empty. In the
        // second case the filter still counts as valid.
        QCOMPARE(page.isNull(), !expected.isEmpty() || pictures == 0);

        MarginsPlugin margins(nullptr);
        margins.setModel(project->print());
        QCOMPARE(margins.getErrors().errors, expected);
        QCOMPARE(margins.getErrors().title, QString("Margins Plugin requirements"));
    }

    // Values the checks accept can still give a page with no pixel to show: the preview says so instead.
    void pageThatCannotBeDrawn_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QString>("message");
        QString const page = "The page is too large or too narrow to draw in the preview.";
        ToolSetup wide;
        wide.width = "100";
        wide.height = "0.5";
        // The page is 200 times as wide as high. Fitted to the picture's 20 pixels of width it
        // would be 20 / 200 = 0.1 pixel high, which leaves no row to draw.
        QTest::newRow("a tall picture on a wide, low page") << wide << QSize(20, 2000) << page;
        ToolSetup huge;
        huge.marginWidth = "1e20";
        huge.outside = true;
        // The page becomes about 2e20 wide and 5 high. At 200 pixels of width its height vanishes,
        // and at 100 pixels of height its width would exceed any int.
        QTest::newRow("an outside margin of 1e20") << huge << QSize(200, 100) << page;
        ToolSetup vast;
        vast.marginWidth = "1e9";
        vast.marginHeight = "1e9";
        vast.outside = true;
        // Here the page itself can be drawn: with equal margins it is nearly square, about 1000 x
        // 1000 pixels. The 10 inch print inside it shrinks to 1000 * 10 / 2e9 = 0.000005 pixel,
        // hence the different message.
        QTest::newRow("outside margins that leave the print no pixel")
            << vast << QSize(2000, 1000) << "The margins leave no room to draw the image in the preview.";
    }

    void pageThatCannotBeDrawn()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(QSize, source);
        QFETCH(QString, message);
        auto project = makeToolProject(setup);
        DefaultImageFilter filter(nullptr);
        filter.setModel(project->print());
        // The settings pass the checks at binding time. The failure depends on the size of the
        // source and can only show up in transform.
        QVERIFY(filter.isValid());
        auto view = makeImageWidget();
        view->setFilter(&filter);
        // Taken while the filter is still valid, as the reference for the view both with the error
        // box and after it has gone.
        QImage const bare = shot(*view);
        QVERIFY(filter.transform(uniform(source, qRgb(255, 0, 0))).isNull());
        QVERIFY(!filter.isValid());
        QCOMPARE(filter.getErrors().errors, QStringList{message});
        QCOMPARE(filter.getErrors().title, QString("Preview requirements"));
        // The error box over the preview.
        QVERIFY(shot(*view) != bare);
        // Once the page is edited back, the same picture is drawn again.
        PrintData& print = *project->print();
        print.setWidth("10");
        print.setHeight("5");
        emit print.dataChanged();
        // An empty margin is accepted, unlike an empty width. Clearing both brings every row back
        // to a plain 10 x 5 page.
        print.setMarginWidth("");
        print.setMarginHeight("");
        emit print.layoutChanged();
        // The edit alone must clear the drawing error. If only a successful transform cleared it,
        // the filter would still be invalid here.
        QVERIFY(filter.isValid());
        QVERIFY(!filter.transform(uniform(source, qRgb(255, 0, 0))).isNull());
        QVERIFY(filter.isValid());
        QCOMPARE(shot(*view), bare);
    }

    void rangeMessageFollowsLocale()
    {
        // A default-constructed QLocale is a copy of the current default, so this keeps the locale
        // to go back to.
        QLocale const saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ToolSetup setup;
        setup.width = "120";
        DefaultImageFilter filter(nullptr);
        filter.setModel(makeToolProject(setup)->print());
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and would pass the German locale on to later tests. It also shows that the message text
        // is made in setModel, not when it is read.
        QLocale::setDefault(saved);
        QCOMPARE(filter.getErrors().errors, QStringList{"Width must be between 0,5 and 100."});
    }

    void noModel()
    {
        DefaultImageFilter filter(nullptr);
        // An unbound filter has nothing to complain about, yet it has no page to draw either.
        QVERIFY(filter.isValid());
        QVERIFY(filter.transform(uniform(QSize(20, 10), qRgb(255, 0, 0))).isNull());
    }

    // The page picture keeps the source's size in one dimension; the content lands where the print has it.
    void pagePicture_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QRect>("content");
        ToolSetup fit;
        fit.width = "8";
        fit.height = "10";
        // The source is 2000 x 1500. The full height is kept and the width follows the page: 1500
        // * 8 / 10 = 1200.
        QTest::newRow("8 x 10 without margins") << fit << QSize(1200, 1500) << QRect(0, 0, 1200, 1500);
        ToolSetup outside = fit;
        outside.width = "8.5";
        outside.height = "11";
        outside.marginWidth = "0.25";
        outside.marginHeight = "0.25";
        outside.outside = true;
        // The page grows to 9 x 11.5, so its width is 1500 * 9 / 11.5 = 1174 pixels. A margin is
        // 0.25 * 1500 / 11.5 = 32.6, rounded to 33, and the content is what remains: 1174 - 66 =
        // 1108 by 1500 - 66 = 1434.
        QTest::newRow("8.5 x 11 with outside margins") << outside << QSize(1174, 1500) << QRect(33, 33, 1108, 1434);
    }

    void pagePicture()
    {
        QFETCH(ToolSetup, setup);
        QFETCH(QSize, page);
        QFETCH(QRect, content);
        DefaultImageFilter filter(nullptr);
        filter.setModel(makeToolProject(setup)->print());
        QImage const result = filter.transform(uniform(QSize(2000, 1500), qRgb(255, 0, 0)));
        QCOMPARE(result.size(), page);
        QCOMPARE(result.format(), QImage::Format_RGB888);
        QVERIFY(isRed(result.pixel(content.topLeft())));
        QVERIFY(isRed(result.pixel(content.bottomRight())));
        // Only a page with margins has pixels around its content; without them these positions lie
        // outside the picture. Each probe is one pixel beyond a corner, so a content rectangle off
        // by one in position or size fails.
        if (content.left() > 0) {
            QVERIFY(isWhite(result.pixel(content.left() - 1, content.top())));
            QVERIFY(isWhite(result.pixel(content.left(), content.top() - 1)));
            QVERIFY(isWhite(result.pixel(content.right() + 1, content.bottom())));
            QVERIFY(isWhite(result.pixel(content.right(), content.bottom() + 1)));
        }
    }

    // Cropping inside margins: the picture is stretched over the whole page and the margins stay white.
    void cropInsideMargins()
    {
        ToolSetup setup;
        setup.width = "10";
        setup.height = "5";
        setup.marginWidth = "1";
        setup.marginHeight = "1";
        setup.crop = true;
        DefaultImageFilter filter(nullptr);
        filter.setModel(makeToolProject(setup)->print());
        QImage source(400, 200, QImage::Format_RGB32);
        // A gradient gives distant points different colours, so content that is shifted or
        // squeezed into the margins shows up. A uniform picture would look the same either way.
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 199, 128));
        QImage const result = filter.transform(source);
        // The page has the 2:1 shape of the source, so the size is unchanged and one inch is 40
        // pixels.
        QCOMPARE(result.size(), QSize(400, 200));
        // Content 8 x 3 inches of 10 x 5: 320 x 120 pixels at (40, 40).
        QImage const stretched = source.scaled(400, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_RGB888);
        // The probes are the first, a middle and the last content pixel: 40 + 320 - 1 = 359 and 40
        // + 120 - 1 = 159. Equal coordinates in both pictures show that the margins cover the
        // picture instead of shrinking it.
        for (QPoint const& probe : {QPoint(40, 40), QPoint(200, 100), QPoint(359, 159)})
            QCOMPARE(result.pixel(probe), stretched.pixel(probe));
        QVERIFY(isWhite(result.pixel(39, 100)));
        QVERIFY(isWhite(result.pixel(360, 100)));
        QVERIFY(isWhite(result.pixel(200, 39)));
    }

    void editsRevalidateAndRetransform()
    {
        ToolSetup setup;
        auto project = makeToolProject(setup);
        DefaultImageFilter filter(nullptr);
        filter.setModel(project->print());
        // Created after setModel, so that only updates caused by the edits are counted.
        QSignalSpy updated(&filter, &ImageFilter::filterUpdated);
        project->print()->setMarginWidth("-1");
        emit project->print()->layoutChanged();
        // Setting the field and emitting the signal must together give one update, not one each.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(filter.getErrors().errors, QStringList{"Margin left/right must not be negative."});
        project->print()->setMarginWidth("1");
        emit project->print()->layoutChanged();
        QVERIFY(filter.isValid());
        // A record bound before no longer reaches the filter.
        auto other = makeToolProject(setup);
        filter.setModel(other->print());
        // Drops whatever the rebinding itself reported. The first project is still alive, so its
        // signal is really sent and must go unheard.
        updated.clear();
        emit project->print()->dataChanged();
        QCOMPARE(updated.count(), 0);
    }

    // Inside margins of 1 inch on a 10 x 5 page shown as 800 x 400 in a 1000 x 500 widget:
    // page (100, 50)-(899, 449), content 8 x 3 inches = 640 x 240 at (180, 130).
    void marginsOverlay()
    {
        ToolSetup setup;
        setup.marginWidth = "1";
        setup.marginHeight = "1";
        setup.crop = true;
        auto project = makeToolProject(setup);
        auto view = makeImageWidget();
        auto* margins = new MarginsPlugin(nullptr);
        attach(*view, margins);
        margins->setEnabled(true);
        margins->setModel(project->print());
        QImage const image = shot(*view);

        // The left margin strip runs from the page edge at 100 to the content edge at 180. The
        // rectangle keeps five pixels away from both, so neither outline adds to the count.
        QVERIFY(hatched(image, QRect(QPoint(105, 55), QPoint(175, 445))) > 500);
        QVERIFY(hatched(image, QRect(QPoint(185, 55), QPoint(815, 125))) > 500);
        // The content covers 180 to 819 across and 130 to 369 down. Two pixels are left out on
        // each side for its outline.
        QCOMPARE(hatched(image, QRect(QPoint(182, 132), QPoint(817, 367))), 0);
        // Grey outlines of the page and of the content.
        QCOMPARE(image.pixel(100, 300), QColor(Qt::gray).rgb());
        QCOMPARE(image.pixel(300, 130), QColor(Qt::gray).rgb());
        // Red guides at the content's edges over the whole page height, and at its centre above and below.
        QVERIFY(isRed(image.pixel(180, 60)));
        QVERIFY(isRed(image.pixel(180, 440)));
        // The right guide lies at 180 + 640 = 820, one pixel past the last content column.
        QVERIFY(isRed(image.pixel(820, 60)));
        QVERIFY(isRed(image.pixel(500, 60)));
        QVERIFY(isRed(image.pixel(500, 440)));
        // The centre guide is at 180 + 640 / 2 = 500 and must be interrupted where it would cross
        // the picture.
        QVERIFY(!isRed(image.pixel(500, 250)));
    }

    void marginsOverlayWithoutMargins()
    {
        auto project = makeToolProject(ToolSetup());
        auto view = makeImageWidget();
        auto* margins = new MarginsPlugin(nullptr);
        attach(*view, margins);
        margins->setEnabled(true);
        margins->setModel(project->print());
        QImage const image = shot(*view);
        // Covers the page except for two pixels at each edge, as the outline is still drawn. Red
        // pixels are not counted, so this speaks only about hatching.
        QCOMPARE(hatched(image, QRect(QPoint(102, 52), QPoint(897, 447))), 0);
        QCOMPARE(image.pixel(100, 300), QColor(Qt::gray).rgb());
    }

    // Without pictures, or with a page the checks refuse, the overlay draws nothing at all.
    void marginsOverlayDrawsNothing_data()
    {
        QTest::addColumn<ToolSetup>("setup");
        ToolSetup empty;
        empty.pictures = 0;
        // With pictures this margin would be hatched, so a blank overlay can only be due to the
        // empty sequence.
        empty.marginWidth = "1";
        QTest::newRow("no pictures") << empty;
        ToolSetup eaten;
        eaten.marginWidth = "5";
        QTest::newRow("margins leave no content") << eaten;
        ToolSetup negative;
        negative.width = "1";
        negative.marginWidth = "-0.5";
        negative.outside = true;
        QTest::newRow("negative outside margins") << negative;
    }

    void marginsOverlayDrawsNothing()
    {
        QFETCH(ToolSetup, setup);
        auto project = makeToolProject(setup);
        // The image widget would show the error box instead: this one lets the plug-in paint whatever it says.
        UngatedImageWidget view;
        // Sets up an 800 x 400 page centred in a 1000 x 500 widget, the geometry the other overlay
        // tests use.
        view.setAlignment(Qt::AlignCenter);
        view.resize(1000, 500);
        QPixmap page(800, 400);
        page.fill(Qt::white);
        view.setPixmap(page);
        QImage const bare = shot(view);
        auto* margins = new MarginsPlugin(nullptr);
        margins->setModel(project->print());
        attach(view, margins);
        QCOMPARE(shot(view), bare);
        margins->setEnabled(true);
        margins->setModel(project->print());
        // An empty sequence is valid and the other rows are not, yet nothing may be painted in
        // either case. The plug-in must therefore decide this in paint and not rely on the widget
        // to hold it back.
        QCOMPARE(margins->isValid(), setup.pictures == 0);
        QCOMPARE(shot(view), bare);
    }
};

ONDRIX_TEST_MAIN(PageFilterTest)
#include "tst_pagefilter.moc"
