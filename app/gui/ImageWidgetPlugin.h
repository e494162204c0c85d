#pragma once

#include "data/ErrorReport.h"

#include <QObject>
#include <QVector>

class ImageWidget;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;

// A tool that draws over the preview's picture and may take its input.
class ImageWidgetPlugin : public QObject
{
    Q_OBJECT

public:
    explicit ImageWidgetPlugin(QObject* parent);

    virtual void setImageWidget(ImageWidget* widget);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual void repaint();
    // Called only while the plug-in is enabled and valid; opens its own painter on the image widget.
    virtual void paint(QPaintEvent* event) = 0;
    virtual void mousePressEvent(QMouseEvent* event);
    virtual void mouseMoveEvent(QMouseEvent* event);
    virtual void mouseReleaseEvent(QMouseEvent* event);
    virtual void wheelEvent(QWheelEvent* event);
    virtual void keyPressEvent(QKeyEvent* event);
    virtual QVector<QAction*> actions() const;
    virtual bool isValid() const = 0;
    virtual ErrorReport getErrors() const = 0;

protected:
    ImageWidget* imageWidget = nullptr;
    QVector<QAction*> pluginActions;
    bool enabled = false;
};
