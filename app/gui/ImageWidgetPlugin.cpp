/*
 * Keeps a plug-in's enabled flag, actions and image widget, and gives input handlers that do
 * nothing, so a subclass overrides only those it needs.
 */
#include "ImageWidgetPlugin.h"

#include "ImageWidget.h"

ImageWidgetPlugin::ImageWidgetPlugin(QObject* parent) : QObject(parent) {}

void ImageWidgetPlugin::setImageWidget(ImageWidget* widget)
{
    imageWidget = widget;
}

bool ImageWidgetPlugin::isEnabled() const
{
    return enabled;
}

void ImageWidgetPlugin::setEnabled(bool value)
{
    enabled = value;
    // Makes the plug-in's drawing appear or vanish at once.
    repaint();
}

void ImageWidgetPlugin::repaint()
{
    // Null until setImageWidget is called; until then there is nothing to repaint.
    if (imageWidget)
        imageWidget->repaint();
}

void ImageWidgetPlugin::mousePressEvent(QMouseEvent*) {}

void ImageWidgetPlugin::mouseMoveEvent(QMouseEvent*) {}

void ImageWidgetPlugin::mouseReleaseEvent(QMouseEvent*) {}

void ImageWidgetPlugin::wheelEvent(QWheelEvent*) {}

void ImageWidgetPlugin::keyPressEvent(QKeyEvent*) {}

QVector<QAction*> ImageWidgetPlugin::actions() const
{
    return pluginActions;
}
