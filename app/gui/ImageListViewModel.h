/*
 * Declares a list model that edits a shared FilesData and owns what is needed to make its
 * pictures: a thread pool, a job factory and a cached placeholder. Until setModel is called it
 * holds an empty list of its own. The sizes and the factory are read when a picture is queued, so
 * they have to be set before setModel to cover the first pictures.
 */
#pragma once

#include "ImagesGeneratorFactory.h"
#include "data/FileData.h"
#include "data/FilesData.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QThreadPool>
#include <QVector>

#include <memory>

// The picture list as a one-column list model shared by both strips; runs the sequence edits and
// makes every picture's thumbnail and preview blobs in the background.
class ImageListViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ImageListViewModel(QObject* parent = nullptr);
    ImageListViewModel(int threads, QObject* parent);
    ~ImageListViewModel() override;

    void setModel(std::shared_ptr<FilesData> const& files);
    std::shared_ptr<FileData> itemFromIndex(QModelIndex const& index) const;

    void insertItem(int row, std::shared_ptr<FileData> const& file);
    void removeRows(QVector<int> const& rows);
    void moveRowsBefore(QVector<int> const& rows, int before);
    void process(std::shared_ptr<FileData> file);

    void reverse();
    void trim();
    void extend();
    void enableAll(bool enable);
    void disableOddImages();
    void disableEvenImages();
    void clear();

    int imageSize() const;
    void setImageSize(int size);
    int thumbSize() const;
    void setThumbSize(int size);
    void setImagesGeneratorFactory(std::unique_ptr<ImagesGeneratorFactory> factory);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;
    bool moveRows(QModelIndex const& sourceParent, int sourceRow, int count, QModelIndex const& destinationParent,
                  int destinationChild) override;
    bool moveColumns(QModelIndex const& sourceParent, int sourceColumn, int count, QModelIndex const& destinationParent,
                     int destinationChild) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Sets the suppression flag for a scope and restores the previous value.
    class SuppressForwarding
    {
    public:
        // Restoring the earlier value instead of false lets scopes nest: an inner one that ends
        // inside an outer one leaves forwarding muted.
        explicit SuppressForwarding(bool& flag) : flag(flag), previous(flag) { flag = true; }
        ~SuppressForwarding() { flag = previous; }

    private:
        bool& flag;
        bool const previous;
    };

    void connectFiles();
    void onRowsInserted(QModelIndex const& parent, int first, int last);
    void onImagesGenerated(QList<QByteArray> blobs, std::shared_ptr<FileData> file);
    QByteArray placeholderThumbnail();

    // Never null: the constructors and setModel put an empty list in place when there is none.
    std::shared_ptr<FilesData> files;
    // Read and written without a lock, so the list's signals must arrive on the model's thread.
    bool forwardingSuppressed = false;
    int previewSize = 2000;
    // Side of the square the placeholder is fitted into: at 80, a 200 x 100 picture becomes 80 x
    // 40.
    int thumbnailSize = 80;
    // Declared after files, so it is destroyed earlier and waits for running jobs while the list
    // member still exists.
    QThreadPool pool;
    std::unique_ptr<ImagesGeneratorFactory> factory;
    QByteArray placeholder;
    // The size the placeholder was made for; a mismatch with thumbnailSize has it made again.
    int placeholderSize = 0;
};
