#include "ImageFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QByteArray ImageFiles::formatOf(QString const& path)
{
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
    QSaveFile file(path);
    QString why;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, format);
        if (writer.write(image)) {
            if (file.commit())
                return true;
            why = file.errorString();
        } else {
            why = writer.errorString();
            file.cancelWriting();
        }
    } else {
        why = file.errorString();
    }
    if (error)
        *error = why;
    return false;
}
