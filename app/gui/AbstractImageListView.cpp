/*
 * Turns a QListView into a single row of pictures whose order can be changed by dragging. A drag
 * starts in startDrag, dragMoveEvent records the mouse position, paintEvent draws a marker from
 * it, and dropEvent turns the same position into a row and asks the model to move the selection
 * there. The actions are created once in the constructor and forward to the current model or to
 * the selection. Most entry points check for a missing model and then do nothing.
 */
#include "AbstractImageListView.h"

#include "ImageListViewModel.h"
#include "ListViewTooltip.h"
#include "MarkedScrollBar.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

AbstractImageListView::AbstractImageListView(QWidget* parent) : QListView(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setMovement(QListView::Free);
    setDefaultDropAction(Qt::MoveAction);
    // Qt's own indicator is off because paintEvent draws a marker between the cells instead.
    setDropIndicatorShown(false);
    setAcceptDrops(true);

    // Kept in typed members as well, so that the accessors can return MarkedScrollBar without a
    // cast.
    horizontalBar = new MarkedScrollBar(Qt::Horizontal, this);
    setHorizontalScrollBar(horizontalBar);
    verticalBar = new MarkedScrollBar(Qt::Vertical, this);
    setVerticalScrollBar(verticalBar);

    reverse = createAction("swap-sequence", tr("Reverse sequence"));
    // The handlers look the model up when the action fires, so they follow a later setModel and do
    // nothing without a model.
    connect(reverse, &QAction::triggered, this, [this] {
        if (model())
            model()->reverse();
    });
    trim = createAction("trim-sequence", tr("Trim sequence"));
    connect(trim, &QAction::triggered, this, [this] {
        if (model())
            model()->trim();
    });
    extend = createAction("extend-sequence", tr("Extend sequence"));
    connect(extend, &QAction::triggered, this, [this] {
        if (model())
            model()->extend();
    });
    enableSelected = createAction("eye", tr("Enable selected images"));
    connect(enableSelected, &QAction::triggered, this, [this] { enableSelectedItems(true); });
    enableAll = createAction("eye", tr("Enable all images"));
    connect(enableAll, &QAction::triggered, this, [this] {
        if (model())
            model()->enableAll(true);
    });
    disableSelected = createAction("eye-barred", tr("Disable selected images"));
    connect(disableSelected, &QAction::triggered, this, [this] { enableSelectedItems(false); });
    disableAll = createAction("eye-barred", tr("Disable all images"));
    connect(disableAll, &QAction::triggered, this, [this] {
        if (model())
            model()->enableAll(false);
    });
    deleteSelected = createAction("edit-delete-2", tr("Delete selected images"));
    connect(deleteSelected, &QAction::triggered, this, &AbstractImageListView::removeSelectedItems);
    deleteAll = createAction("edit-delete-2", tr("Delete all images"));
    connect(deleteAll, &QAction::triggered, this, [this] {
        if (model())
            model()->clear();
    });
    disableOddImages = createAction("eye-barred", tr("Disable odd images"));
    connect(disableOddImages, &QAction::triggered, this, [this] {
        if (model())
            model()->disableOddImages();
    });
    disableEvenImages = createAction("eye-barred", tr("Disable even images"));
    connect(disableEvenImages, &QAction::triggered, this, [this] {
        if (model())
            model()->disableEvenImages();
    });
}

void AbstractImageListView::setUpStrip(QAbstractItemDelegate* delegate)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Icon mode brings defaults of its own, wrapping among them, for properties nobody has set;
    // stating flow and wrapping explicitly keeps the cells in one row.
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Free);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    setAttribute(Qt::WA_MouseTracking, true);
    setMouseTracking(true);
    setItemDelegate(delegate);
    // The filter sits on the viewport because an item view receives its mouse and tooltip events
    // there, not on the view itself.
    viewport()->installEventFilter(new ListViewTooltip(this));
}

// The view is the action's parent, so Qt deletes the action together with the view.
QAction* AbstractImageListView::createAction(QString const& icon, QString const& text)
{
    auto* action = new QAction(QIcon::fromTheme(icon), text, this);
    return action;
}

