/*
 * Presents a FilesData list to Qt views and fills in its pictures from a thread pool. Changes made
 * directly on the list reach the views through the signals wired in connectFiles; edits that
 * announce themselves mute that forwarding, so that views hear of a change once. Inserted rows
 * lead from rowsInserted to process, which queues a job, and the job's blobs return through
 * onImagesGenerated on the model's thread. setModel must come first, as it makes these
 * connections.
 */
#include "ImageListViewModel.h"

#include "ImageUtils.h"
#include "ImagesGenerator.h"

#include <QThread>

#include <algorithm>

ImageListViewModel::ImageListViewModel(QObject* parent)
    : ImageListViewModel(std::max(QThread::idealThreadCount() / 2, 1), parent)
{
}

ImageListViewModel::ImageListViewModel(int threads, QObject* parent)
    : QAbstractListModel(parent), files(std::make_shared<FilesData>()),
      factory(std::make_unique<ImagesGeneratorFactory>())
{
    pool.setMaxThreadCount(threads);
}

ImageListViewModel::~ImageListViewModel()
{
    // Nothing queued is worth running once the model is gone; running jobs finish in the pool's destructor.
    pool.clear();
}

// A null list is replaced by an empty one, so the other methods can use files unchecked. Every
// file is queued here, even one whose thumbnail is already generated, while onRowsInserted skips
// those.
void ImageListViewModel::setModel(std::shared_ptr<FilesData> const& value)
{
    if (files)
        disconnect(files.get(), nullptr, this, nullptr);
    pool.clear();
    if (value)
        files = value;
    else
        files = std::make_shared<FilesData>();
    connectFiles();
    connect(this, &QAbstractItemModel::rowsInserted, this, &ImageListViewModel::onRowsInserted, Qt::UniqueConnection);
    beginResetModel();
    endResetModel();
    for (auto const& file : *files)
        process(file);
}

// The flag is read when each signal arrives, so a suppression has to cover both the begin and the
// end signal of a change; muting one alone would leave the views with an unmatched call.
void ImageListViewModel::connectFiles()
{
    FilesData* const list = files.get();
    connect(list, &FilesData::dataChanged, this, [this](int row, QVector<int> const& roles) {
        if (!forwardingSuppressed)
            emit dataChanged(index(row, 0), index(row, 0), roles);
    });
    connect(list, &FilesData::beginReset, this, [this] {
        if (!forwardingSuppressed) {
            pool.clear();
            beginResetModel();
        }
    });
    connect(list, &FilesData::endReset, this, [this] {
        if (!forwardingSuppressed)
            endResetModel();
    });
    connect(list, &FilesData::beginRemove, this, [this](int first, int last) {
        if (!forwardingSuppressed)
            beginRemoveRows(QModelIndex(), first, last);
    });
    connect(list, &FilesData::endRemove, this, [this] {
        if (!forwardingSuppressed)
            endRemoveRows();
    });
    connect(list, &FilesData::beginInsert, this, [this](int first, int last) {
        if (!forwardingSuppressed)
            beginInsertRows(QModelIndex(), first, last);
    });
    connect(list, &FilesData::endInsert, this, [this] {
        if (!forwardingSuppressed)
            endInsertRows();
    });
}

// An index that is invalid or past the end gives a fresh record instead of null. It belongs to no
// list, so changes made to it do not reach the model.
std::shared_ptr<FileData> ImageListViewModel::itemFromIndex(QModelIndex const& index) const
{
    if (index.isValid() && index.row() < files->size())
        return files->item(index.row());
    return std::make_shared<FileData>();
}

void ImageListViewModel::insertItem(int row, std::shared_ptr<FileData> const& file)
{
    {
        SuppressForwarding const suppress(forwardingSuppressed);
        beginInsertRows(QModelIndex(), row, row);
        files->insert(row, file);
    }
    // Outside the suppression: the insertion reaction may report the placeholder thumbnail.
    endInsertRows();
}

