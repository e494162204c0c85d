/*
 * Answers tooltip events on an item view with the text of the item under the mouse, and lets other
 * events through.
 */
#include "ListViewTooltip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

ListViewTooltip::ListViewTooltip(QObject* parent) : QObject(parent) {}

bool ListViewTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    // The watched object is the viewport, whose parent is the view; the event's position is thus
    // already in the coordinates indexAt expects.
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (!view)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex const index = view->indexAt(help->pos());
    if (!index.isValid())
        return false;
    QString const text = view->model()->data(index, Qt::ToolTipRole).toString();
    QToolTip::showText(help->globalPos(), text, view, view->visualRect(index));
    return true;
}
