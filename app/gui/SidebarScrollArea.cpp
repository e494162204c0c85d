/*
 * A resize copies the held widget's minimum width to the area before the base class handles it.
 */
#include "SidebarScrollArea.h"

SidebarScrollArea::SidebarScrollArea(QWidget* parent) : QScrollArea(parent) {}

void SidebarScrollArea::resizeEvent(QResizeEvent* event)
{
    if (!widget())
        return;
    setMinimumWidth(widget()->minimumSize().width());
    QScrollArea::resizeEvent(event);
}
