/*
 * Builds the list pane from two strips made elsewhere, wrapping each with a vertical tool bar at
 * its right and stacking the two pages. The mode setter raises the matching page and announces the
 * change, which lets another pane follow. Both pages are built once in the constructor, and
 * switching just changes which one is on top.
 */
#include "CompositeImageListViewWidget.h"

#include "AnaglyphListView.h"
#include "BorderLayoutWidget.h"
#include "ThumbListView.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString const NO_MENU_ARROW = QStringLiteral("QToolButton::menu-indicator { image: none; }");
}

CompositeImageListViewWidget::CompositeImageListViewWidget(ThumbListView* thumbs, AnaglyphListView* pairs,
                                                           QVector<QAction*> actions, QWidget* parent)
    : QWidget(parent), thumbs(thumbs), pairs(pairs), actions(actions)
{
    createComponents();
}

void CompositeImageListViewWidget::createComponents()
{
    thumbsWidget = new BorderLayoutWidget(this);
    thumbsWidget->addWidget(thumbs, BorderLayoutWidget::CENTER);
    pairsWidget = new BorderLayoutWidget(this);
    pairsWidget->addWidget(pairs, BorderLayoutWidget::CENTER);

    auto* thumbsMenu = new QMenu(this);
    // The same action objects go into both menus, so their enabled state and triggers are shared
    // between the two pages.
    thumbsMenu->addActions(actions.toList());
    thumbsMenu->addSeparator();
    thumbsMenu->addAction(thumbs->reverseAction());
    thumbsMenu->addSeparator();
    thumbsMenu->addAction(thumbs->enableSelectedAction());
    thumbsMenu->addAction(thumbs->enableAllAction());
    thumbsMenu->addSeparator();
    thumbsMenu->addAction(thumbs->disableSelectedAction());
    thumbsMenu->addAction(thumbs->disableAllAction());
    thumbsMenu->addAction(thumbs->disableOddImagesAction());
    thumbsMenu->addAction(thumbs->disableEvenImagesAction());
    thumbsMenu->addSeparator();
    thumbsMenu->addAction(thumbs->deleteSelectedAction());
    thumbsMenu->addAction(thumbs->deleteAllAction());
    // Enabling or disabling pictures changes what the selection actions can do without changing the selection.
    connect(thumbsMenu, &QMenu::aboutToShow, thumbs, &AbstractImageListView::updateSelectionActions);

    auto* thumbsButton = new QToolButton(this);
    thumbsButton->setIcon(QIcon::fromTheme("hamburger-menu"));
    thumbsButton->setToolTip(tr("Other..."));
    thumbsButton->setMenu(thumbsMenu);
    // A press opens the menu at once; the button has no action of its own.
    thumbsButton->setPopupMode(QToolButton::InstantPopup);

    auto* thumbsToolBar = new QToolBar(this);
    thumbsToolBar->setFocusPolicy(Qt::StrongFocus);
    // Set on the tool bar, the style reaches the button inside it; the stereo-pair page sets it on
    // the button itself.
    thumbsToolBar->setStyleSheet(NO_MENU_ARROW);
    thumbsToolBar->setOrientation(Qt::Vertical);
    thumbsToolBar->addWidget(thumbsButton);
    thumbsToolBar->addAction(thumbs->trimAction());
    thumbsToolBar->addAction(thumbs->extendAction());
    thumbsWidget->addWidget(thumbsToolBar, BorderLayoutWidget::RIGHT);

    // Holds just the shared actions and the reversal: enabling, disabling and deleting are offered
    // on the thumbnail page.
    auto* pairsMenu = new QMenu(this);
    pairsMenu->addActions(actions.toList());
    pairsMenu->addSeparator();
    pairsMenu->addAction(pairs->reverseAction());

    auto* pairsButton = new QToolButton(this);
    pairsButton->setStyleSheet(NO_MENU_ARROW);
    pairsButton->setIcon(QIcon::fromTheme("hamburger-menu"));
    pairsButton->setToolTip(tr("Other..."));
    pairsButton->setMenu(pairsMenu);
    pairsButton->setPopupMode(QToolButton::InstantPopup);

    auto* pairsToolBar = new QToolBar(this);
    pairsToolBar->setFocusPolicy(Qt::StrongFocus);
    pairsToolBar->addWidget(pairsButton);
    pairsToolBar->setOrientation(Qt::Vertical);
    // These are the thumbnail strip's own actions, so trimming and extending act through that
    // strip from either page.
    pairsToolBar->addAction(thumbs->trimAction());
    pairsToolBar->addAction(thumbs->extendAction());
    pairsWidget->addWidget(pairsToolBar, BorderLayoutWidget::RIGHT);

    // Created without a parent; adding it to the outer layout below gives it, and the pages in it,
    // their place in this widget.
    stack = new QStackedLayout();
    stack->addWidget(pairsWidget);
    stack->addWidget(thumbsWidget);
    // StackAll keeps both pages visible and raises the current one, so the lower strip stays laid
    // out at full size rather than being hidden.
    stack->setStackingMode(QStackedLayout::StackAll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(stack);
    setMaximumHeight(130);
    // Shows the thumbnails while mode is still NONE, so the first call of setPreviewMode with a
    // real mode is not taken for a repetition and does send its signal.
    stack->setCurrentWidget(thumbsWidget);
}

// The early return ends the exchange with a pane that answers the signal by setting the same mode
// here. A mode that has no page, such as NONE, leaves the visible page alone but is still stored
// and announced.
void CompositeImageListViewWidget::setPreviewMode(PreviewMode const& value)
{
    if (value == mode)
        return;
    mode = value;
    if (mode == PreviewMode::ANAGLYPH)
        stack->setCurrentWidget(pairsWidget);
    else if (mode == PreviewMode::SINGLE_IMAGE)
        stack->setCurrentWidget(thumbsWidget);
    emit previewModeChanged(mode);
}
