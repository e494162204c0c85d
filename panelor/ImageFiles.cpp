/*
 * Encodes a picture in memory with Qt and passes the finished bytes to FileUtils, so the target
 * file is touched only after encoding has succeeded.
 */
#include "ImageFiles.h"

#include "FileUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

QByteArray ImageFiles::formatOf(QString const& path)
{
    // Only the part after the last dot counts: "scan.v2.TIF" gives "tiff", and a name without a
    // dot gives an empty format.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format == "tif")
        format = "tiff";
    return format;
}

bool ImageFiles::canWrite(QByteArray const& format)
{
    return QImageWriter::supportedImageFormats().contains(format);
}

bool ImageFiles::write(QImage const& image, QString const& path, QByteArray const& format, QString* error)
{
    // Encoded in memory first: some image writers report success when the device failed under them.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return FileUtils::writeWholeFile(path, bytes, error);
}
