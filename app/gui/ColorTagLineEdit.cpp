/*
 * Paints the tag by giving the base class a gradient as its background brush.
 */
#include "ColorTagLineEdit.h"

#include <QLinearGradient>
#include <QPalette>

// The plain background is kept from the start, as painting replaces the palette's Base brush with
// the gradient.
ColorTagLineEdit::ColorTagLineEdit(QWidget* parent)
    : QLineEdit(parent), tagColor(palette().color(QPalette::Base)), baseColor(palette().color(QPalette::Base))
{
}

QColor ColorTagLineEdit::getColor() const
{
    return tagColor;
}

void ColorTagLineEdit::setColor(QColor const& color)
{
    tagColor = color;
    repaint();
}

void ColorTagLineEdit::paintEvent(QPaintEvent* event)
{
    QLinearGradient gradient(0, 0, width() - 1, 0);
    gradient.setColorAt(0.0, baseColor);
    gradient.setColorAt(0.95, baseColor);
    // Two nearly equal stops make a sharp edge: at width 201 the tag starts about 190 pixels in.
    gradient.setColorAt(0.951, tagColor);
    gradient.setColorAt(1.0, tagColor);

    QPalette tagged = palette();
    tagged.setBrush(QPalette::All, QPalette::Base, QBrush(gradient));
    setPalette(tagged);
    QLineEdit::paintEvent(event);
}
