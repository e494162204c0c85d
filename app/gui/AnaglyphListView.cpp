/*
 * Keeps two picks, left and right, on one single-row strip of pictures and reports each change by
 * signal. Mouse input is turned into a cell and a half by sideAt, and the half decides which pick
 * moves; the last pressed half is remembered, so later changes of the current item move the same
 * pick. Inserting rows fills a missing pick and removing rows moves a pick off the rows that go.
 * The picks are persistent indexes, so the model shifts them when rows before them come or go.
 */
#include "AnaglyphListView.h"

#include "AnaglyphDelegate.h"
#include "ImageListViewModel.h"
#include "MarkedScrollBar.h"

#include <QMouseEvent>

AnaglyphListView::AnaglyphListView(QWidget* parent)
    : AbstractImageListView(parent), delegate(new AnaglyphDelegate(this, this))
{
    setUpStrip(delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
}

// Both picks start on the first row, so the same picture is left and right at first. With an empty
// model the picks are left as they are and no signal is sent; rowsInserted fills invalid ones
// later.
void AnaglyphListView::setModel(ImageListViewModel* value)
{
    AbstractImageListView::setModel(value);
    if (value && value->rowCount() > 0) {
        leftPick = value->index(0, 0);
        rightPick = value->index(0, 0);
        updateScrollbarsHighlight();
        emit leftIndexChanged(leftPick);
        emit rightIndexChanged(rightPick);
    }
}

bool AnaglyphListView::isLeftIndex(QModelIndex const& index) const
{
    return leftPick.isValid() && index == leftPick;
}

bool AnaglyphListView::isRightIndex(QModelIndex const& index) const
{
    return rightPick.isValid() && index == rightPick;
}

bool AnaglyphListView::isLeftIndexMouseOver(QModelIndex const& index) const
{
    return index == hoverIndex && hoverSide == 1;
}

bool AnaglyphListView::isRightIndexMouseOver(QModelIndex const& index) const
{
    return index == hoverIndex && hoverSide == 2;
}

void AnaglyphListView::emitLeftIndexChanged(QModelIndex const& index) const
{
    emit leftIndexChanged(index);
}

void AnaglyphListView::emitRightIndexChanged(QModelIndex const& index) const
{
    emit rightIndexChanged(index);
}

// Stores the pick and redraws the scroll bar marks before the signal, so a receiver that asks for
// leftIndex() already gets the new one. It does not compare with the old pick; callers do that.
void AnaglyphListView::pickLeft(QModelIndex const& index)
{
    leftPick = index;
    updateScrollbarsHighlight();
    emit leftIndexChanged(leftPick);
}

void AnaglyphListView::pickRight(QModelIndex const& index)
{
    rightPick = index;
    updateScrollbarsHighlight();
    emit rightIndexChanged(rightPick);
}

// Invalid indexes and the current pick are ignored, so setting the same picture twice sends one
// signal.
void AnaglyphListView::setLeftIndex(QModelIndex index)
{
    if (index.isValid() && index != leftPick)
        pickLeft(index);
}

void AnaglyphListView::setRightIndex(QModelIndex index)
{
    if (index.isValid() && index != rightPick)
        pickRight(index);
}

int AnaglyphListView::sideAt(QPoint const& position, QModelIndex& index) const
{
    index = indexAt(position);
    if (!index.isValid())
        return 0;
    QRect const rect = visualRect(index);
    // QRect::right() is the last pixel inside, hence the + 1. A cell from 200 to 299 is 100 wide:
    // x = 250 gives 50, not above 50, so side 1; x = 251 gives side 2.
    return position.x() - rect.left() > (rect.right() + 1 - rect.left()) / 2 ? 2 : 1;
}

void AnaglyphListView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    int const side = sideAt(event->localPos().toPoint(), index);
    // A press beside every cell picks nothing: the pair and its preview stay as they are.
    if (side == 0) {
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    // Set before the base handler runs, because that handler can change the current item and
    // currentChanged then reads the side.
    pressedSide = side;
    if (pressedSide == 2) {
        if (index != rightPick)
            pickRight(index);
    } else if (index != leftPick) {
        pickLeft(index);
    }
    viewport()->update();
    QAbstractItemView::mousePressEvent(event);
}

void AnaglyphListView::mouseMoveEvent(QMouseEvent* event)
{
    QModelIndex index;
    int const side = sideAt(event->localPos().toPoint(), index);
    if (index != hoverIndex || side != hoverSide) {
        hoverIndex = index;
        hoverSide = side;
    }
    viewport()->update();
}

void AnaglyphListView::leaveEvent(QEvent*)
{
    // Side 0 makes both mouse-over tests false, whatever the index is.
    hoverIndex = model() ? model()->index(-1, -1) : QModelIndex();
    hoverSide = 0;
    viewport()->update();
}

// Lets the pick of the last pressed half follow the current item, for example on arrow keys.
// Before the first press the side is 0 and neither pick moves. After a press the pick already
// equals the current item, so no second signal is sent.
void AnaglyphListView::currentChanged(QModelIndex const& current, QModelIndex const& previous)
{
    if (!current.isValid())
        return;
    if (pressedSide == 2 && current != rightPick)
        pickRight(current);
    else if (pressedSide == 1 && current != leftPick)
        pickLeft(current);
    QListView::currentChanged(current, previous);
}

void AnaglyphListView::rowsInserted(QModelIndex const& parent, int start, int end)
{
    if (model()) {
        // A pick is invalid here when the strip had no rows before; valid picks stay on their
        // pictures.
        if (!leftPick.isValid())
            pickLeft(model()->index(0, 0));
        if (!rightPick.isValid())
            pickRight(model()->index(0, 0));
    }
    QListView::rowsInserted(parent, start, end);
}

// Prefers the row after the removed block, else the one before it. With 5 rows, removing 1 to 2
// gives 3, and removing 3 to 4 gives 2. Removing all five gives -1, hence an invalid index, which
// tells receivers that no picture is left.
QModelIndex AnaglyphListView::rowAfterRemoval(int start, int end) const
{
    int const next = end + 1 < model()->rowCount() ? end + 1 : start - 1;
    return model()->index(next, 0);
}

// The rows still exist at this point, so the replacement is chosen in the old numbering and the
// persistent pick is renumbered when the removal completes.
void AnaglyphListView::rowsAboutToBeRemoved(QModelIndex const& parent, int start, int end)
{
    if (model()) {
        if (leftPick.isValid() && leftPick.row() >= start && leftPick.row() <= end) {
            leftPick = rowAfterRemoval(start, end);
            emit leftIndexChanged(leftPick);
        }
        if (rightPick.isValid() && rightPick.row() >= start && rightPick.row() <= end) {
            rightPick = rowAfterRemoval(start, end);
            emit rightIndexChanged(rightPick);
        }
    }
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void AnaglyphListView::updateScrollbarsHighlight()
{
    MarkedScrollBar* bar = horizontalScrollBar();
    bar->resetHighlights();
    if (model() && model()->rowCount() > 0) {
        // A row is scaled to the bar's range in integers, multiplying before dividing: row 5 of 10
        // with a range of 0 to 200 is marked at 100.
        int const rows = model()->rowCount();
        if (leftPick.isValid())
            bar->addHighlight(bar->minimum() + (leftPick.row() * bar->maximum()) / rows, QColor(0, 255, 255, 192));
        if (rightPick.isValid())
            bar->addHighlight(bar->minimum() + (rightPick.row() * bar->maximum()) / rows, QColor(255, 0, 0, 192));
    }
    bar->repaint();
}
