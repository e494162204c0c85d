/*
 * Builds five nested areas, each with its own margin-free grid, inside one outer grid, and routes
 * an added widget to the grid of the requested area.
 */
#include "BorderLayoutWidget.h"

#include <QGridLayout>

namespace {
QWidget* createArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return area;
}
} // namespace

BorderLayoutWidget::BorderLayoutWidget(QWidget* parent) : QWidget(parent), layout(new QGridLayout(this))
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    top = createArea(this);
    bottom = createArea(this);
    left = createArea(this);
    right = createArea(this);
    center = createArea(this);
    layout->addWidget(top, 0, 0, 1, 3);
    layout->addWidget(left, 1, 0);
    layout->addWidget(center, 1, 1);
    layout->addWidget(right, 1, 2);
    layout->addWidget(bottom, 2, 0, 1, 3);
}

void BorderLayoutWidget::addWidget(QWidget* widget, Position const& position)
{
    // The order must match the values of Position, which index this array: LEFT is 2 and so picks
    // left.
    QWidget* const areas[5] = {top, bottom, left, right, center};
    // A value outside the enum adds nothing, and the widget keeps its parent.
    if (position < TOP || position > CENTER)
        return;
    // The cast holds because createArea gives each area a QGridLayout.
    static_cast<QGridLayout*>(areas[position]->layout())->addWidget(widget);
}