// Rows must be distinct and in range, because their count is compared with their span to find a
// solid block. {4, 2, 3} gives min 2, max 4 and n 3, so row 2 is removed three times under one
// notification; {1, 4} takes two notifications, row 4 first so that row 1 keeps its number.
void ImageListViewModel::removeRows(QVector<int> const& rows)
{
    if (rows.isEmpty())
        return;
    QVector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    int const max = sorted.first();
    int const min = sorted.last();
    int const n = sorted.size();
    SuppressForwarding const suppress(forwardingSuppressed);
    if (n == files->size()) {
        beginRemoveRows(QModelIndex(), min, max);
        files->clear();
        endRemoveRows();
    } else if (n == max - min + 1) {
        beginRemoveRows(QModelIndex(), min, max);
        for (int i = 0; i < n; ++i)
            files->remove(min);
        endRemoveRows();
    } else {
        for (int const row : sorted) {
            beginRemoveRows(QModelIndex(), row, row);
            files->remove(row);
            endRemoveRows();
        }
    }
}

// Gathers the rows in front of the given one, in their old order. With rows 1 and 4 moved before
// 3, A B C D E F becomes A C B E D F: row 1 goes down to index 2, then row 4 goes up to index 3.
void ImageListViewModel::moveRowsBefore(QVector<int> const& rows, int before)
{
    if (rows.isEmpty())
        return;
    QVector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QVector<int> upper;
    QVector<int> lower;
    for (int const row : sorted)
        (row < before ? upper : lower).append(row);
    // Rows above the target are moved starting with the nearest, so that a move does not shift the
    // rows still waiting; the lower ones go in ascending order for the same reason.
    std::reverse(upper.begin(), upper.end());

    SuppressForwarding const suppress(forwardingSuppressed);
    int target = before;
    for (int const row : upper) {
        // Skipped when the row is already in place, since beginMoveRows refuses such a move.
        // target names the row to insert before, while moveAfter gets the index where the row ends
        // up, one less for a downward move.
        if (row + 1 < target || target < row) {
            beginMoveRows(QModelIndex(), row, row, QModelIndex(), target);
            files->moveAfter(row, std::max(target - 1, 0));
            endMoveRows();
        }
        --target;
    }
    target = before;
    for (int const row : lower) {
        if (target < row || row + 1 < target) {
            beginMoveRows(QModelIndex(), row, row, QModelIndex(), target);
            files->moveAfter(row, std::max(target, 0));
            endMoveRows();
        }
        ++target;
    }
}

