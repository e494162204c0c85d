/*
 * Draws the normal scroll bar and then one line per stored mark across its groove, so marks also
 * cover the slider. Marks are kept as slider values and mapped to pixels at each paint, so they
 * follow changes of range and size.
 */
#include "MarkedScrollBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

MarkedScrollBar::MarkedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void MarkedScrollBar::addHighlight(int position, QColor const& color)
{
    highlights.append({position, color});
}

void MarkedScrollBar::resetHighlights()
{
    highlights.clear();
}

void MarkedScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // With an empty range there is nothing to scroll, and the divisions below would be by zero.
    if (maximum() <= minimum())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect const groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    QPainter painter(this);
    int const range = maximum() - minimum();
    for (Highlight const& highlight : highlights) {
        painter.setPen(QPen(QBrush(highlight.color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QRect mark;
        if (orientation() == Qt::Horizontal) {
            // With a range of 0 to 100 and a groove from 20 to 220, position 50 lands at 50 * 200
            // / 100 + 20 = 120.
            int const x = (highlight.position - minimum()) * (groove.right() - groove.left()) / range + groove.left();
            mark.setCoords(x, groove.top(), x, groove.bottom());
        } else {
            int const y = (highlight.position - minimum()) * (groove.bottom() - groove.top()) / range + groove.top();
            mark.setCoords(groove.left(), y, groove.right(), y);
        }
        painter.drawRects(&mark, 1);
    }
}
