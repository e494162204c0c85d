/*
 * Turns the strip's pick signals into picture data for the container. A pick stores the file's id
 * and passes its image on at once if the thumbnail has been generated; otherwise the image follows
 * when the model reports a change of the image role for that id. An invalid pick or a model reset
 * resets the container.
 */
#include "AnaglyphListViewMediator.h"

#include "AnaglyphListView.h"
#include "ImageContainer.h"
#include "ImageListViewModel.h"

AnaglyphListViewMediator::AnaglyphListViewMediator(ImageListViewModel* model, AnaglyphListView const* view,
                                                   AnaglyphImageContainer* container, QObject* parent)
    : QObject(parent), model(model), view(view), container(container)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &AnaglyphListViewMediator::dataChanged);
    connect(view, &AnaglyphListView::leftIndexChanged, this, &AnaglyphListViewMediator::itemLeftSelectionChanged);
    connect(view, &AnaglyphListView::rightIndexChanged, this, &AnaglyphListViewMediator::itemRightSelectionChanged);
    // A reset (another project) invalidates both picks without the strip telling us.
    connect(model, &QAbstractItemModel::modelReset, this, &AnaglyphListViewMediator::modelReset);
}

void AnaglyphListViewMediator::itemLeftSelectionChanged(QModelIndex const& index)
{
    if (!index.isValid()) {
        container->reset();
        return;
    }
    // The index may belong to another model than the one given at construction, so its own model
    // is asked first; the stored one serves when the cast gives null.
    auto const* indexModel = qobject_cast<ImageListViewModel const*>(index.model());
    std::shared_ptr<FileData> const file = (indexModel ? indexModel : model)->itemFromIndex(index);
    // Stored even when there is no thumbnail yet, since dataChanged finds the awaited picture by
    // this id.
    leftId = file->id();
    if (file->isThumbnailGenerated())
        container->setLeftImageBlob(file->image());
}

void AnaglyphListViewMediator::itemRightSelectionChanged(QModelIndex const& index)
{
    if (!index.isValid()) {
        container->reset();
        return;
    }
    auto const* indexModel = qobject_cast<ImageListViewModel const*>(index.model());
    std::shared_ptr<FileData> const file = (indexModel ? indexModel : model)->itemFromIndex(index);
    rightId = file->id();
    if (file->isThumbnailGenerated())
        container->setRightImageBlob(file->image());
}

void AnaglyphListViewMediator::dataChanged(QModelIndex const& topLeft, QModelIndex const&, QVector<int> const& roles)
{
    if (!topLeft.isValid() || !roles.contains(FileData::ImageRole))
        return;
    std::shared_ptr<FileData> const file = model->itemFromIndex(topLeft);
    if (file->id() == leftId)
        container->setLeftImageBlob(file->image());
    // Not an else branch: one picture can be both left and right, as it is right after the strip
    // gets its model.
    if (file->id() == rightId)
        container->setRightImageBlob(file->image());
}

void AnaglyphListViewMediator::modelReset()
{
    leftId = 0;
    rightId = 0;
    container->reset();
}
