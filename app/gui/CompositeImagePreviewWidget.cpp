/*
 * Joins a single-picture preview and an anaglyph preview into one pane with shared zoom actions.
 * The actions act on both previews at once and the scroll bars are tied together, so the two show
 * the same part of the picture when the mode changes. Either preview has its own tool bar, filled
 * from the shared actions and from its plugins. The mode setter raises a preview, refreshes it and
 * signals the change.
 */
#include "CompositeImagePreviewWidget.h"

#include "AnaglyphImagePreviewWidget.h"
#include "ImageWidgetPlugin.h"
#include "ThumbImagePreviewWidget.h"

#include <QAction>
#include <QIcon>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>

CompositeImagePreviewWidget::CompositeImagePreviewWidget(ThumbImagePreviewWidget* single,
                                                         AnaglyphImagePreviewWidget* anaglyph, QWidget* parent)
    : QWidget(parent), singlePreview(single), anaglyphPreview(anaglyph)
{
    // The order matters: the tool bars take the actions, which must exist by then.
    createComponents();
    createActions();
    createToolBars();

    // The bars are tied in both directions. This does not loop, since a scroll bar signals a
    // changed value and the echoed value is the one it already has: 120 goes to the other bar,
    // comes back as 120 and stops there.
    connect(singlePreview->horizontalScrollBar(), &QScrollBar::valueChanged, anaglyphPreview->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(singlePreview->verticalScrollBar(), &QScrollBar::valueChanged, anaglyphPreview->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(anaglyphPreview->horizontalScrollBar(), &QScrollBar::valueChanged, singlePreview->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(anaglyphPreview->verticalScrollBar(), &QScrollBar::valueChanged, singlePreview->verticalScrollBar(),
            &QScrollBar::setValue);
    // The single preview alone reports here, as updateView takes the enabled states from it.
    connect(singlePreview, &ImagePreviewWidget::viewUpdated, this, &CompositeImagePreviewWidget::updateView);
}

void CompositeImagePreviewWidget::createComponents()
{
    // Both previews stay visible in the stack, so the upper one needs a filled background to cover
    // the one below it.
    setAutoFillBackground(true);
    singlePreview->setAutoFillBackground(true);
    anaglyphPreview->setAutoFillBackground(true);
    stack = new QStackedLayout();
    stack->addWidget(anaglyphPreview);
    stack->addWidget(singlePreview);
    stack->setCurrentWidget(singlePreview);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(stack);
}

void CompositeImagePreviewWidget::createActions()
{
    // The pane owns the actions, and both tool bars share them. Disabling one greys it out on both
    // bars, and a shortcut belongs to one action instead of two competing ones.
    auto make = [this](QString const& icon, QString const& toolTip) {
        auto* action = new QAction(this);
        action->setIcon(QIcon::fromTheme(icon));
        action->setToolTip(toolTip);
        return action;
    };
    zoomIn = make("zoom-in", tr("Zoom In"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    // The covered preview is zoomed too; otherwise the two scales would drift apart and the tied
    // scroll positions would no longer mean the same spot.
    connect(zoomIn, &QAction::triggered, this, [this] {
        singlePreview->zoomIn();
        anaglyphPreview->zoomIn();
    });
    zoomOut = make("zoom-out", tr("Zoom Out"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] {
        singlePreview->zoomOut();
        anaglyphPreview->zoomOut();
    });
    fit = make("zoom-fit-best", tr("Fit Image"));
    connect(fit, &QAction::triggered, this, [this] {
        singlePreview->fit();
        anaglyphPreview->fit();
    });
    maximize = make("zoom-original", tr("Maximize Image"));
    connect(maximize, &QAction::triggered, this, [this] {
        singlePreview->maximize();
        anaglyphPreview->maximize();
    });
    anaglyph = make("anaglyph-view", tr("Anaglyph"));
    // The mode actions go through the setter, so a click on the mode already set does nothing.
    connect(anaglyph, &QAction::triggered, this, [this] { setPreviewMode(PreviewMode::ANAGLYPH); });
    singleImage = make("single-view", tr("Single Image"));
    connect(singleImage, &QAction::triggered, this, [this] { setPreviewMode(PreviewMode::SINGLE_IMAGE); });
}

void CompositeImagePreviewWidget::createToolBars()
{
    QToolBar* singleBar = singlePreview->addToolBar();
    singleBar->setFocusPolicy(Qt::StrongFocus);
    singleBar->addActions({zoomIn, zoomOut, fit, maximize});
    singleBar->addSeparator();
    singleBar->addAction(anaglyph);
    // The plugins are read once, during construction, so a plugin has to be attached to its
    // preview before this pane is made to get its buttons. One without actions is skipped, which
    // avoids a stray separator.
    for (ImageWidgetPlugin* plugin : singlePreview->getPlugins()) {
        if (plugin->actions().isEmpty())
            continue;
        singleBar->addSeparator();
        singleBar->addActions(plugin->actions().toList());
    }

    QToolBar* anaglyphBar = anaglyphPreview->addToolBar();
    anaglyphBar->setFocusPolicy(Qt::StrongFocus);
    anaglyphBar->addActions({zoomIn, zoomOut, fit, maximize});
    anaglyphBar->addSeparator();
    anaglyphBar->addAction(singleImage);
    // This calls the anaglyph preview's own actions(), which hides the QWidget method of that name
    // and returns a vector, hence the toList() below.
    if (!anaglyphPreview->actions().isEmpty()) {
        anaglyphBar->addSeparator();
        anaglyphBar->addActions(anaglyphPreview->actions().toList());
    }
    for (ImageWidgetPlugin* plugin : anaglyphPreview->getPlugins()) {
        if (plugin->actions().isEmpty())
            continue;
        anaglyphBar->addSeparator();
        anaglyphBar->addActions(plugin->actions().toList());
    }
}

// An unchanged mode returns early, which also stops the echo from a pane that follows this one.
// The signal comes last, after the new preview has been raised and updated; a mode without a
// preview changes no page but is still announced.
void CompositeImagePreviewWidget::setPreviewMode(PreviewMode const& value)
{
    if (value == mode)
        return;
    mode = value;
    if (mode == PreviewMode::ANAGLYPH) {
        stack->setCurrentWidget(anaglyphPreview);
        anaglyphPreview->updateView();
    } else if (mode == PreviewMode::SINGLE_IMAGE) {
        stack->setCurrentWidget(singlePreview);
        singlePreview->updateView();
    }
    emit previewModeChanged(mode);
}

// The single preview speaks for both, even while the anaglyph is on top, because the zoom actions
// are applied to the two together.
void CompositeImagePreviewWidget::updateView()
{
    zoomIn->setEnabled(singlePreview->isZoomInActionEnabled());
    zoomOut->setEnabled(singlePreview->isZoomOutActionEnabled());
    fit->setEnabled(singlePreview->isFitActionEnabled());
    maximize->setEnabled(singlePreview->isMaximizeActionEnabled());
}
