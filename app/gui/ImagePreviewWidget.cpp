/*
 * Shows a picture in a scroll area, either fitted to it or at a free scale. setImage, resetImage
 * and the filter's filterUpdated signal lead to transform, which keeps the filtered picture, and
 * then to updateView, which scales that into a pixmap. The zoom methods change fitMode and scale
 * and go straight to updateView, so zooming does not run the filter again. updateView also sets
 * the four enabled flags before it emits viewUpdated, so listeners read the new state.
 */
#include "ImagePreviewWidget.h"

#include "ImageFilter.h"
#include "ImageWidget.h"
#include "ImageWidgetPlugin.h"

#include <QEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

ImagePreviewWidget::ImagePreviewWidget(QWidget* parent)
    : QWidget(parent), imageWidget(new ImageWidget(this)), layout(new QVBoxLayout(this)),
      scrollArea(new QScrollArea(this))
{
    imageWidget->setAlignment(Qt::AlignCenter);
    imageWidget->setObjectName("ImageWidget");
    scrollArea->setWidget(imageWidget);
    scrollArea->setWidgetResizable(true);
    scrollArea->viewport()->installEventFilter(this);
    // A scroll moves the painted pixels and repaints only the strip it exposes; what is drawn over the part in view
    // (the error box, the tools' frames) is painted again whole, in the same paint.
    for (QScrollBar* bar : {scrollArea->horizontalScrollBar(), scrollArea->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, imageWidget, qOverload<>(&QWidget::update));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea);
}

void ImagePreviewWidget::setImage(QImage const& value)
{
    image = value;
    transform();
}

void ImagePreviewWidget::resetImage()
{
    image = QImage();
    transform();
}

// The filter is not owned here and must stay alive while it is set. Setting it does not run
// transform; that happens with the next setImage, resetImage or filterUpdated.
void ImagePreviewWidget::setFilter(ImageFilter* value)
{
    if (filter)
        disconnect(filter, nullptr, this, nullptr);
    filter = value;
    if (filter)
        connect(filter, &ImageFilter::filterUpdated, this, &ImagePreviewWidget::transform);
    imageWidget->setFilter(filter);
}

ImageFilter* ImagePreviewWidget::getFilter() const
{
    return filter;
}

void ImagePreviewWidget::addPlugin(ImageWidgetPlugin* plugin)
{
    plugin->setImageWidget(imageWidget);
    imageWidget->addPlugin(plugin);
}

QVector<ImageWidgetPlugin*> ImagePreviewWidget::getPlugins() const
{
    return imageWidget->getPlugins();
}

void ImagePreviewWidget::transform()
{
    if (image.isNull())
        transformedImage = QImage();
    else if (filter)
        transformedImage = filter->transform(image);
    else
        transformedImage = image;
    updateView();
}

// The minimum is applied last, so a small picture fitted at 4.0 stays at 4.0 although the upper
// limit is 1.0.
void ImagePreviewWidget::clampScale()
{
    scale = std::max(minimumScale, std::min(scale, 1.0));
}

void ImagePreviewWidget::updateView()
{
    if (transformedImage.isNull()) {
        // Nothing to fit: the zoom state stays as it was (no division by an empty size).
        imageWidget->setPixmap(QPixmap());
        zoomInEnabled = zoomOutEnabled = fitEnabled = maximizeEnabled = false;
        scrollArea->viewport()->update();
        emit viewUpdated();
        return;
    }
    if (fitMode) {
        // The bars go off first so that the viewport is measured without them.
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSize const size = scrollArea->viewport()->size();
        imageWidget->setPixmap(
            QPixmap::fromImage(transformedImage.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        double const sx = double(size.width()) / transformedImage.width();
        double const sy = double(size.height()) / transformedImage.height();
        // The smaller ratio keeps the whole picture in view: 2000 x 1000 in a 500 x 400 viewport
        // gives 0.25 and 0.4, so 0.25, which also becomes the limit for zooming out.
        minimumScale = scale = std::min(sx, sy);
    } else {
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // One zoom step from 0.25 gives 0.3125, so 2000 x 1000 becomes 625 x 312 after truncation.
        QSize const target(int(transformedImage.width() * scale), int(transformedImage.height() * scale));
        imageWidget->setPixmap(
            QPixmap::fromImage(transformedImage.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        imageWidget->adjustSize();
    }
    zoomInEnabled = scale < 1.0;
    zoomOutEnabled = scale > minimumScale;
    fitEnabled = !fitMode;
    maximizeEnabled = fitMode || scale < 1.0;
    scrollArea->viewport()->update();
    emit viewUpdated();
}

void ImagePreviewWidget::zoomIn()
{
    if (!zoomInEnabled)
        return;
    fitMode = false;
    // 1.25 here and 0.8 in zoomOut cancel out, so a step in and a step out restore the scale
    // unless the clamp cut one short.
    scale *= 1.25;
    clampScale();
    updateView();
}

void ImagePreviewWidget::zoomOut()
{
    if (!zoomOutEnabled)
        return;
    fitMode = false;
    scale *= 0.8;
    clampScale();
    updateView();
}

// Has no enabled check, so the clamp alone bounds the scale, and even a factor of 1.0 leaves fit
// mode.
void ImagePreviewWidget::scaleImage(double factor)
{
    fitMode = false;
    scale *= factor;
    clampScale();
    updateView();
}

void ImagePreviewWidget::fit()
{
    if (!fitEnabled)
        return;
    fitMode = true;
    updateView();
}

void ImagePreviewWidget::maximize()
{
    if (!maximizeEnabled)
        return;
    fitMode = false;
    scale = 1.0;
    updateView();
}

bool ImagePreviewWidget::isZoomInActionEnabled() const
{
    return zoomInEnabled;
}

bool ImagePreviewWidget::isZoomOutActionEnabled() const
{
    return zoomOutEnabled;
}

bool ImagePreviewWidget::isFitActionEnabled() const
{
    return fitEnabled;
}

bool ImagePreviewWidget::isMaximizeActionEnabled() const
{
    return maximizeEnabled;
}

// Made on the first call and placed under the picture; later calls return the same bar.
QToolBar* ImagePreviewWidget::addToolBar()
{
    if (!toolBar) {
        toolBar = new QToolBar(this);
        layout->addWidget(toolBar);
    }
    return toolBar;
}

QScrollBar* ImagePreviewWidget::horizontalScrollBar() const
{
    return scrollArea->horizontalScrollBar();
}

QScrollBar* ImagePreviewWidget::verticalScrollBar() const
{
    return scrollArea->verticalScrollBar();
}

// Returning true swallows the viewport's wheel events, so the scroll area does not scroll by them;
// other events pass on.
bool ImagePreviewWidget::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::Wheel && watched == scrollArea->viewport();
}

void ImagePreviewWidget::resizeEvent(QResizeEvent*)
{
    // At a free scale the pixmap does not depend on the widget's size.
    if (fitMode)
        updateView();
}
