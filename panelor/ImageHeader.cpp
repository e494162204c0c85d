#include "ImageHeader.h"

#include "FileUtils.h"
#include "PngChunks.h"

#include <QFile>
#include <QImageReader>

QSize ImageHeader::size(const QString& path)
{
    if (!FileUtils::isReadableFile(path))
        return QSize();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    // Qt's PNG reader reads every chunk before the picture data to learn the size, allocating what each claims.
    if (PngChunks::isPng(file))
        return PngChunks::withinLimits(file, true) ? PngChunks::headerSize(file) : QSize();
    QImageReader reader(&file);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}
