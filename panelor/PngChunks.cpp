/*
 * Walks a PNG's chunk list by reading the eight-byte heads and seeking over contents it does not
 * need, so a claimed length can be compared with the bytes present without allocating for it. Each
 * public function that takes a device starts at offset zero, checks the signature and puts the
 * position back on return, so callers may use them in any order on one open, seekable device. The
 * helpers leave the device just behind what they read, and the walks count on that.
 */
#include "PngChunks.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {
const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr quint32 kMax31 = 0x7fffffffu;
constexpr qint64 kChunkOverhead = 12; // length, type and checksum

// Restores the device's position when the walk ends, however it ends.
class PositionKeeper
{
public:
    explicit PositionKeeper(QIODevice& device) : m_device(device), m_position(device.pos()) {}
    ~PositionKeeper() { m_device.seek(m_position); }

private:
    QIODevice& m_device;
    qint64 m_position;
};

struct ChunkHead
{
    quint32 length = 0;
    QByteArray type;
};

bool readHead(QIODevice& device, ChunkHead& head)
{
    const QByteArray bytes = device.read(8);
    if (bytes.size() != 8)
        return false;
    head.length = qFromBigEndian<quint32>(bytes.constData());
    head.type = bytes.mid(4, 4);
    return true;
}

bool startsWithSignature(QIODevice& device)
{
    return device.seek(0) && device.read(8) == QByteArray::fromRawData(kSignature, 8);
}
} // namespace

bool PngChunks::isPng(QIODevice& device)
{
    const PositionKeeper keeper(device);
    return startsWithSignature(device);
}

bool PngChunks::fileWithinLimits(const QString& path)
{
    // Unbuffered: the walk reads eight bytes per chunk of a large print, not a buffer's worth each time.
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && withinLimits(file);
}

bool PngChunks::withinLimits(QIODevice& device, bool headerOnly)
{
    const PositionKeeper keeper(device);
    if (!startsWithSignature(device))
        return true;
    const qint64 size = device.size();
    ChunkHead head;
    while (device.pos() < size) {
        if (!readHead(device, head))
            return true; // a cut-off tail claims nothing
        const qint64 left = size - device.pos();
        // What remains after the head must hold the contents and the four checksum bytes: with 20
        // bytes left, a length of 16 passes and 17 fails.
        if (head.length > kMax31 || qint64(head.length) + 4 > left)
            return false;
        if (head.type == "IDAT") {
            if (headerOnly)
                return true;
        } else if (head.length > MAX_CHUNK_LENGTH) {
            return false;
        }
        // The walk ends here, so data appended after the closing chunk is not judged.
        if (head.type == "IEND")
            return true;
        if (!device.seek(device.pos() + qint64(head.length) + 4))
            return false;
    }
    return true;
}

QSize PngChunks::headerSize(QIODevice& device)
{
    const PositionKeeper keeper(device);
    if (!startsWithSignature(device))
        return QSize();
    ChunkHead head;
    // The first chunk must be IHDR with its fixed 13 bytes; the first eight of them are width and
    // height, high byte first.
    if (!readHead(device, head) || head.type != "IHDR" || head.length != 13)
        return QSize();
    const QByteArray data = device.read(8);
    if (data.size() != 8)
        return QSize();
    const quint32 width = qFromBigEndian<quint32>(data.constData());
    const quint32 height = qFromBigEndian<quint32>(data.constData() + 4);
    // A value above 31 bits would not fit the int that QSize takes.
    if (width == 0 || height == 0 || width > kMax31 || height > kMax31)
        return QSize();
    return QSize(int(width), int(height));
}

// x, y and unit are written only when the result is true; otherwise the caller's values stay.
bool PngChunks::physicalPixels(QIODevice& device, quint32& x, quint32& y, int& unit)
{
    const PositionKeeper keeper(device);
    if (!startsWithSignature(device))
        return false;
    const qint64 size = device.size();
    ChunkHead head;
    while (readHead(device, head)) {
        if (head.type == "IDAT" || head.type == "IEND" || head.length > kMax31 ||
            qint64(head.length) + 4 > size - device.pos())
            return false;
        if (head.type == "pHYs" && head.length == 9) {
            const QByteArray data = device.read(9);
            const QByteArray stored = device.read(4);
            if (data.size() != 9 || stored.size() != 4)
                return false;
            // The checksum covers the type and the contents but not the length, so the four type
            // bytes are fed in first.
            uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(head.type.constData()), 4);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), 9);
            const quint32 px = qFromBigEndian<quint32>(data.constData());
            const quint32 py = qFromBigEndian<quint32>(data.constData() + 4);
            // As libpng, a chunk with a wrong checksum, length or value is dropped and a later one may count;
            // the first sound one does.
            if (quint32(crc) == qFromBigEndian<quint32>(stored.constData()) && px <= kMax31 && py <= kMax31) {
                x = px;
                y = py;
                unit = quint8(data.at(8));
                return true;
            }
            // Contents and checksum are already consumed, so the device stands at the next head;
            // the seek below would skip too far.
            continue;
        }
        if (!device.seek(device.pos() + qint64(head.length) + 4))
            return false;
    }
    return false;
}
