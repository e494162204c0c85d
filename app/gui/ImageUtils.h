#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// Stateless image operations shared by the previews, the list model and the export workers.
// Every operation is reentrant; pixel results are RGB32.
class ImageUtils
{
public:
    ImageUtils() = delete;

    static QImage red(QImage const& image);
    static QImage cyan(QImage const& image);
    static QImage luminosity(QImage const& image);

    // Stereo-pair operations: the result is as wide as left and as high as right. Only the area
    // both pictures cover is combined; the rest of the result stays black.
    static QImage colorAnaglyph(QImage const& left, QImage const& right);
    static QImage balancedAnaglyph(QImage const& left, QImage const& right);
    static QImage grayAnaglyph(QImage const& left, QImage const& right);
    static QImage mix(QImage const& left, QImage const& right, double factor);

    static QImage loadImage(QString const& file, int const& size, Qt::AspectRatioMode mode);
    static QImage loadImage(QString const& file);
    static QPixmap loadPixmap(QString const& file, int const& size, Qt::AspectRatioMode mode);
    static QPixmap loadPixmap(QString const& file);

    static QByteArray imageToBlob(QImage const& image);
    static QImage blobToImage(QByteArray const& blob);

    static int luminosityOf(QRgb pixel);

    static QString const LOADING_IMAGE;
    static QString const LOADING_IMAGE_ERROR;
};
