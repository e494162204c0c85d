/*
 * Decodes a picture once at the largest requested size, derives the smaller ones from it and emits
 * them all as JPEG blobs.
 */
#include "ImagesGenerator.h"

#include "ImageUtils.h"

#include <algorithm>

ImagesGenerator::ImagesGenerator(QList<int> const& sizes, std::shared_ptr<FileData> const& file)
    : sizes(sizes), file(file)
{
}

void ImagesGenerator::run()
{
    // The strong reference keeps the picture alive through the decode and the signal; a picture
    // already gone ends the job without a signal.
    std::shared_ptr<FileData> const picture = file.lock();
    if (!picture)
        return;
    QList<QByteArray> const blobs = generateImages(picture->filePath(), sizes);
    emit imagesGenerated(blobs, picture);
}

QList<QByteArray> ImagesGenerator::generateImages(QString const& path, QList<int> const& requested)
{
    QList<QByteArray> blobs;
    if (requested.isEmpty())
        return blobs;
    int const largest = *std::max_element(requested.cbegin(), requested.cend());
    QImage const decoded = ImageUtils::loadImage(path, largest, Qt::KeepAspectRatio);
    for (int const size : requested) {
        // An empty blob still takes its place, so that blobs and sizes keep matching by index.
        if (decoded.isNull())
            blobs.append(QByteArray());
        else if (size == largest)
            blobs.append(ImageUtils::imageToBlob(decoded));
        else
            blobs.append(
                ImageUtils::imageToBlob(decoded.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    return blobs;
}
