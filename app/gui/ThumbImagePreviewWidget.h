#pragma once

#include "ImageContainer.h"
#include "ImagePreviewWidget.h"

#include <QFutureWatcher>

// Preview of the thumbnail strip's current picture; decodes the blob on the global pool.
class ThumbImagePreviewWidget : public ImagePreviewWidget, public ImageContainer
{
    Q_OBJECT

public:
    explicit ThumbImagePreviewWidget(QWidget* parent);
    ~ThumbImagePreviewWidget() override;

    void setImageBlob(QByteArray const& blob) override;
    void reset() override;

    static QImage generatePreviewImage(QByteArray const& blob);

private slots:
    void imageGenerated();

private:
    void generateImage();

    QByteArray blob;
    QFutureWatcher<QImage> watcher;
    bool pending = false;
    // From the start of a decode until its result is taken on this thread; the future itself reports finished
    // earlier, on the decoding thread, which would let a burst start several decodes.
    bool decoding = false;
};
