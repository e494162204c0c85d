#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Pictures written whole through Qt's image writers.
namespace ImageFiles {
// The writer's format for a file: its extension in lower case ("tif" becomes "tiff").
QByteArray formatOf(QString const& path);
bool canWrite(QByteArray const& format);
// Written whole through FileUtils::writeWholeFile, so a failure leaves any earlier file as it was;
// on failure `error` (when given) says why.
bool write(QImage const& image, QString const& path, QByteArray const& format, QString* error);
} // namespace ImageFiles