QByteArray ImageListViewModel::placeholderThumbnail()
{
    if (placeholder.isEmpty() || placeholderSize != thumbnailSize) {
        QImage const image(ImageUtils::LOADING_IMAGE);
        placeholder = ImageUtils::imageToBlob(
            image.scaled(thumbnailSize, thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        placeholderSize = thumbnailSize;
    }
    return placeholder;
}

void ImageListViewModel::process(std::shared_ptr<FileData> file)
{
    if (!file)
        return;
    file->setThumbnail(placeholderThumbnail());
    // onImagesGenerated relies on this order: thumbnail first, preview second.
    QList<int> const sizes{thumbnailSize, previewSize};
    std::unique_ptr<ImagesGenerator> job = factory->createImageGenerator(sizes, file);
    if (!job)
        return;
    // The job runs on a pool thread; the queued connection brings the update back to the model's
    // thread.
    connect(job.get(), &ImagesGenerator::imagesGenerated, this, &ImageListViewModel::onImagesGenerated,
            Qt::QueuedConnection);
    job->setAutoDelete(true);
    pool.start(job.release(), 0);
}

void ImageListViewModel::onRowsInserted(QModelIndex const& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last && row < files->size(); ++row) {
        std::shared_ptr<FileData> const file = files->item(row);
        if (!file->isThumbnailGenerated())
            process(file);
    }
}

void ImageListViewModel::onImagesGenerated(QList<QByteArray> blobs, std::shared_ptr<FileData> file)
{
    if (!file)
        return;
    // A job that yields fewer blobs leaves empty ones, yet the file still counts as generated and
    // is not queued again when its row is reinserted.
    while (blobs.size() < 2)
        blobs.append(QByteArray());
    file->beginDataChange();
    file->setThumbnail(blobs.at(0));
    file->setImage(blobs.at(1));
    file->setThumbnailGenerated(true);
    file->endDataChange();
}

void ImageListViewModel::reverse()
{
    // Persistent indexes, such as those of a view's selection, must be turned around by hand: of 5
    // rows, row 1 becomes 5 - 1 - 1 = 3.
    QModelIndexList const persistent = persistentIndexList();
    emit layoutAboutToBeChanged();
    {
        SuppressForwarding const suppress(forwardingSuppressed);
        files->reverse();
    }
    int const count = files->size();
    for (QModelIndex const& p : persistent)
        changePersistentIndex(p, index(count - 1 - p.row(), 0));
    emit layoutChanged();
}

// Disables the outermost pair in which either picture is enabled, one pair a call. With 5 enabled
// pictures the calls disable 0 and 4, then 1 and 3, then 2 alone.
void ImageListViewModel::trim()
{
    int const n = files->size();
    for (int i = 0; i <= n / 2 && n > 0; ++i) {
        auto const& first = files->item(i);
        auto const& second = files->item(n - 1 - i);
        if (first->isEnabled() || second->isEnabled()) {
            first->setEnabled(false);
            second->setEnabled(false);
            return;
        }
    }
}

// Counterpart of trim, working from the middle outwards: of 5 disabled pictures it enables 2, then
// 1 and 3, then 0 and 4. With 4 pictures the first pair is 2 and 1.
void ImageListViewModel::extend()
{
    int const n = files->size();
    int const h = n / 2;
    for (int k = 0; k <= h && n > 0; ++k) {
        int const a = h - k;
        int const b = n - 1 - h + k;
        if (a < 0 || b >= n)
            break;
        auto const& first = files->item(a);
        auto const& second = files->item(b);
        if (!first->isEnabled() || !second->isEnabled()) {
            first->setEnabled(true);
            second->setEnabled(true);
            return;
        }
    }
}

void ImageListViewModel::enableAll(bool enable)
{
    for (auto const& file : *files)
        if (file->isEnabled() != enable)
            file->setEnabled(enable);
}

// Counts enabled pictures, not rows: with rows 0, 2 and 3 enabled, 0 and 3 are disabled.
void ImageListViewModel::disableOddImages()
{
    int count = 0;
    for (auto const& file : *files) {
        if (!file->isEnabled())
            continue;
        if (++count % 2 == 1)
            file->setEnabled(false);
    }
}

void ImageListViewModel::disableEvenImages()
{
    int count = 0;
    for (auto const& file : *files) {
        if (!file->isEnabled())
            continue;
        if (++count % 2 == 0)
            file->setEnabled(false);
    }
}

void ImageListViewModel::clear()
{
    files->clear();
}

int ImageListViewModel::imageSize() const
{
    return previewSize;
}

void ImageListViewModel::setImageSize(int size)
{
    previewSize = size;
}

int ImageListViewModel::thumbSize() const
{
    return thumbnailSize;
}

// Applies to pictures processed from now on; thumbnails already made are not redone here.
void ImageListViewModel::setThumbSize(int size)
{
    thumbnailSize = size;
}

// Must not be null, as process calls the factory without a check.
void ImageListViewModel::setImagesGeneratorFactory(std::unique_ptr<ImagesGeneratorFactory> value)
{
    factory = std::move(value);
}

int ImageListViewModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : files->size();
}

QVariant ImageListViewModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= files->size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return files->item(index.row())->fileName();
    return QVariant();
}

bool ImageListViewModel::setData(QModelIndex const&, QVariant const&, int)
{
    return false;
}

bool ImageListViewModel::insertRows(int, int, QModelIndex const&)
{
    return false;
}

bool ImageListViewModel::insertColumns(int, int, QModelIndex const&)
{
    return false;
}

// Unlike the other structural overrides of the Qt interface this one is accepted, and it reports
// success even for a count of 0.
bool ImageListViewModel::removeRows(int row, int count, QModelIndex const&)
{
    QVector<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(row + i);
    removeRows(rows);
    return true;
}

bool ImageListViewModel::removeColumns(int, int, QModelIndex const&)
{
    return false;
}

bool ImageListViewModel::moveRows(QModelIndex const&, int, int, QModelIndex const&, int)
{
    return false;
}

bool ImageListViewModel::moveColumns(QModelIndex const&, int, int, QModelIndex const&, int)
{
    return false;
}

// Drops are enabled for the invalid root index alone, so a dragged item lands between rows and not
// on one.
Qt::ItemFlags ImageListViewModel::flags(QModelIndex const& index) const
{
    Qt::ItemFlags const base = QAbstractListModel::flags(index);
    if (index.isValid())
        return base | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return base | Qt::ItemIsDropEnabled;
}

void ImageListViewModel::sort(int, Qt::SortOrder) {}
