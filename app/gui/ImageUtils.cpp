/*
 * Filters single pictures, combines stereo pairs, loads files for display and converts pictures to
 * and from blobs. Filters and pair operations supply a per-pixel function, and a shared helper
 * converts to RGB32 and walks the rows. Each load checks the file and learns its size first, sets
 * a smaller target if a box was given, and then decodes behind the large-image gate. A failed load
 * gives the error picture instead of a null one, so callers cannot detect failure by testing for
 * null.
 */
#include "ImageUtils.h"

#include "FileUtils.h"
#include "LargeImageDecodeGate.h"
#include "PngChunks.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

// Paths in Qt's resource system, so the SVG files must be compiled into the program and Qt's SVG
// image support must be present.
QString const ImageUtils::LOADING_IMAGE = QStringLiteral(":/resources/images/LoadingImage.svg");
QString const ImageUtils::LOADING_IMAGE_ERROR = QStringLiteral(":/resources/images/LoadingImageError.svg");

namespace {
// Applies f to each pixel of an RGB32 copy. f must return 0xFF in the top byte, as the format
// requires.
template <typename F> QImage mapPixels(QImage const& image, F f)
{
    if (image.isNull())
        return QImage();
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    int const width = result.width();
    for (int y = 0; y < result.height(); ++y) {
        // The non-const scanLine detaches shared data, so the caller's picture stays unchanged
        // even when it was already RGB32.
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = f(line[x]);
    }
    return result;
}

QImage asRgb32(QImage const& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The two pictures of a pair may differ in size: only the common area is read, the rest is black.
template <typename F> QImage mapPixelPairs(QImage const& left, QImage const& right, F f)
{
    if (left.isNull() || right.isNull())
        return QImage();
    // A left picture of 300x200 and a right one of 200x400 give a 300x400 result, of which only
    // the top left 200x200 is combined.
    QImage result(left.width(), right.height(), QImage::Format_RGB32);
    // A failed allocation also leaves a null image, which has no rows to write to.
    if (result.isNull())
        return QImage();
    result.fill(QColor(Qt::black));
    QImage const l = asRgb32(left);
    QImage const r = asRgb32(right);
    int const width = std::min(l.width(), r.width());
    int const height = std::min(l.height(), r.height());
    for (int y = 0; y < height; ++y) {
        auto const* leftLine = reinterpret_cast<QRgb const*>(l.constScanLine(y));
        auto const* rightLine = reinterpret_cast<QRgb const*>(r.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = f(leftLine[x], rightLine[x]);
    }
    return result;
}

// Takes a sum weighted in thousandths. Negative weights can push it below 0 and large ones above
// 255, so it is clamped before being packed into a pixel.
int clampChannel(int sum)
{
    return std::clamp(sum / 1000, 0, 255);
}

// Opens the reader; false when the file is missing, unreadable or reports a negative size.
bool openReader(QString const& file, QImageReader& reader, QSize& size)
{
    // Qt's PNG reader allocates what a chunk claims before reading it.
    if (!FileUtils::isReadableFile(file) || !PngChunks::fileWithinLimits(file))
        return false;
    reader.setFileName(file);
    reader.setAutoDetectImageFormat(true);
    if (!reader.canRead())
        return false;
    // The size comes without decoding the pixels. A handler that cannot tell it yields -1 by -1,
    // so such a file counts as unreadable; scaling and the gate both need the size beforehand.
    size = reader.size();
    return size.width() >= 0 && size.height() >= 0;
}

// Only ever shrinks: a picture whose longer side fits the box keeps its own size. It must run
// before the read, and before decodesInFull is asked.
void setScaledSize(QImageReader& reader, QSize const& size, int box, Qt::AspectRatioMode mode)
{
    if (box < std::max(size.width(), size.height())) {
        QSize scaled = size.scaled(box, box, mode);
        // Integer scaling can round a thin side to nothing: 4000x10 in a box of 200 gives 200x0,
        // which becomes 200x1.
        scaled.setWidth(std::max(1, scaled.width()));
        scaled.setHeight(std::max(1, scaled.height()));
        reader.setScaledSize(scaled);
    }
}

// True when the whole picture will be held in memory: no scaled size was set, or the format's
// handler cannot scale, so QImageReader shrinks the picture only after decoding it.
bool decodesInFull(QImageReader const& reader)
{
    return !reader.scaledSize().isValid() || !reader.supportsOption(QImageIOHandler::ScaledSize);
}

QImage decode(QImageReader& reader, QSize const& size)
{
    // The gate must be a named local so that it is held until the read ends. A default QSize is -1
    // by -1, whose product of 1 is far below the limit, so scaled decodes never wait.
    LargeImageDecodeGate const gate(decodesInFull(reader) ? size : QSize());
    return reader.read();
}

QPixmap decodePixmap(QImageReader& reader, QSize const& size)
{
    LargeImageDecodeGate const gate(decodesInFull(reader) ? size : QSize());
    return QPixmap::fromImageReader(&reader);
}

QImage errorImage(int size)
{
    QImage const image(ImageUtils::LOADING_IMAGE_ERROR);
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap errorPixmap(int size)
{
    QPixmap const pixmap(ImageUtils::LOADING_IMAGE_ERROR);
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

// Weighted sum of the channels, cut to a whole number: pure green gives 0.72 * 255 = 183.6, so
// 183. The weights add up to 1, which keeps the result within a channel.
int ImageUtils::luminosityOf(QRgb pixel)
{
    float const value = (0.72f * float(qGreen(pixel)) + 0.21f * float(qRed(pixel))) + 0.07f * float(qBlue(pixel));
    return int(value);
}

QImage ImageUtils::red(QImage const& image)
{
    return mapPixels(image, [](QRgb p) { return p & 0xFFFF0000u; });
}

QImage ImageUtils::cyan(QImage const& image)
{
    return mapPixels(image, [](QRgb p) { return p & 0xFF00FFFFu; });
}

QImage ImageUtils::luminosity(QImage const& image)
{
    return mapPixels(image, [](QRgb p) {
        auto const l = QRgb(luminosityOf(p));
        return 0xFF000000u | l << 16 | l << 8 | l;
    });
}

// Takes red from the left picture and green and blue from the right. Both masks keep the top byte,
// so the result stays opaque.
QImage ImageUtils::colorAnaglyph(QImage const& left, QImage const& right)
{
    return mapPixelPairs(left, right, [](QRgb l, QRgb r) { return (l & 0xFFFF0000u) | (r & 0xFF00FFFFu); });
}

QImage ImageUtils::balancedAnaglyph(QImage const& left, QImage const& right)
{
    return mapPixelPairs(left, right, [](QRgb l, QRgb r) {
        int const rl = qRed(l), gl = qGreen(l), bl = qBlue(l);
        int const rr = qRed(r), gr = qGreen(r), br = qBlue(r);
        // Each row of weights adds up to about 1000. For white in both pictures red is 999 * 255 /
        // 1000 = 254, green is 255, and blue is 1082 * 255 / 1000 = 275, clamped to 255.
        int const red = clampChannel(456 * rl + 500 * gl + 176 * bl - 43 * rr - 88 * gr - 2 * br);
        int const green = clampChannel(-40 * rl - 38 * gl - 16 * bl + 378 * rr + 734 * gr - 18 * br);
        int const blue = clampChannel(-15 * rl + 21 * gl - 5 * bl - 72 * rr - 113 * gr + 1266 * br);
        return 0xFF000000u | QRgb(red) << 16 | QRgb(green) << 8 | QRgb(blue);
    });
}

QImage ImageUtils::grayAnaglyph(QImage const& left, QImage const& right)
{
    return mapPixelPairs(left, right, [](QRgb l, QRgb r) {
        auto const red = QRgb(luminosityOf(l));
        auto const cyan = QRgb(luminosityOf(r));
        return 0xFF000000u | red << 16 | cyan << 8 | cyan;
    });
}

// Factor 0 gives the left picture and 1 the right; channels 100 and 200 at 0.25 give 125. The
// factor must stay within 0 to 1, because the channels are shifted into place unclamped.
QImage ImageUtils::mix(QImage const& left, QImage const& right, double factor)
{
    return mapPixelPairs(left, right, [factor](QRgb l, QRgb r) {
        auto channel = [factor](int a, int b) { return QRgb(std::trunc(a * (1.0 - factor) + b * factor)); };
        return 0xFF000000u | channel(qRed(l), qRed(r)) << 16 | channel(qGreen(l), qGreen(r)) << 8 |
               channel(qBlue(l), qBlue(r));
    });
}

QImage ImageUtils::loadImage(QString const& file, int const& size, Qt::AspectRatioMode mode)
{
    QImageReader reader;
    QSize imageSize;
    if (!openReader(file, reader, imageSize))
        return errorImage(size);
    setScaledSize(reader, imageSize, size, mode);
    QImage const image = decode(reader, imageSize);
    // A file that announces itself as a picture but does not decode is shown as unreadable too.
    return image.isNull() ? errorImage(size) : image;
}

// No scaled size is set here, so every decode counts as full and a large picture waits for the
// gate.
QImage ImageUtils::loadImage(QString const& file)
{
    QImageReader reader;
    QSize imageSize;
    if (!openReader(file, reader, imageSize))
        return QImage(LOADING_IMAGE_ERROR);
    QImage const image = decode(reader, imageSize);
    return image.isNull() ? QImage(LOADING_IMAGE_ERROR) : image;
}

// On failure the error picture comes in a 24-pixel box, whatever size was asked for. QPixmap
// belongs to the GUI thread; worker threads use loadImage.
QPixmap ImageUtils::loadPixmap(QString const& file, int const& size, Qt::AspectRatioMode mode)
{
    QImageReader reader;
    QSize imageSize;
    if (!openReader(file, reader, imageSize))
        return errorPixmap(24);
    setScaledSize(reader, imageSize, size, mode);
    QPixmap const pixmap = decodePixmap(reader, imageSize);
    return pixmap.isNull() ? errorPixmap(24) : pixmap;
}

QPixmap ImageUtils::loadPixmap(QString const& file)
{
    QImageReader reader;
    QSize imageSize;
    if (!openReader(file, reader, imageSize))
        return QPixmap(LOADING_IMAGE_ERROR);
    QPixmap const pixmap = decodePixmap(reader, imageSize);
    return pixmap.isNull() ? QPixmap(LOADING_IMAGE_ERROR) : pixmap;
}

// JPEG at quality 90, so the blob is lossy and has no transparency. A null image cannot be saved
// and leaves the blob empty, which blobToImage turns back into a null image.
QByteArray ImageUtils::imageToBlob(QImage const& image)
{
    QByteArray blob;
    QBuffer buffer(&blob);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 90);
    return blob;
}

QImage ImageUtils::blobToImage(QByteArray const& blob)
{
    QImage image(0, 0, QImage::Format_RGB32);
    if (!image.loadFromData(blob))
        return QImage();
    return image;
}
