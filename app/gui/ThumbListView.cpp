/*
 * Keeps a current item in the strip while rows come and go, and marks its place on the scroll bar.
 * Changes of the current item pass through currentChanged, which tells listeners first and then
 * moves the mark.
 */
#include "ThumbListView.h"

#include "ImageListViewModel.h"
#include "MarkedScrollBar.h"
#include "ThumbDelegate.h"

ThumbListView::ThumbListView(QWidget* parent) : AbstractImageListView(parent), delegate(new ThumbDelegate(this, this))
{
    setUpStrip(delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void ThumbListView::setModel(ImageListViewModel* value)
{
    AbstractImageListView::setModel(value);
    if (value && value->rowCount() > 0)
        setCurrentIndex(value->index(0, 0));
}

void ThumbListView::currentChanged(QModelIndex const& current, QModelIndex const& previous)
{
    emit indexChanged(current);
    updateScrollbarsHighlight();
    QListView::currentChanged(current, previous);
}

void ThumbListView::rowsInserted(QModelIndex const& parent, int start, int end)
{
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0) {
        setCurrentIndex(model()->index(0, 0));
        updateScrollbarsHighlight();
    }
    QListView::rowsInserted(parent, start, end);
}

void ThumbListView::rowsAboutToBeRemoved(QModelIndex const& parent, int start, int end)
{
    int const current = currentIndex().row();
    if (model() && currentIndex().isValid() && current >= start && current <= end) {
        // Prefers the row after the removed block, else the one before it. Of 10 rows, removing 3
        // to 5 moves to row 6 and removing 8 to 9 moves to row 7; removing them all gives -1, so
        // no row is left to choose.
        int const next = end + 1 < model()->rowCount() ? end + 1 : start - 1;
        setCurrentIndex(model()->index(next, 0));
    }
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void ThumbListView::updateScrollbarsHighlight()
{
    MarkedScrollBar* bar = horizontalScrollBar();
    bar->resetHighlights();
    if (model() && model()->rowCount() > 0) {
        int const rows = model()->rowCount();
        // Scales the row to the bar's range in whole numbers: row 5 of 20 on a bar from 0 to 100
        // is marked at 25.
        int const position = bar->minimum() + (bar->maximum() * currentIndex().row()) / rows;
        bar->addHighlight(position, palette().brush(QPalette::Text).color());
    }
    bar->repaint();
}
