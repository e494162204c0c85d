/*
 * Decodes a picture blob on a pool thread and shows the result on the widget's own thread. One
 * decode runs at a time: a blob that arrives meanwhile replaces the stored one and sets a flag, so
 * a burst of changes costs one further decode, of the latest blob.
 */
#include "ThumbImagePreviewWidget.h"

#include "ImageUtils.h"

#include <QThreadPool>
#include <QtConcurrent>

ThumbImagePreviewWidget::ThumbImagePreviewWidget(QWidget* parent) : ImagePreviewWidget(parent)
{
    connect(&watcher, &QFutureWatcher<QImage>::finished, this, &ThumbImagePreviewWidget::imageGenerated);
}

ThumbImagePreviewWidget::~ThumbImagePreviewWidget()
{
    // A job still running only reads its own copies; its result is not shown.
    watcher.disconnect(this);
    watcher.waitForFinished();
}

void ThumbImagePreviewWidget::setImageBlob(QByteArray const& value)
{
    blob = value;
    generateImage();
}

void ThumbImagePreviewWidget::reset()
{
    blob.clear();
    generateImage();
}

QImage ThumbImagePreviewWidget::generatePreviewImage(QByteArray const& blob)
{
    return blob.isEmpty() ? QImage() : ImageUtils::blobToImage(blob);
}

void ThumbImagePreviewWidget::generateImage()
{
    if (decoding) {
        pending = true;
        return;
    }
    pending = false;
    decoding = true;
    watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &ThumbImagePreviewWidget::generatePreviewImage,
                                        QByteArray(blob)));
}

void ThumbImagePreviewWidget::imageGenerated()
{
    // Cleared before generateImage is called below, which would otherwise just set pending again
    // and never start the waiting decode.
    decoding = false;
    QImage const result = watcher.result();
    // An empty or undecodable blob ends here, so reset() clears the preview by the same path.
    if (result.isNull())
        resetImage();
    else
        setImage(result);
    if (pending)
        generateImage();
}
