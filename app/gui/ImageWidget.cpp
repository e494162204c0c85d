/*
 * Paints the label's picture with the plug-ins on top, or an error box, and hands input events to
 * the plug-ins. Each paint first stores the visible part, which centres the error box and is what
 * getViewport returns until the next paint. An invalid filter replaces the whole picture with its
 * errors, while an invalid plug-in stops the painting at its turn. Mouse, wheel and key handlers
 * share one forwarding helper and then call the base class.
 */
#include "ImageWidget.h"

#include "ImageFilter.h"
#include "ImageWidgetPlugin.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

ImageWidget::ImageWidget(QWidget* parent) : QLabel(parent)
{
    // Key events arrive only with focus, which a click gives; tracking delivers mouse moves with
    // no button pressed.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MouseTracking, true);
}

// The widget becomes the plug-in's parent and deletes it with itself. The order of adding is the
// order of painting and of input.
void ImageWidget::addPlugin(ImageWidgetPlugin* plugin)
{
    plugin->setParent(this);
    plugins.append(plugin);
}

QVector<ImageWidgetPlugin*> ImageWidget::getPlugins() const
{
    return plugins;
}

// The filter is not owned: it must outlive its use here or be replaced by null, which means no
// filter. Nothing is repainted by this call.
void ImageWidget::setFilter(ImageFilter* value)
{
    filter = value;
}

ImageFilter* ImageWidget::getFilter() const
{
    return filter;
}

QRect ImageWidget::getViewport() const
{
    return viewport;
}

// Opens a painter on this widget, so it may run only during a paint event and while no other
// painter is active on it.
void ImageWidget::showErrors(QString const& title, QStringList const& errors, QRect const& rect)
{
    QFont textFont = property("font").value<QFont>();
    textFont.setWeight(50);
    QFont titleFont = textFont;
    titleFont.setWeight(75);
    QFontMetrics const textMetrics(textFont);
    QFontMetrics const titleMetrics(titleFont);

    // A blank title takes no height, so the error text moves up to the top padding.
    QSize const titleSize = title.trimmed().isEmpty() ? QSize(0, 0) : titleMetrics.size(Qt::AlignLeft, title);
    QString const text = errors.join("\n");
    QSize const textSize = textMetrics.size(Qt::AlignLeft, text);
    int const w = std::max(titleSize.width(), textSize.width());
    int const h = titleSize.height() + textSize.height();

    // Centres a box with 10 pixels of padding on each side; QRect's right edge is inclusive, hence
    // 19 and not 20. In a rect from 0 to 399 a text 180 wide gives left = (399 - 19 - 180) / 2 =
    // 100 and a box from 100 to 299.
    int const left = rect.left() + (rect.right() - rect.left() - 19 - w) / 2;
    int const top = rect.top() + (rect.bottom() - rect.top() - 19 - h) / 2;
    QRect box;
    box.setCoords(left, top, left + w + 19, top + h + 19);

    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRect(box);
    painter.setFont(titleFont);
    painter.drawText(QRectF(box.left() + 10, box.top() + 10, titleSize.width(), titleSize.height()), title,
                     QTextOption());
    painter.setFont(textFont);
    painter.drawText(QRectF(box.left() + 10, box.top() + 10 + titleSize.height(), textSize.width(), textSize.height()),
                     text, QTextOption());
}

QRect ImageWidget::visibleRect() const
{
    QRect const visible = visibleRegion().boundingRect();
    return visible.isEmpty() ? rect() : visible;
}

void ImageWidget::paintEvent(QPaintEvent* event)
{
    // A zoomed picture is larger than the scroll area: the box and the plug-ins' frame are the part in view, never
    // the strip a scroll exposes.
    viewport = visibleRect();
    if (filter && !filter->isValid()) {
        ErrorReport const report = filter->getErrors();
        showErrors(report.title, report.errors, viewport);
        return;
    }
    QLabel::paintEvent(event);
    for (ImageWidgetPlugin* plugin : plugins) {
        if (!plugin->isEnabled())
            continue;
        // Plug-ins painted before this one stay visible under the box; the later ones are skipped.
        if (!plugin->isValid()) {
            ErrorReport const report = plugin->getErrors();
            showErrors(report.title, report.errors, viewport);
            return;
        }
        plugin->paint(event);
    }
}

// Every enabled and valid plug-in gets the same event; one accepting it does not stop the others.
template <typename Event> void ImageWidget::forward(void (ImageWidgetPlugin::*hook)(Event*), Event* event)
{
    for (ImageWidgetPlugin* plugin : plugins)
        if (plugin->isEnabled() && plugin->isValid())
            (plugin->*hook)(event);
}

void ImageWidget::mousePressEvent(QMouseEvent* event)
{
    forward(&ImageWidgetPlugin::mousePressEvent, event);
    QLabel::mousePressEvent(event);
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    forward(&ImageWidgetPlugin::mouseMoveEvent, event);
    QLabel::mouseMoveEvent(event);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forward(&ImageWidgetPlugin::mouseReleaseEvent, event);
    QLabel::mouseReleaseEvent(event);
}

void ImageWidget::wheelEvent(QWheelEvent* event)
{
    forward(&ImageWidgetPlugin::wheelEvent, event);
    // The base handler ignores the event, so it goes on to the parent widget.
    QWidget::wheelEvent(event);
}

void ImageWidget::keyPressEvent(QKeyEvent* event)
{
    forward(&ImageWidgetPlugin::keyPressEvent, event);
    QLabel::keyPressEvent(event);
}
