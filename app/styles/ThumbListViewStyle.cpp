/*
 * Changes two details of item views and passes other drawing to the base style. drawPrimitive
 * replaces the drop indicator, while drawControl lets the base style draw the item and then adds a
 * mark if it is checked.
 */
#include "ThumbListViewStyle.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionViewItem>

void ThumbListViewStyle::drawPrimitive(QStyle::PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                                       QWidget const* widget) const
{
    if (element != PE_IndicatorItemViewItemDrop || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect& rect = option->rect;
    // A default-constructed palette is the application's, so the indicator ignores any palette set
    // on the widget.
    QColor color = QPalette().color(QPalette::HighlightedText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The pen takes the colour before its alpha is lowered: the outline stays solid and only the
    // fill is translucent.
    painter->setPen(QPen(color, 2));
    color.setAlpha(50);
    painter->setBrush(color);
    if (rect.height() == 0) {
        // Between two items: a dot at the start of the line.
        painter->drawEllipse(QRect(QPoint(rect.left() - 3, rect.top() - 3), QPoint(rect.left() + 2, rect.top() + 2)));
        painter->drawLine(QPoint(rect.left() + 3, rect.top()), QPoint(rect.right(), rect.top()));
    } else {
        painter->drawRoundedRect(rect, 5, 5, Qt::AbsoluteSize);
    }
    painter->restore();
}

void ThumbListViewStyle::drawControl(QStyle::ControlElement element, QStyleOption const* option, QPainter* painter,
                                     QWidget const* widget) const
{
    // The item is drawn first, or it would cover the mark.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_ItemViewItem || !painter)
        return;
    // The cast gives null for an option of another type, and then no mark is drawn.
    const auto* item = qstyleoption_cast<QStyleOptionViewItem const*>(option);
    if (item && item->version >= 4 && item->checkState == Qt::Checked)
        drawCheckBox(*item, painter);
}

void ThumbListViewStyle::drawCheckBox(QStyleOptionViewItem const& option, QPainter* painter) const
{
    const QIcon icon = QProxyStyle::standardIcon(SP_DialogApplyButton, &option, option.widget);
    QIcon::Mode mode = QIcon::Disabled;
    if (option.state & State_Enabled)
        mode = (option.state & State_Selected) ? QIcon::Selected : QIcon::Normal;
    const QIcon::State state = (option.state & State_Open) ? QIcon::On : QIcon::Off;
    painter->save();
    const int right = option.rect.right();
    const int bottom = option.rect.bottom();
    // A 16-pixel square that leaves 11 pixels free at the right and bottom: in an item 100 pixels
    // wide starting at 0, right is 99 and the mark spans 73 to 88.
    icon.paint(painter, QRect(QPoint(right - 26, bottom - 26), QPoint(right - 11, bottom - 11)), Qt::AlignCenter, mode,
               state);
    painter->restore();
}
