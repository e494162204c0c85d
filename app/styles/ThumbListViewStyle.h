#pragma once

#include <QProxyStyle>

class QStyleOptionViewItem;

// Item views: a check mark over checked items and a rounded drop indicator.
class ThumbListViewStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(QStyle::PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                       QWidget const* widget = nullptr) const override;
    void drawControl(QStyle::ControlElement element, QStyleOption const* option, QPainter* painter,
                     QWidget const* widget = nullptr) const override;

    void drawCheckBox(QStyleOptionViewItem const& option, QPainter* painter) const;
};
