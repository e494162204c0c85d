/*
 * Declares a widget that keeps a picture, its filtered form and one zoom state, open to others
 * through getters and the viewUpdated signal. The source picture stays beside the filtered one so
 * that a changed filter can start again from unfiltered pixels.
 */
#pragma once

#include <QImage>
#include <QWidget>

class ImageFilter;
class ImageWidget;
class ImageWidgetPlugin;
class QScrollArea;
class QScrollBar;
class QToolBar;
class QVBoxLayout;

// Zoomable view of one picture, passed through an optional filter, with the plug-ins drawn over it.
class ImagePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePreviewWidget(QWidget* parent);

    virtual void setImage(QImage const& image);
    virtual void resetImage();

    void setFilter(ImageFilter* filter);
    ImageFilter* getFilter() const;
    void addPlugin(ImageWidgetPlugin* plugin);
    QVector<ImageWidgetPlugin*> getPlugins() const;

    void zoomIn();
    void zoomOut();
    void fit();
    void maximize();
    void scaleImage(double factor);
    void updateView();

    bool isZoomInActionEnabled() const;
    bool isZoomOutActionEnabled() const;
    bool isFitActionEnabled() const;
    bool isMaximizeActionEnabled() const;

    QToolBar* addToolBar();
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The zoom state, for the composite pane and the tools.
    double getScale() const { return scale; }
    double getMinimumScale() const { return minimumScale; }
    bool isFitMode() const { return fitMode; }
    ImageWidget* getImageWidget() const { return imageWidget; }

signals:
    void viewUpdated();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void transform();
    void clampScale();

    ImageWidget* imageWidget;
    // Not owned; null means the picture is shown unfiltered.
    ImageFilter* filter = nullptr;
    QImage image;
    QImage transformedImage;
    QVBoxLayout* layout;
    QScrollArea* scrollArea;
    QToolBar* toolBar = nullptr;
    // Scale of the last fit and lower limit for zooming; refreshed in fit mode only.
    double minimumScale = 0.0;
    // Shown size relative to the filtered picture, 1.0 being one to one.
    double scale = 1.0;
    bool fitMode = true;
    // The four flags start false, so zoomIn, zoomOut, fit and maximize do nothing until updateView
    // has seen a picture.
    bool zoomInEnabled = false;
    bool zoomOutEnabled = false;
    bool fitEnabled = false;
    bool maximizeEnabled = false;
};
