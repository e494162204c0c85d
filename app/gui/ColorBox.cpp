#include "ColorBox.h"

#include "styles/ThemeUtils.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

ColorBox::ColorBox(QWidget* parent) : QWidget(parent) {}

QColor ColorBox::getColor() const
{
    return color;
}

void ColorBox::setColor(QColor const& newColor)
{
    color = newColor;
    repaint();
    emit colorSelected(color);
}

int ColorBox::getFrameSize() const
{
    return frameSize;
}

void ColorBox::setFrameSize(int size)
{
    frameSize = size;
}

void ColorBox::mousePressEvent(QMouseEvent*)
{
    // The toolkit's own dialog, so no alpha channel is offered.
    const QColor chosen = QColorDialog::getColor(color, this, tr("Colors"), QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        setColor(chosen);
}

void ColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A frame that stands out from the panel, so that a swatch of the panel's own colour (black on the dark look,
    // white on the light one) keeps its outline.
    painter.setPen(QPen(ThemeUtils::frameOn(palette().color(QPalette::Window), palette().color(QPalette::WindowText)),
                        1, Qt::SolidLine));
    painter.setBrush(QBrush(color, Qt::SolidPattern));

    const int w = width();
    const int h = height();
    QPainterPath outer;
    outer.moveTo(0, 0);
    outer.lineTo(w - 1, 0);
    outer.lineTo(w - 1, h - 1);
    outer.lineTo(0, h - 1);
    outer.lineTo(0, 0);

    QPainterPath path = outer;
    const int f = frameSize;
    if (f > 0) {
        QPainterPath inner;
        inner.moveTo(f, f);
        inner.lineTo(w - 1 - f, f);
        inner.lineTo(w - 1 - f, h - 1 - f);
        inner.lineTo(f, h - 1 - f);
        inner.lineTo(f, f);
        path = outer.subtracted(inner);
    }
    painter.drawPath(path);
}
