#pragma once

#include "data/ErrorReport.h"

#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QVector>

class ImageFilter;
class ImageWidgetPlugin;

// The label inside the preview's scroll area: the scaled picture, the plug-ins over it, or the
// error box of a filter or plug-in that cannot work. Input goes to the plug-ins first.
class ImageWidget : public QLabel
{
    Q_OBJECT

public:
    explicit ImageWidget(QWidget* parent);

    void addPlugin(ImageWidgetPlugin* plugin);
    QVector<ImageWidgetPlugin*> getPlugins() const;
    void setFilter(ImageFilter* filter);
    ImageFilter* getFilter() const;
    // The part of the label in view when it was last painted (all of it when none is shown).
    QRect getViewport() const;

    void showErrors(QString const& title, QStringList const& errors, QRect const& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect visibleRect() const;
    template <typename Event> void forward(void (ImageWidgetPlugin::*hook)(Event*), Event* event);

    QRect viewport;
    QVector<ImageWidgetPlugin*> plugins;
    ImageFilter* filter = nullptr;
};
