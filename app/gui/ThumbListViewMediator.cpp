/*
 * Passes the current picture's data to a container when the selection moves or when the data of
 * that picture changes. The id kept from the last valid selection links the two paths, since a
 * picture may be selected before its thumbnail exists.
 */
#include "ThumbListViewMediator.h"

#include "ImageContainer.h"
#include "ImageListViewModel.h"
#include "ThumbListView.h"

ThumbListViewMediator::ThumbListViewMediator(ImageListViewModel* model, ThumbListView const* view,
                                             ImageContainer* container, QObject* parent)
    : QObject(parent), model(model), view(view), container(container)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &ThumbListViewMediator::dataChanged);
    connect(view, &ThumbListView::indexChanged, this, &ThumbListViewMediator::itemSelectionChanged);
    // A reset (another project) invalidates the current picture without the strip telling us.
    connect(model, &QAbstractItemModel::modelReset, this, &ThumbListViewMediator::modelReset);
}

void ThumbListViewMediator::itemSelectionChanged(QModelIndex const& index)
{
    if (!index.isValid()) {
        container->reset();
        return;
    }
    std::shared_ptr<FileData> const file = model->itemFromIndex(index);
    // Stored even when there is no thumbnail yet: dataChanged recognises the file by this id and
    // delivers the image once it is ready. Until then the container keeps what it shows.
    id = file->id();
    if (file->isThumbnailGenerated())
        container->setImageBlob(file->image());
}

void ThumbListViewMediator::dataChanged(QModelIndex const& topLeft, QModelIndex const&, QVector<int> const& roles)
{
    if (!topLeft.isValid() || !roles.contains(FileData::ImageRole))
        return;
    std::shared_ptr<FileData> const file = model->itemFromIndex(topLeft);
    if (file->id() == id)
        container->setImageBlob(file->image());
}

void ThumbListViewMediator::modelReset()
{
    id = 0;
    container->reset();
}
