/*
 * Declares a pane that shows one of two strips according to a preview mode and signals when that
 * mode changes.
 */
#pragma once

#include "PreviewMode.h"

#include <QVector>
#include <QWidget>

class AnaglyphListView;
class BorderLayoutWidget;
class QAction;
class QStackedLayout;
class ThumbListView;

// The list pane: the thumbnail strip and the stereo-pair strip stacked, each with its tool bar.
class CompositeImageListViewWidget : public QWidget
{
    Q_OBJECT

public:
    CompositeImageListViewWidget(ThumbListView* thumbs, AnaglyphListView* pairs, QVector<QAction*> actions,
                                 QWidget* parent);

    void setPreviewMode(PreviewMode const& mode);
    PreviewMode previewMode() const { return mode; }

signals:
    void previewModeChanged(PreviewMode mode);

private:
    void createComponents();

    BorderLayoutWidget* thumbsWidget = nullptr;
    BorderLayoutWidget* pairsWidget = nullptr;
    ThumbListView* thumbs;
    AnaglyphListView* pairs;
    // Put into the menus of both pages; the constructor reads them once.
    QVector<QAction*> actions;
    QStackedLayout* stack = nullptr;
    // NONE until the first setPreviewMode, although the thumbnail page is already on top by then.
    PreviewMode mode = PreviewMode::NONE;
};
