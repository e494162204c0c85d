/*
 * Paints a scaled sketch of a page from four stored measures. Each setter stores its value and
 * asks for a repaint; paintEvent then works everything out again from those fields and the
 * widget's current size, so no geometry is kept between paints. Painting goes from back to front:
 * quarter grid and frame, white sheet, red guide lines, grey content area. Until both print sides
 * are above zero, it stops after the grid and frame.
 */
#include "PageInfoWidget.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PageInfoWidget::PageInfoWidget(QWidget* parent) : QWidget(parent) {}

double PageInfoWidget::getPrintWidth() const
{
    return printWidth;
}

double PageInfoWidget::getPrintHeight() const
{
    return printHeight;
}

double PageInfoWidget::getMarginWidth() const
{
    return marginWidth;
}

double PageInfoWidget::getMarginHeight() const
{
    return marginHeight;
}

void PageInfoWidget::setPrintWidth(double value)
{
    printWidth = value;
    // update() only schedules a paint, so setting several measures in a row normally costs one
    // repaint.
    update();
}

void PageInfoWidget::setPrintHeight(double value)
{
    printHeight = value;
    update();
}

void PageInfoWidget::setMarginWidth(double value)
{
    marginWidth = value;
    update();
}

void PageInfoWidget::setMarginHeight(double value)
{
    marginHeight = value;
    update();
}

namespace {
QPen greyPen(Qt::PenStyle style)
{
    return QPen(QBrush(Qt::gray), 1, style, Qt::SquareCap, Qt::BevelJoin);
}

// Grows a length by one pixel when its parity differs from the reference, so it centres on whole pixels.
int matchParity(int length, int reference)
{
    return (length % 2 != reference % 2) ? length + 1 : length;
}
} // namespace

void PageInfoWidget::paintEvent(QPaintEvent*)
{
    const int W = width();
    const int H = height();
    QPainter painter(this);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(greyPen(Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const double qw = W * 0.25;
    const double qh = H * 0.25;
    for (int k = 1; k <= 3; ++k) {
        // Adding 0.5 before floor rounds to the nearest pixel: a width of 200 puts the lines at
        // 50, 100 and 150.
        const int x = static_cast<int>(std::floor(k * qw + 0.5));
        painter.drawLine(x, 0, x, H);
        const int y = static_cast<int>(std::floor(k * qh + 0.5));
        painter.drawLine(0, y, W, y);
    }

    painter.setPen(greyPen(Qt::SolidLine));
    // A one-pixel outline covers one pixel more than the given size, so the minus one keeps the
    // right and bottom edges inside the widget.
    painter.drawRect(0, 0, W - 1, H - 1);

    // Written as a negated comparison so that NaN is turned away too; the margin fractions below
    // divide by both values.
    if (!(printWidth > 0) || !(printHeight > 0))
        return;

    // Prints under one inch truncate to a zero side; nothing sensible can be drawn then.
    const int wholeWidth = static_cast<int>(printWidth);
    const int wholeHeight = static_cast<int>(printHeight);
    if (wholeWidth <= 0 && wholeHeight <= 0)
        return;

    const int mx = static_cast<int>(std::round(W * 0.05));
    const int my = static_cast<int>(std::round(H * 0.05));
    const int aw = W - 2 * mx;
    const int ah = H - 2 * my;
    if (aw <= 0 || ah <= 0)
        return;

    const double r = wholeHeight > 0 ? static_cast<double>(wholeWidth) / wholeHeight : 0.0;
    int pw;
    int ph;
    // Fits the page into the area left by a 5% border on each side. In a 200 by 200 widget that
    // area is 180 by 180; an 8 by 10 page has r = 0.8, so it fills the height and is 144 wide,
    // with left = 28 and top = 10.
    if (wholeHeight > 0 && r <= static_cast<double>(aw) / ah) {
        pw = static_cast<int>(r * ah);
        ph = ah;
    } else {
        pw = aw;
        // r is above zero whenever it is used as a divisor here, because this branch then needs r
        // to exceed aw / ah.
        ph = wholeHeight > 0 ? static_cast<int>(aw / r) : 0;
    }
    pw = matchParity(pw, aw);
    ph = matchParity(ph, ah);
    const int left = (aw - pw) / 2 + mx;
    const int top = (ah - ph) / 2 + my;

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(greyPen(Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.fillRect(left, top, pw, ph, Qt::white);
    painter.drawRect(left, top, pw, ph);

    // The content keeps the share of the side that two margins leave: 144 pixels for 8 inches with
    // a margin of 1 gives 108. Margins above half the side would turn negative and are held at 0.
    int cw = std::max(0, static_cast<int>(std::round(pw * (1.0 - 2.0 * marginWidth / printWidth))));
    int ch = std::max(0, static_cast<int>(std::round(ph * (1.0 - 2.0 * marginHeight / printHeight))));
    cw = matchParity(cw, pw);
    ch = matchParity(ch, ph);

    painter.setPen(QPen(QBrush(Qt::red), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int centre = static_cast<int>(std::round(W * 0.5));
    painter.drawLine(centre, top, centre, top + ph);
    const int xl = (pw - cw) / 2 + left;
    painter.drawLine(xl, top, xl, top + ph);
    painter.drawLine(xl + cw, top, xl + cw, top + ph);

    painter.setPen(greyPen(Qt::SolidLine));
    const int ct = (ph - ch) / 2 + top;
    // Filled after the red lines, so the content area hides them and they stay visible only in the
    // bands above and below it.
    painter.fillRect(xl, ct, cw, ch, QColor(232, 232, 232));
    painter.drawRect(xl, ct, cw, ch);
}