// Accepts null to detach the view. The old connections are dropped first; otherwise a previous
// model would still trigger highlight updates, and setting the same model twice would double them.
// Disconnecting a default-constructed connection, as on the first call, has no effect.
void AbstractImageListView::setModel(ImageListViewModel* value)
{
    QListView::setModel(value);
    disconnect(layoutConnection);
    disconnect(removedConnection);
    if (value) {
        // Connecting to the virtual base method still reaches the override of a derived view.
        layoutConnection =
            connect(value, &QAbstractItemModel::layoutChanged, this, &AbstractImageListView::updateScrollbarsHighlight);
        removedConnection =
            connect(value, &QAbstractItemModel::rowsRemoved, this, &AbstractImageListView::updateScrollbarsHighlight);
    }
}

// The cast is unchecked: it relies on the model having been set through the setModel of this
// class. A null model stays null.
ImageListViewModel* AbstractImageListView::model() const
{
    return static_cast<ImageListViewModel*>(QListView::model());
}

MarkedScrollBar* AbstractImageListView::horizontalScrollBar() const
{
    return horizontalBar;
}

MarkedScrollBar* AbstractImageListView::verticalScrollBar() const
{
    return verticalBar;
}

QAction* AbstractImageListView::reverseAction() const
{
    return reverse;
}

QAction* AbstractImageListView::trimAction() const
{
    return trim;
}

QAction* AbstractImageListView::extendAction() const
{
    return extend;
}

// Returns the same action as enableSelectedAction, so a change to one shows in the other.
QAction* AbstractImageListView::enableAction() const
{
    return enableSelected;
}

QAction* AbstractImageListView::enableSelectedAction() const
{
    return enableSelected;
}

QAction* AbstractImageListView::enableAllAction() const
{
    return enableAll;
}

QAction* AbstractImageListView::disableSelectedAction() const
{
    return disableSelected;
}

QAction* AbstractImageListView::disableAllAction() const
{
    return disableAll;
}

QAction* AbstractImageListView::deleteSelectedAction() const
{
    return deleteSelected;
}

QAction* AbstractImageListView::deleteAllAction() const
{
    return deleteAll;
}

QAction* AbstractImageListView::disableOddImagesAction() const
{
    return disableOddImages;
}

QAction* AbstractImageListView::disableEvenImagesAction() const
{
    return disableEvenImages;
}

// The rows come in the order the selection model reports them, which need not be ascending.
// Without a selection model the list is empty.
QVector<int> AbstractImageListView::selectedRows() const
{
    QVector<int> rows;
    if (!selectionModel())
        return rows;
    for (QModelIndex const& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

// Hands over all rows in one call, so no removal here can shift the numbers of rows still waiting
// for theirs.
void AbstractImageListView::removeSelectedItems()
{
    if (model())
        model()->removeRows(selectedRows());
}

void AbstractImageListView::enableSelectedItems(bool enable)
{
    if (!model() || !selectionModel())
        return;
    for (QModelIndex const& index : selectionModel()->selectedIndexes())
        model()->itemFromIndex(index)->setEnabled(enable);
}

// The row is an insertion point as given by dropPosition: 0 means before the first picture, the
// row count means after the last.
void AbstractImageListView::moveSelectedItemsBefore(int row)
{
    if (model())
        model()->moveRowsBefore(selectedRows(), row);
}

bool AbstractImageListView::isAfterLastItem(QPoint const& point) const
{
    QAbstractItemModel const* items = QListView::model();
    if (!items || items->rowCount() == 0)
        return false;
    // visualRect is in viewport coordinates like the point, so scrolling needs no correction. If
    // the last cell ends at x 269, then 270 is after it and 269 is not.
    return point.x() > visualRect(items->index(items->rowCount() - 1, 0)).right();
}

// Converts a viewport point into the row before which the selection goes: the left half of a cell
// means before it, the right half after it. For row 3 spanning x 300 to 389, the centre is 300 +
// 90 / 2 = 345, so x 344 gives 3 and x 345 gives 4.
int AbstractImageListView::dropPosition(QPoint const& point)
{
    QModelIndex const index = indexAt(point);
    // The empty space after the last picture stands for the end of the sequence.
    if (!index.isValid() && isAfterLastItem(point))
        return QListView::model()->rowCount();
    QRect const rect = visualRect(index);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the full width.
    int const centre = rect.left() + (rect.right() + 1 - rect.left()) / 2;
    return point.x() >= centre ? index.row() + 1 : index.row();
}

// Does nothing here; a derived view overrides it to mark its scroll bars when the layout changes
// or rows go.
void AbstractImageListView::updateScrollbarsHighlight() {}

bool AbstractImageListView::event(QEvent* event)
{
    // Caught before QListView sees the key. Modifiers are not checked, so Shift+Delete removes the
    // selection too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelectedItems();
        return true;
    }
    return QListView::event(event);
}

void AbstractImageListView::paintEvent(QPaintEvent* event)
{
    // The cells are painted first, so that the marker lies on top of them.
    QListView::paintEvent(event);
    if (dragging) {
        QModelIndex index = indexAt(dragPosition);
        // Past the end there is no cell under the mouse, so the last one supplies the edge for the
        // marker.
        if (!index.isValid() && isAfterLastItem(dragPosition))
            index = QListView::model()->index(QListView::model()->rowCount() - 1, 0);
        QRect const rect = visualRect(index);
        // For a cell spanning 300 to 389 the marker stands at x 300 when dropping before it and at
        // 390 when dropping after it.
        int const x = dropPosition(dragPosition) == index.row() ? rect.left() : rect.right() + 1;
        QPainter painter(viewport());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().brush(QPalette::Text));
        // A triangle 16 wide and 8 high, pointing down from the top edge; the fourth point closes
        // it.
        QPoint const points[4] = {QPoint(x + 8, 0), QPoint(x - 8, 0), QPoint(x, 8), QPoint(x + 8, 0)};
        painter.drawPolygon(points, 4);
    }
    event->accept();
}

