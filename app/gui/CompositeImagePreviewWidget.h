/*
 * Declares a widget that takes two ready-made previews from its creator and keeps them with a
 * stacked layout, one shared set of zoom and mode actions, and the current mode. Callers change
 * the mode through setPreviewMode and read it back through previewMode.
 */
#pragma once

#include "PreviewMode.h"

#include <QWidget>

class AnaglyphImagePreviewWidget;
class QAction;
class QStackedLayout;
class ThumbImagePreviewWidget;

// The preview pane: the single-picture and the anaglyph preview stacked, zoomed together.
class CompositeImagePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    // Inside the constructor the parameter named anaglyph hides the action field of the same name,
    // so the action has to be written this->anaglyph there.
    CompositeImagePreviewWidget(ThumbImagePreviewWidget* single, AnaglyphImagePreviewWidget* anaglyph, QWidget* parent);

    void setPreviewMode(PreviewMode const& mode);
    PreviewMode previewMode() const { return mode; }
    void updateView();

    QAction* zoomInAction() const { return zoomIn; }
    QAction* zoomOutAction() const { return zoomOut; }
    QAction* fitAction() const { return fit; }
    QAction* maximizeAction() const { return maximize; }
    QAction* singleImageAction() const { return singleImage; }
    QAction* anaglyphAction() const { return anaglyph; }

signals:
    void previewModeChanged(PreviewMode mode);

private:
    void createComponents();
    void createActions();
    void createToolBars();

    ThumbImagePreviewWidget* singlePreview;
    AnaglyphImagePreviewWidget* anaglyphPreview;
    QStackedLayout* stack = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* fit = nullptr;
    QAction* maximize = nullptr;
    QAction* singleImage = nullptr;
    QAction* anaglyph = nullptr;
    PreviewMode mode = PreviewMode::NONE;
};
