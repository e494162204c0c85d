/*
 * Connects the picture list to the depth tool so that neither has to know the other. View signals
 * pass the left and right rows to the tool, and model changes make it repaint.
 */
#include "AnaglyphListDepthToolMediator.h"

#include "DepthToolPlugin.h"
#include "data/FileData.h"
#include "gui/AnaglyphListView.h"
#include "gui/ImageListViewModel.h"

AnaglyphListDepthToolMediator::AnaglyphListDepthToolMediator(ImageListViewModel* model, AnaglyphListView* view,
                                                             DepthToolPlugin* tool, QObject* parent)
    : QObject(parent), model(model), view(view), tool(tool)
{
    // The mediator is the receiver, so Qt drops these connections when it is destroyed.
    connect(model, &QAbstractItemModel::dataChanged, this, &AnaglyphListDepthToolMediator::dataChanged);
    connect(view, &AnaglyphListView::leftIndexChanged, this, &AnaglyphListDepthToolMediator::itemLeftSelectionChanged);
    connect(view, &AnaglyphListView::rightIndexChanged, this,
            &AnaglyphListDepthToolMediator::itemRightSelectionChanged);
}

void AnaglyphListDepthToolMediator::dataChanged(QModelIndex const& topLeft, QModelIndex const&,
                                                QVector<int> const& roles)
{
    if (!topLeft.isValid())
        return;
    // Other role changes are ignored, which spares the tool needless repaints.
    if (roles.contains(FileData::EnabledRole))
        tool->repaint();
}

void AnaglyphListDepthToolMediator::itemLeftSelectionChanged(QModelIndex const& index)
{
    // An invalid index is not passed on, so the tool keeps its last left row.
    if (index.isValid())
        tool->setLeftIndex(index.row());
}

void AnaglyphListDepthToolMediator::itemRightSelectionChanged(QModelIndex const& index)
{
    if (index.isValid())
        tool->setRightIndex(index.row());
}