void AbstractImageListView::dragEnterEvent(QDragEnterEvent* event)
{
    dragging = true;
    event->acceptProposedAction();
}

void AbstractImageListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Both paintEvent and dropEvent read this position, which keeps the marker and the actual drop
    // in agreement.
    dragPosition = event->pos();
    // The drop must stay allowed over every cell: the reordering happens in dropEvent.
    event->acceptProposedAction();
    // The whole viewport is redrawn, which also erases the marker from its previous place.
    viewport()->repaint();
    // Called by hand because the base handler, which would normally start scrolling near the
    // edges, is not called.
    startAutoScroll();
}

void AbstractImageListView::dragLeaveEvent(QDragLeaveEvent*)
{
    dragging = false;
    viewport()->repaint();
}

void AbstractImageListView::dropEvent(QDropEvent* event)
{
    // Cleared before the repaint below, so that the marker disappears.
    dragging = false;
    event->setDropAction(Qt::MoveAction);
    // Uses the position of the last move event, the one the marker was drawn for, and not that of
    // the drop event.
    moveSelectedItemsBefore(dropPosition(dragPosition));
    viewport()->repaint();
}

void AbstractImageListView::selectionChanged(QItemSelection const& selected, QItemSelection const& deselected)
{
    updateSelectionActions();
    QListView::selectionChanged(selected, deselected);
}

// A mixed selection makes both enabling and disabling available; two enabled pictures offer only
// disabling. An empty selection switches all three actions off.
void AbstractImageListView::updateSelectionActions()
{
    QModelIndexList const indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    bool anyEnabled = false;
    bool anyDisabled = false;
    if (model()) {
        for (QModelIndex const& index : indexes) {
            if (model()->itemFromIndex(index)->isEnabled())
                anyEnabled = true;
            else
                anyDisabled = true;
        }
    }
    bool const any = !indexes.isEmpty();
    deleteSelected->setEnabled(any);
    enableSelected->setEnabled(any && anyDisabled);
    disableSelected->setEnabled(any && anyEnabled);
}

// QAbstractItemView's own version removes the dragged rows after an accepted move. Here dropEvent
// has already reordered them by the time exec returns, so nothing is removed and the result is
// ignored.
void AbstractImageListView::startDrag(Qt::DropActions)
{
    QModelIndexList const indexes = selectedIndexes();
    if (indexes.isEmpty() || !model())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(indexes));
    drag->exec(Qt::MoveAction);
}
