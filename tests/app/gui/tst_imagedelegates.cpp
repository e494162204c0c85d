/*
 * Paints list cells through their delegates onto an in-memory canvas and reads positions, tints
 * and text contrast off the pixels; a last test does the same for the marks on a scroll bar. The
 * Cells fixture joins a file list, a model and two views, and an idle thumbnail generator leaves
 * the pictures to the tests. Cells are painted at (10, 20), so 10 and 20 in a coordinate are the
 * cell's origin and the rest is the offset within the cell. The contrast tests prepare their own
 * canvas, because they need the look's background instead of white.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "gui/AnaglyphDelegate.h"
#include "gui/AnaglyphListView.h"
#include "gui/ImageListViewModel.h"
#include "gui/ImageUtils.h"
#include "gui/ImagesGenerator.h"
#include "gui/ImagesGeneratorFactory.h"
#include "gui/MarkedScrollBar.h"
#include "gui/ThumbDelegate.h"
#include "gui/ThumbListView.h"
#include "styles/DarkStyle.h"
#include "styles/ThemeUtils.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Stands in for a generator that does real work: with an empty run() no thumbnail turns up while a
// test is painting.
class IdleGenerator : public ImagesGenerator
{
public:
    using ImagesGenerator::ImagesGenerator;
    void run() override {}
};

// Gives the model idle generators, which take the sizes and the file through the inherited
// constructor and do nothing with them here.
class IdleFactory : public ImagesGeneratorFactory
{
public:
    std::unique_ptr<ImagesGenerator> createImageGenerator(QList<int> const& sizes,
                                                          std::shared_ptr<FileData> const& file) override
    {
        return std::make_unique<IdleGenerator>(sizes, file);
    }
};

// The picture is encoded because setThumbnail() is given bytes, not a QImage.
QByteArray redThumbnail(QSize const& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    return ImageUtils::imageToBlob(image);
}

// Holds what a delegate needs to paint: files named a0, a1 and so on, the model over them, and the
// plain and stereo-pair views on that one model. Tests change a file through the shared list and
// paint again to see the effect.
struct Cells
{
    explicit Cells(int count)
    {
        // Set before the files go in, so that the model already has the idle factory when it first
        // sees them.
        model.setImagesGeneratorFactory(std::make_unique<IdleFactory>());
        for (int i = 0; i < count; ++i) {
            auto file = std::make_shared<FileData>();
            file->setFileName(QString("a%1").arg(i));
            files->append(file);
        }
        model.setModel(files);
        thumbs.setModel(&model);
        pairs.setModel(&model);
    }

    // Paints one cell at (10, 20) on a white canvas.
    QImage paint(QStyledItemDelegate& delegate, int row, QStyle::State state = QStyle::State_Enabled)
    {
        QImage canvas(200, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QStyleOptionViewItem option;
        // The delegate decides the cell's size, as it would in a view. The option is still at its
        // defaults when sizeHint() reads it.
        option.rect = QRect(QPoint(10, 20), delegate.sizeHint(option, model.index(row, 0)));
        // The given state replaces the default instead of adding to it: passing State_Selected
        // leaves State_Enabled out.
        option.state = state;
        option.palette = thumbs.palette();
        QPainter painter(&canvas);
        delegate.paint(&painter, option, model.index(row, 0));
        return canvas;
    }

    // Members are destroyed in reverse order, so the views go before the model they show.
    std::shared_ptr<FilesData> files = std::make_shared<FilesData>();
    ImageListViewModel model{1, nullptr};
    ThumbListView thumbs{nullptr};
    AnaglyphListView pairs{nullptr};
};

// The palette of the light look (Fusion's own) or of the dark one.
QPalette lookPalette(bool dark)
{
    std::unique_ptr<QStyle> const fusion(QStyleFactory::create("Fusion"));
    QPalette palette = fusion->standardPalette();
    // The dark colours are laid over Fusion's in place, so both looks share one starting palette.
    if (dark)
        DarkStyle().polish(palette);
    return palette;
}

// Leaves room for small shifts from encoding or scaling. A red picture under a half-white veil,
// about (255, 128, 128), does not count as red.
bool isRed(QColor const& c)
{
    return c.red() > 220 && c.green() < 40 && c.blue() < 40;
}
} // namespace

// Each painting test builds its own Cells, so picks, names and palettes set in one cannot reach
// another.
class TestImageDelegates : public QObject
{
    Q_OBJECT

private slots:
    // An 80 x 45 thumbnail is centred in the 80 x 80 square at (x + 5, y + 5): drawn from (x + 5, y + 22).
    void thumbnailIsCentred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        // The spare height is 80 - 45 = 35, and half of it, 17 after integer division, plus the 5
        // pixel border gives 22.
        QTest::newRow("landscape") << QSize(80, 45) << QPoint(5, 22);
        // Here the width has the spare room: (80 - 40) / 2 + 5 = 25.
        QTest::newRow("portrait") << QSize(40, 80) << QPoint(25, 5);
    }

    // Probes both sides of two opposite corners. For the landscape picture the origin is (15, 42),
    // so (16, 43) and (93, 85) must be red, while (14, 41) and (96, 88) must not. Keeping a pixel
    // away from the edge itself tolerates a blended border.
    void thumbnailIsCentred()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        Cells cells(1);
        cells.files->item(0)->setThumbnail(redThumbnail(size));
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        QImage const shot = cells.paint(delegate, 0);
        QPoint const origin = QPoint(10, 20) + topLeft;
        QVERIFY(isRed(shot.pixelColor(origin + QPoint(1, 1))));
        QVERIFY(isRed(shot.pixelColor(origin + QPoint(size.width() - 2, size.height() - 2))));
        QVERIFY(!isRed(shot.pixelColor(origin - QPoint(1, 1))));
        QVERIFY(!isRed(shot.pixelColor(origin + QPoint(size.width() + 1, size.height() + 1))));
    }

    // The 80 x 80 picture fills its whole square, so (50, 60), which is 40 pixels into the cell
    // both ways, surely hits it. Half white over pure red lifts green from 0 to about 128 and
    // leaves red near 255.
    void disabledPictureIsVeiled()
    {
        Cells cells(1);
        cells.files->item(0)->setThumbnail(redThumbnail(QSize(80, 80)));
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        QColor const shown = cells.paint(delegate, 0).pixelColor(50, 60);
        // The delegate reads the flag at paint time, so the same cell can be painted before and
        // after the change.
        cells.files->item(0)->setEnabled(false);
        QColor const veiled = cells.paint(delegate, 0).pixelColor(50, 60);
        QVERIFY(isRed(shown));
        QVERIFY(qAbs(veiled.green() - 128) < 8);
        QVERIFY(veiled.red() > 240);
    }

    void selectedAndHoveredBackgrounds()
    {
        Cells cells(1);
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        // Two pixels in from the cell's corner lies outside the picture square, which starts at 5,
        // so this reads the bare background.
        QCOMPARE(cells.paint(delegate, 0, QStyle::State_Selected).pixelColor(12, 22), QColor("#a8a8a8"));
        // With both states set the hover fill wins over the selection's. It is read at offset 88,
        // to the right of the picture square that ends at 84.
        QImage const hovered = cells.paint(delegate, 0, QStyle::State_Selected | QStyle::State_MouseOver);
        QCOMPARE(hovered.pixelColor(98, 22 + 40), QColor("#dcdcdc"));
        // While hovered the three buttons are drawn: the enable button's grey outline at (x + 5, y + 5).
        QCOMPARE(hovered.pixelColor(15, 25), QColor(Qt::gray));
        // A plain cell gets no fill of its own, so the canvas shows through.
        QCOMPARE(cells.paint(delegate, 0).pixelColor(12, 22), QColor(Qt::white));
    }

    // The name stays dark on the light hover fill in either look; otherwise it takes the look's text colour.
    void nameReadableOnHover_data()
    {
        // The dark column says whether dark ink is expected in the name's row, not which look is
        // in use: the dark look has true when hovered and false when plain.
        QTest::addColumn<QColor>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light look hovered") << QColor(Qt::black) << int(QStyle::State_MouseOver) << true;
        QTest::newRow("dark look hovered") << QColor(Qt::white) << int(QStyle::State_MouseOver) << true;
        QTest::newRow("dark look plain") << QColor(Qt::white) << int(QStyle::State_Enabled) << false;
    }

    void nameReadableOnHover()
    {
        QFETCH(QColor, text);
        QFETCH(int, state);
        QFETCH(bool, dark);
        Cells cells(1);
        // Broad letters with thick strokes, so that some pixels carry the full text colour and not
        // just a blended edge.
        cells.files->item(0)->setFileName("MMMMMMMM");
        QPalette palette = cells.thumbs.palette();
        // Set on the view before painting, since paint() copies the view's palette into the
        // option.
        palette.setColor(QPalette::WindowText, text);
        cells.thumbs.setPalette(palette);
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        QStyleOptionViewItem option;
        QSize const cell = delegate.sizeHint(option, cells.model.index(0, 0));
        QImage const shot = cells.paint(delegate, 0, QStyle::State(state));
        // Starts at the lightest value and sinks to the darkest pixel found. The scan begins at
        // offset 85, just below the picture square, so the picture cannot pass for text.
        int darkest = 255;
        // The name's row, between the hover buttons in the corners.
        for (int y = 20 + 85; y < 20 + cell.height() - 6; ++y)
            for (int x = 10 + 30; x < 10 + cell.width() - 30; ++x)
                darkest = qMin(darkest, shot.pixelColor(x, y).lightness());
        // In the plain row white text lands on a white canvas, so the minimum stays near 255 and
        // the comparison gives false, as that row expects.
        QCOMPARE(darkest < 80, dark);
    }

    // The name reads on its cell in both looks (contrast 4.5 or more), whether the cell is plain, hovered or
    // selected; the strip's own background is the palette's Base.
    void nameReadableInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("state");
        // Two looks times four states make eight rows, and the look's name goes into each row's
        // title to tell them apart.
        for (bool dark : {false, true}) {
            char const* look = dark ? "dark" : "light";
            QTest::addRow("%s look, plain", look) << dark << int(QStyle::State_Enabled);
            QTest::addRow("%s look, hovered", look) << dark << int(QStyle::State_MouseOver);
            QTest::addRow("%s look, selected", look) << dark << int(QStyle::State_Selected);
            QTest::addRow("%s look, selected and hovered", look)
                << dark << int(QStyle::State_Selected | QStyle::State_MouseOver);
        }
    }

    // Paints without Cells::paint(), whose white canvas would be wrong for the dark look. A plain
    // cell shows the canvas, so that has to be the palette's Base.
    void nameReadableInBothLooks()
    {
        QFETCH(bool, dark);
        QFETCH(int, state);
        Cells cells(1);
        cells.files->item(0)->setFileName("MMMMMMMM");
        cells.thumbs.setPalette(lookPalette(dark));
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(10, 20), delegate.sizeHint(option, cells.model.index(0, 0)));
        option.state = QStyle::State(state);
        option.palette = cells.thumbs.palette();
        QImage canvas(200, 200, QImage::Format_RGB32);
        canvas.fill(option.palette.color(QPalette::Base));
        QPainter painter(&canvas);
        delegate.paint(&painter, option, cells.model.index(0, 0));
        painter.end();
        // The cell's background beside the name; the name's strongest pixel is its glyphs' full colour.
        QColor const background = canvas.pixelColor(12, option.rect.bottom() - 2);
        // 1.0 is the ratio of a colour with itself and the lowest possible. If no text is drawn,
        // the result stays there and the check fails.
        double best = 1.0;
        for (int y = 20 + 85; y < option.rect.bottom() - 5; ++y)
            for (int x = 10 + 30; x < option.rect.right() - 30; ++x)
                best = std::max(best, ThemeUtils::contrastRatio(canvas.pixelColor(x, y), background));
        QVERIFY2(best >= 4.5, qPrintable(QString("contrast %1 on %2").arg(best).arg(background.name())));
    }

    // In the stereo-pair strip the name runs over both picks' tints: each half of it reads on its own tint in both
    // looks. The strip's painter starts with the look's text colour.
    void pairNameReadableInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light look") << false;
        QTest::newRow("dark look") << true;
    }

    // Like the test above, but measured separately for the left and right half, because one text
    // colour need not be readable on both tints. The name is long enough to have letters on either
    // side of the middle.
    void pairNameReadableInBothLooks()
    {
        QFETCH(bool, dark);
        Cells cells(1);
        cells.files->item(0)->setFileName("MMMMMMMMMMMM");
        cells.pairs.setPalette(lookPalette(dark));
        // A precondition of the test: without any pick being set, the first row has to be both the
        // left and the right one.
        QVERIFY(cells.pairs.isLeftIndex(cells.model.index(0, 0)) && cells.pairs.isRightIndex(cells.model.index(0, 0)));
        AnaglyphDelegate delegate(&cells.pairs, nullptr);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(10, 20), delegate.sizeHint(option, cells.model.index(0, 0)));
        option.state = QStyle::State_Enabled;
        option.palette = cells.pairs.palette();
        QImage canvas(200, 200, QImage::Format_RGB32);
        canvas.fill(option.palette.color(QPalette::Base));
        QPainter painter(&canvas);
        painter.setPen(option.palette.color(QPalette::Text));
        delegate.paint(&painter, option, cells.model.index(0, 0));
        painter.end();
        int const half = option.rect.width() / 2;
        for (bool left : {true, false}) {
            // The columns next to the seam are left out, so that one half's scan does not pick up
            // the other tint. In a cell 90 wide, half is 45: the left scan runs from 16 to 53 and
            // the right one from 56 to 93, skipping 54 and 55.
            int const from = left ? option.rect.left() + 6 : option.rect.left() + half + 1;
            int const to = left ? option.rect.left() + half - 2 : option.rect.right() - 6;
            // Taken at the outer end of the half and below the scanned rows, so it reads the tint
            // and not a letter.
            QColor const background = canvas.pixelColor(left ? from : to, option.rect.bottom() - 1);
            double best = 1.0;
            for (int y = 20 + 85; y < option.rect.bottom() - 3; ++y)
                for (int x = from; x <= to; ++x)
                    best = std::max(best, ThemeUtils::contrastRatio(canvas.pixelColor(x, y), background));
            QVERIFY2(best >= 4.5, qPrintable(QString("%1 half: contrast %2 on %3")
                                                 .arg(left ? "left" : "right")
                                                 .arg(best)
                                                 .arg(background.name())));
        }
    }

    // A name wider than the thumbnail is cut to its width, centred in the cell.
    void longNameIsElided()
    {
        // The name is far too wide for the cell, and the test looks at where its ink falls, not at
        // the shortened text.
        Cells cells(1);
        cells.files->item(0)->setFileName("a-very-long-picture-file-name-that-cannot-fit.jpg");
        ThumbDelegate delegate(&cells.thumbs, nullptr);
        QStyleOptionViewItem option;
        QSize const cell = delegate.sizeHint(option, cells.model.index(0, 0));
        QImage const shot = cells.paint(delegate, 0);
        int inked = 0;
        for (int y = 20 + 85; y < 20 + cell.height(); ++y)
            for (int x = 10; x < 10 + cell.width(); ++x) {
                // Light pixels count as background. What remains is ink and must lie between
                // offsets 4 and 86, the picture's 5 to 84 with a little slack.
                if (shot.pixelColor(x, y).lightness() > 200)
                    continue;
                ++inked;
                QVERIFY2(x >= 10 + 4 && x <= 10 + 86, qPrintable(QString("ink at %1").arg(x - 10)));
            }
        // Without this the test would also pass if no name were drawn at all.
        QVERIFY(inked > 20);
    }

    // A cell that is both picks shows cyan on its left half and red on its right half.
    void pairCellTints()
    {
        // Row 0 starts as both picks and row 1 as neither, which gives a tinted and a plain cell
        // to compare.
        Cells cells(2);
        AnaglyphDelegate delegate(&cells.pairs, nullptr);
        QImage const both = cells.paint(delegate, 0);
        QColor const left = both.pixelColor(12, 22);
        QColor const right = both.pixelColor(10 + 89, 22);
        QVERIFY2(left.red() < 80 && left.green() > 240 && left.blue() > 240, qPrintable(left.name()));
        QVERIFY2(right.red() > 240 && right.green() < 80 && right.blue() < 80, qPrintable(right.name()));
        QCOMPARE(cells.paint(delegate, 1).pixelColor(12, 22), QColor(Qt::white));
        // Moving the right pick to row 1 leaves row 0 as the left pick alone, so its right half
        // must go back to the white canvas.
        cells.pairs.setRightIndex(cells.model.index(1, 0));
        QImage const leftOnly = cells.paint(delegate, 0);
        QCOMPARE(leftOnly.pixelColor(10 + 89, 22), QColor(Qt::white));
    }

    // Where a mark stands is read off the painted bar: each row gives the share of the groove the mark must stand
    // at; the bar shows it as one line (the pen's outline of a one-pixel rectangle: two columns, or rows, at most)
    // starting within a pixel of that share.
    void scrollBarMarks_data()
    {
        // The share is (position - minimum) / (maximum - minimum). For the range 50 to 150,
        // position 125 gives 75 / 100 = 0.75, which would come out wrong if the minimum were
        // ignored. A share of -1 stands for a bar that must show no mark.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("share");
        QTest::newRow("left end") << int(Qt::Horizontal) << 0 << 100 << 0 << 0.0;
        QTest::newRow("right end") << int(Qt::Horizontal) << 0 << 100 << 100 << 1.0;
        QTest::newRow("a quarter along") << int(Qt::Horizontal) << 0 << 100 << 25 << 0.25;
        QTest::newRow("range not starting at zero") << int(Qt::Horizontal) << 50 << 150 << 125 << 0.75;
        QTest::newRow("top of an upright bar") << int(Qt::Vertical) << 0 << 40 << 0 << 0.0;
        QTest::newRow("middle of an upright bar") << int(Qt::Vertical) << 0 << 40 << 20 << 0.5;
        QTest::newRow("no marks without a range") << int(Qt::Horizontal) << 0 << 0 << 0 << -1.0;
    }

    void scrollBarMarks()
    {
        QFETCH(int, orientation);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(double, share);
        bool const horizontal = orientation == Qt::Horizontal;
        MarkedScrollBar bar(Qt::Orientation(orientation), nullptr);
        bar.resize(horizontal ? QSize(300, 16) : QSize(16, 300));
        bar.setRange(minimum, maximum);
        bar.setValue(maximum); // the slider away from the marks that matter
        // An odd colour that the style is unlikely to draw itself, so the marks can be found by
        // exact comparison.
        QColor const colour(1, 250, 3);
        bar.addHighlight(position, colour);
        QImage const shot = bar.grab().toImage();

        // Built by hand, since the bar's own initStyleOption() is protected. The orientation must
        // be filled in: the option defaults to horizontal, which would give an upright bar the
        // wrong groove.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Orientation(orientation);
        option.minimum = minimum;
        option.maximum = maximum;
        // Shares are measured along the groove, which leaves out any arrow buttons the style puts
        // at the ends of the bar.
        QRect const groove =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
        // The columns (rows of an upright bar) holding the mark's colour, along the groove's middle line.
        auto marked = [&](QImage const& image) {
            // Positions are collected in rising order, so the first and last entries are the
            // mark's two ends.
            QVector<int> found;
            int const length = horizontal ? image.width() : image.height();
            for (int i = 0; i < length; ++i) {
                QPoint const at = horizontal ? QPoint(i, groove.center().y()) : QPoint(groove.center().x(), i);
                if (image.pixelColor(at) == colour)
                    found << i;
            }
            return found;
        };
        QVector<int> const found = marked(shot);
        // With minimum equal to maximum there is no scale to place a mark on, so the row ends once
        // the bar proves to be free of marks.
        if (share < 0) {
            QVERIFY2(found.isEmpty(), qPrintable(QString("mark at %1").arg(found.value(0))));
            return;
        }
        // Last minus first equals size - 1 just when there are no gaps: columns 150 and 151 give 1
        // = 1, while two stray columns at 10 and 200 give 190 and fail.
        QVERIFY2(!found.isEmpty() && found.last() - found.first() == found.size() - 1 && found.size() <= 2,
                 qPrintable(QString("%1 marked columns from %2").arg(found.size()).arg(found.value(0))));
        int const first = horizontal ? groove.left() : groove.top();
        int const last = horizontal ? groove.right() : groove.bottom();
        // With a groove from 16 to 283 and a share of 0.25 this is 16 + 0.25 * 267 = 82.75, so a
        // mark starting at 82 or 83 passes.
        double const expected = first + share * (last - first);
        QVERIFY2(std::abs(found.first() - expected) < 1.0,
                 qPrintable(QString("mark at %1, expected %2").arg(found.first()).arg(expected)));
        // The bar is grabbed again after the reset, because the earlier shot still holds the mark.
        bar.resetHighlights();
        QVERIFY(marked(bar.grab().toImage()).isEmpty());
    }
};

ONDRIX_TEST_MAIN(TestImageDelegates)
#include "tst_imagedelegates.moc"
