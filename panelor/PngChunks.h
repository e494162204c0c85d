#pragma once

#include <QSize>
#include <QtGlobal>

class QIODevice;
class QString;

// What the program needs of a PNG file's chunks, read from their headers alone. The image libraries take a
// chunk's length on trust and allocate it before reading it; these checks come first.
namespace PngChunks {
// The most bytes one chunk other than image data may hold: libpng's own default for a chunk's allocation.
constexpr quint32 MAX_CHUNK_LENGTH = 8000000;

// True when the device's data starts with the PNG signature.
bool isPng(QIODevice& device);

// False when the device holds a PNG one of whose chunks claims more bytes than the data holds, or, unless it
// is image data, more than MAX_CHUNK_LENGTH; true for any other data, PNG or not. With headerOnly set the
// walk stops at the first image data chunk: enough for a read of the header. The position is kept.
bool withinLimits(QIODevice& device, bool headerOnly = false);

// withinLimits over the whole file at path; false when it cannot be opened.
bool fileWithinLimits(const QString& path);

// The picture's size from the header chunk; an invalid size when the device holds no PNG or a broken header.
QSize headerSize(QIODevice& device);

// The pixels per unit a pHYs chunk before the image data records, as libpng gives them: false when there is
// none, when its length or checksum is wrong, or when a value exceeds PNG's 31-bit limit. unit is 1 for metres.
bool physicalPixels(QIODevice& device, quint32& x, quint32& y, int& unit);
} // namespace PngChunks
