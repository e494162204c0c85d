#pragma once

#include <QSize>
#include <QString>

// A picture's size read from its header alone, without decoding it.
namespace ImageHeader {
// Invalid when the path is no readable regular file, holds no picture the reader knows, or is a PNG whose chunks
// break the limits of PngChunks.
QSize size(const QString& path);
} // namespace ImageHeader
