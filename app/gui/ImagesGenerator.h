#pragma once

#include "data/FileData.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRunnable>

#include <memory>

// Makes one picture's thumbnail and preview blobs on the list model's pool. Holds the picture
// weakly, so a job waiting in the queue never keeps a removed picture alive.
class ImagesGenerator : public QObject, public QRunnable
{
    Q_OBJECT

public:
    ImagesGenerator(QList<int> const& sizes, std::shared_ptr<FileData> const& file);

    void run() override;

public slots:
    // One blob per requested size, in the same order; the picture is decoded once, at the largest size.
    virtual QList<QByteArray> generateImages(QString const& path, QList<int> const& sizes);

signals:
    void imagesGenerated(QList<QByteArray> blobs, std::shared_ptr<FileData> file);

private:
    QList<int> sizes;
    std::weak_ptr<FileData> file;
};
