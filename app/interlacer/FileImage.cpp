/*
 * Keeps a picture in the imaging library's memory and gives direct access to its pixels. Accessors
 * go through view(), one pointer to the whole picture, made when first needed and kept until
 * releaseView() writes changed pixels back and drops it. A new picture starts with its rows unset:
 * setColors blackens a row when it first touches it, and finishFill does the remaining ones before
 * pixels are read. ReadCancel scopes let a load on their thread be stopped from the library's
 * progress callback. Writing streams 8-bit rows, stretched to the wanted height, and leaves the
 * picture's size alone.
 */
#include "FileImage.h"

#include "FileUtils.h"
#include "InstallPaths.h"
#include "ParallelBands.h"
#include "PngChunks.h"

#include <Magick++.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

namespace {
// The last argument is an opacity, where 0 means opaque in this library. The 16-bit channels need
// a library built with 16-bit quanta.
Magick::Color toMagickColor(const Color& color)
{
    return Magick::Color(FileImage::toQuantum(color.red), FileImage::toQuantum(color.green),
                         FileImage::toQuantum(color.blue), 0);
}

// Innermost cancel scope of this thread. Outer scopes hang behind it through m_previous, and other
// threads have their own chain.
thread_local const FileImage::ReadCancel* t_readCancel = nullptr;
// The handler that was installed before ours; progress is passed on to it so that it keeps
// working.
MagickLib::MonitorHandler previousMonitor = nullptr;

// The library asks this about every hundredth of a picture it reads; failing stops the read.
unsigned int stopWhenCancelled(const char* text, const MagickLib::magick_int64_t quantum,
                               const MagickLib::magick_uint64_t span, MagickLib::ExceptionInfo* exception)
{
    if (FileImage::ReadCancel::stopRequested())
        return MagickFail;
    return previousMonitor ? previousMonitor(text, quantum, span, exception) : MagickPass;
}

QString defaultFont()
{
    const QString file = InstallPaths::dataFile(QStringLiteral("default.ttf"));
    return file.isEmpty() ? QStringLiteral("helvetica") : file;
}
} // namespace

FileImage::FileImage() : m_image(std::make_unique<Magick::Image>()) {}

FileImage::FileImage(uint32_t width, uint32_t height, double xResolution, double yResolution)
    : m_image(std::make_unique<Magick::Image>()), m_width(width), m_height(height)
{
    // The library's own fill of a new picture runs on one core and touches all its memory at once; the
    // pixels are made black later instead, row by row where they are first set (see setColors).
    m_image->size(Magick::Geometry(width, height));
    // Makes this object the sole owner of the library's image before the resolution is written
    // straight into its structure below.
    m_image->modifyImage();
    m_image->type(Magick::TrueColorType);
    m_image->resolutionUnits(Magick::PixelsPerInchResolution);
    m_image->image()->x_resolution = xResolution;
    m_image->image()->y_resolution = yResolution;
    m_image->font(defaultFont().toUtf8().toStdString());
    m_image->quality(0);
    if (width > 0 && height > 0) {
        MagickLib::_PixelPacket* pixels = m_image->getPixels(0, 0, width, height);
        if (!pixels)
            throw std::bad_alloc();
        // One flag per row, 0 until the row holds valid pixels. The flags and the view are stored
        // before m_fillPending is released, so a thread that sees it true also sees them.
        m_rowsSet.assign(height, 0);
        m_view.store(pixels, std::memory_order_relaxed);
        m_fillPending.store(true, std::memory_order_release);
    }
}

FileImage::FileImage(uint32_t width, uint32_t height) : FileImage(width, height, 72.0, 72.0) {}

FileImage::~FileImage() = default;

uint16_t FileImage::toQuantum(double channel)
{
    // NaN and negative channels would be undefined as unsigned; they become 0.
    if (!(channel > 0.0))
        return 0;
    // Full light and above give 65535; the fraction is cut off, so 0.5 (32767.5) gives 32767.
    return static_cast<uint16_t>(std::min(1.0, channel) * 65535);
}

// Fast path without the lock: the pointer is handed out only once it exists and no fill is
// pending. The acquire load pairs with the release in finishFill, which makes the black rows
// visible to this thread.
MagickLib::_PixelPacket* FileImage::view() const
{
    MagickLib::_PixelPacket* pixels = m_view.load(std::memory_order_acquire);
    return pixels && !m_fillPending.load(std::memory_order_acquire) ? pixels : makeView();
}

MagickLib::_PixelPacket* FileImage::makeView() const
{
    std::lock_guard<std::mutex> lock(m_viewMutex);
    // Looked up again under the lock, as another thread may have made the view meanwhile. On a new
    // picture the pointer is already there and only the fill is left to do.
    MagickLib::_PixelPacket* pixels = m_view.load(std::memory_order_relaxed);
    if (!pixels) {
        pixels = m_image->getPixels(0, 0, m_width, m_height);
        m_view.store(pixels, std::memory_order_release);
    }
    finishFill(pixels);
    return pixels;
}

// Call with m_viewMutex held. Blackens just the rows setColors never reached, so pixels already
// set survive.
void FileImage::finishFill(MagickLib::_PixelPacket* pixels) const
{
    if (!m_fillPending.load(std::memory_order_relaxed))
        return;
    MagickLib::_PixelPacket black{};
    black.opacity = OpaqueOpacity;
    // First touches of fresh memory cost most: bands of rows on their own threads share that out.
    ParallelBands::run(m_height, kRowsPerFillBand, [&](uint64_t first, uint64_t last) {
        for (uint64_t y = first; y < last; ++y)
            if (!m_rowsSet[y])
                std::fill(pixels + y * m_width, pixels + (y + 1) * m_width, black);
    });
    // The fill happens once per picture, so the flags are freed. The pending flag is cleared last:
    // once it is false, view() hands out the pixels without the lock.
    m_rowsSet.clear();
    m_rowsSet.shrink_to_fit();
    m_viewDirty.store(true, std::memory_order_relaxed);
    m_fillPending.store(false, std::memory_order_release);
}

// Needed before the library changes the image, since it may move the pixels and leave the pointer
// stale. The fill comes first so that the sync includes it. No other thread may still be using the
// view.
void FileImage::releaseView() const
{
    std::lock_guard<std::mutex> lock(m_viewMutex);
    finishFill(m_view.load(std::memory_order_relaxed));
    // A view that was only read has nothing to write back.
    if (m_view.load(std::memory_order_relaxed) && m_viewDirty.load(std::memory_order_relaxed))
        m_image->syncPixels();
    m_viewDirty.store(false, std::memory_order_relaxed);
    m_view.store(nullptr, std::memory_order_release);
}

// Outside the picture the colour is black, so callers may sample past the edges.
Color FileImage::getColor(uint32_t x, uint32_t y) const
{
    if (x >= m_width || y >= m_height)
        return Color();
    // The index is built in size_t: 70000 rows of 70000 pixels pass the 32-bit range.
    const MagickLib::_PixelPacket& p = view()[size_t(y) * m_width + x];
    return Color(toChannel(p.red), toChannel(p.green), toChannel(p.blue));
}

// Same result as getColor for each column, but the row is found once. Columns may repeat and come
// in any order.
void FileImage::getColors(uint32_t y, const uint32_t* columns, uint32_t count, Color* colors) const
{
    if (y >= m_height) {
        std::fill(colors, colors + count, Color());
        return;
    }
    const MagickLib::_PixelPacket* row = view() + size_t(y) * m_width;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t x = columns[k];
        if (x >= m_width) {
            colors[k] = Color();
            continue;
        }
        const MagickLib::_PixelPacket& p = row[x];
        colors[k] = Color(toChannel(p.red), toChannel(p.green), toChannel(p.blue));
    }
}

// Packs red, green and blue bytes without padding; rows must have room for count * m_width * 3
// bytes. Rows below the picture come out black.
void FileImage::getRows8(uint32_t first, uint32_t count, uint8_t* rows) const
{
    if (count == 0)
        return;
    const MagickLib::_PixelPacket* pixels = view();
    for (uint32_t r = 0; r < count; ++r) {
        uint8_t* out = rows + size_t(r) * m_width * 3;
        const uint32_t y = first + r;
        if (y >= m_height) {
            std::fill(out, out + size_t(m_width) * 3, uint8_t(0));
            continue;
        }
        const MagickLib::_PixelPacket* row = pixels + size_t(y) * m_width;
        for (uint32_t x = 0; x < m_width; ++x) {
            out[3 * x] = toByte(row[x].red);
            out[3 * x + 1] = toByte(row[x].green);
            out[3 * x + 2] = toByte(row[x].blue);
        }
    }
}

void FileImage::getStretchedRows8(uint32_t height, uint32_t first, uint32_t count, uint8_t* rows) const
{
    if (count == 0)
        return;
    // An equal height needs no averaging. A picture without rows also goes this way and comes out
    // black, which keeps m_height - 1 below from wrapping.
    if (height == m_height || m_height == 0) {
        getRows8(first, count, rows);
        return;
    }
    const MagickLib::_PixelPacket* pixels = view();
    // Output row y covers source rows y·s to (y + 1)·s; each source row counts with its overlap.
    const double s = double(m_height) / double(height);
    std::vector<double> sums(size_t(m_width) * 3);
    for (uint32_t r = 0; r < count; ++r) {
        uint8_t* out = rows + size_t(r) * m_width * 3;
        const uint32_t y = first + r;
        if (y >= height) {
            std::fill(out, out + size_t(m_width) * 3, uint8_t(0));
            continue;
        }
        // Stretching 300 rows to 400 gives s = 0.75: output row 1 covers 0.75 to 1.5, taking 1/3
        // of source row 0 and 2/3 of source row 1.
        const double lo = y * s;
        const double hi = (y + 1.0) * s;
        const uint32_t top = std::min(m_height - 1, uint32_t(lo));
        // ceil(hi) - 1 leaves out a row that only starts at hi; the cap at m_height - 1 catches
        // rounding past the last row.
        const uint32_t bottom = std::min(m_height - 1, uint32_t(std::max(lo, std::ceil(hi) - 1.0)));
        std::fill(sums.begin(), sums.end(), 0.0);
        for (uint32_t i = top; i <= bottom; ++i) {
            const double weight = (std::min(hi, i + 1.0) - std::max(lo, double(i))) / s;
            if (!(weight > 0))
                continue;
            const MagickLib::_PixelPacket* row = pixels + size_t(i) * m_width;
            double* sum = sums.data();
            for (uint32_t x = 0; x < m_width; ++x) {
                sum[3 * x] += weight * row[x].red;
                sum[3 * x + 1] += weight * row[x].green;
                sum[3 * x + 2] += weight * row[x].blue;
            }
        }
        // Rounded to a 16-bit channel first, as the stretched picture would hold it.
        for (size_t k = 0; k < size_t(m_width) * 3; ++k)
            out[k] = toByte(uint16_t(std::min(65535.0, sums[k] + 0.5)));
    }
}

// Threads may fill a new picture together if each row stays with one thread, as its flag is tested
// without a lock. Reading has to wait until they are done, because view() finishes the fill and
// frees the flags.
void FileImage::setColors(uint32_t y, const uint32_t* columns, uint32_t count, const Color* colors)
{
    if (y >= m_height || count == 0)
        return;
    MagickLib::_PixelPacket* row = nullptr;
    if (m_fillPending.load(std::memory_order_acquire)) {
        // A fresh row is made black where it is first set, on the thread that sets it.
        row = m_view.load(std::memory_order_relaxed) + size_t(y) * m_width;
        // Done once per row; a second pass would wipe the colours set by earlier calls.
        if (!m_rowsSet[y]) {
            MagickLib::_PixelPacket black{};
            black.opacity = OpaqueOpacity;
            std::fill(row, row + m_width, black);
            m_rowsSet[y] = 1;
        }
    } else {
        row = view() + size_t(y) * m_width;
    }
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t x = columns[k];
        if (x >= m_width)
            continue;
        MagickLib::_PixelPacket& p = row[x];
        p.red = toQuantum(colors[k].red);
        p.green = toQuantum(colors[k].green);
        p.blue = toQuantum(colors[k].blue);
        p.opacity = OpaqueOpacity;
    }
    if (!m_viewDirty.load(std::memory_order_relaxed))
        m_viewDirty.store(true, std::memory_order_relaxed);
}

// On a new picture the first call blackens all unset rows through view(); setColors avoids that by
// handling its own row.
void FileImage::setColor(uint32_t x, uint32_t y, const Color& color)
{
    if (x >= m_width || y >= m_height)
        return;
    MagickLib::_PixelPacket& p = view()[size_t(y) * m_width + x];
    p.red = toQuantum(color.red);
    p.green = toQuantum(color.green);
    p.blue = toQuantum(color.blue);
    p.opacity = OpaqueOpacity;
    // Checked first: writers on other rows then share the flag's cache line without bouncing it.
    if (!m_viewDirty.load(std::memory_order_relaxed))
        m_viewDirty.store(true, std::memory_order_relaxed);
}

// Colorizing at 100 percent replaces the old pixels entirely. The library does the work, so the
// view is given up first.
void FileImage::setColor(const Color& color)
{
    releaseView();
    m_image->colorize(100, toMagickColor(color));
}

void FileImage::setColor(const Window<unsigned int>& window, const Color& color)
{
    MagickLib::_PixelPacket pixel{};
    pixel.red = toQuantum(color.red);
    pixel.green = toQuantum(color.green);
    pixel.blue = toQuantum(color.blue);
    pixel.opacity = OpaqueOpacity;
    // Black on a new picture: its rows not set yet are black already and stay untouched.
    const bool black = pixel.red == 0 && pixel.green == 0 && pixel.blue == 0;
    const bool fresh = black && m_fillPending.load(std::memory_order_acquire);
    if (!fresh)
        releaseView();
    // Set before the window is checked, so the fill colour and stroke width stay on the image even
    // when no pixel is painted.
    m_image->fillColor(toMagickColor(color));
    m_image->strokeWidth(0.0);
    if (window.w == 0 || window.h == 0 || window.x >= m_width || window.y >= m_height)
        return;
    // The pixels a filled rectangle from the window's first to its last pixel covers, set through the
    // view: the library's drawing took longer than the rest of a large print's start.
    const uint32_t right = uint32_t(std::min<uint64_t>(uint64_t(window.x) + window.w, m_width));
    // Both ends are summed in 64 bits: x = 10 with w = 4294967295 would wrap to 9 in 32 bits, but
    // here is cut to the picture's edge.
    const uint32_t bottom = uint32_t(std::min<uint64_t>(uint64_t(window.y) + window.h, m_height));
    // Only rows already set can hold another colour; the rest turn black in finishFill or
    // setColors.
    if (fresh) {
        MagickLib::_PixelPacket* pixels = m_view.load(std::memory_order_relaxed);
        for (uint32_t y = window.y; y < bottom; ++y)
            if (m_rowsSet[y])
                std::fill(pixels + size_t(y) * m_width + window.x, pixels + size_t(y) * m_width + right, pixel);
        return;
    }
    MagickLib::_PixelPacket* pixels = view();
    for (uint32_t y = window.y; y < bottom; ++y)
        std::fill(pixels + size_t(y) * m_width + window.x, pixels + size_t(y) * m_width + right, pixel);
    // releaseView() cleared this flag above; left false, the next release would skip the sync.
    m_viewDirty.store(true, std::memory_order_relaxed);
}

// Opens a scope on the calling thread. Scopes must end on that same thread, in reverse order, as
// the destructor simply puts the previous one back.
FileImage::ReadCancel::ReadCancel(std::function<bool()> cancelled)
    : m_cancelled(std::move(cancelled)), m_previous(t_readCancel)
{
    static std::once_flag installed;
    // The handler is process-wide and stays installed, so it is set once; on threads without a
    // scope it just passes the call on.
    std::call_once(installed, [] { previousMonitor = MagickLib::SetMonitorHandler(stopWhenCancelled); });
    t_readCancel = this;
}

FileImage::ReadCancel::~ReadCancel()
{
    t_readCancel = m_previous;
}

bool FileImage::ReadCancel::stopRequested()
{
    // Walks from the inner scope outwards, so cancelling an outer one stops a nested read too. A
    // scope with an empty function never cancels.
    for (const ReadCancel* scope = t_readCancel; scope; scope = scope->m_previous)
        if (scope->m_cancelled && scope->m_cancelled())
            return true;
    return false;
}

// Reads the whole file into memory, checks its chunks and only then decodes it. A failure before
// decoding keeps the old picture; a failed or cancelled decode leaves an empty one of size 0 by 0.
bool FileImage::load(const QString& file)
{
    releaseView();
    QFile input(file);
    // A FIFO or a device would block the read, or never end it.
    if (!FileUtils::isReadableFile(file) || !input.open(QIODevice::ReadOnly)) {
        qCritical() << QString("Error opening read only image file \"%1\"").arg(file);
        return false;
    }
    const qint64 size = input.size();
    QByteArray buffer(size, '\0');
    // A short read counts as a failure, so a truncated buffer never reaches the decoder.
    if (input.read(buffer.data(), size) != size) {
        qCritical() << QString("Error reading into memory image file  \"%1\"").arg(file);
        return false;
    }
    // The library allocates what a PNG chunk claims before reading it.
    QBuffer chunks(&buffer);
    if (chunks.open(QIODevice::ReadOnly) && !PngChunks::withinLimits(chunks)) {
        qCritical() << QString("Image file \"%1\" has a chunk longer than the file or the limit").arg(file);
        return false;
    }
    try {
        m_image->read(Magick::Blob(buffer.constData(), size_t(buffer.size())));
        // A read stopped early holds no whole picture.
        if (ReadCancel::stopRequested()) {
            m_image = std::make_unique<Magick::Image>();
            m_width = m_height = 0;
            return false;
        }
        // The engine reads red, green and blue: CMYK, grey and palette pictures become RGB.
        if (m_image->colorSpace() != Magick::RGBColorspace)
            m_image->colorSpace(Magick::RGBColorspace);
        m_image->type(Magick::TrueColorType);
    } catch (const std::exception& e) {
        qCritical() << QString("Error reading image from BLOB");
        qCritical() << e.what();
        // The image may be half read or half converted, so it is replaced and the size reset to
        // match.
        m_image = std::make_unique<Magick::Image>();
        m_width = m_height = 0;
        return false;
    }
    m_width = m_image->columns();
    m_height = m_image->rows();
    return true;
}

bool FileImage::save(const QString& file)
{
    QString error;
    // Writing at the picture's own height means no stretching, and the empty function means no
    // cancel check.
    switch (write(file, m_height, {}, &error)) {
    case PngWriter::Result::WRITTEN:
        return true;
    case PngWriter::Result::CANCELLED:
        return false;
    case PngWriter::Result::FAILED:
        break;
    }
    // Told apart by the message's wording: an opening error is logged alone, others follow a line
    // naming the file. Rewording it in the writer would change the branch taken.
    if (error.startsWith("Error opening write only image file")) {
        qCritical() << error;
    } else {
        qCritical() << QString("Error writing image file \"%1\"").arg(file);
        qCritical() << error;
    }
    return false;
}

// The writer asks for bands of rows, which are stretched as they are requested, so no second
// picture is held. The width and resolution go out unchanged; error may be null.
PngWriter::Result FileImage::write(const QString& file, uint32_t height, const std::function<bool()>& cancelled,
                                   QString* error) const
{
    PngWriter writer(m_width, height, m_image->xResolution(), m_image->yResolution());
    writer.setCancelCheck(cancelled);
    const PngWriter::Result result = writer.write(file, [this, height](uint32_t first, uint32_t count, uint8_t* rows) {
        getStretchedRows8(height, first, count, rows);
    });
    if (error)
        *error = writer.errorString();
    return result;
}

// Centres the text in the given box, using the font, size and fill colour last set. A library
// error is logged and goes no further.
void FileImage::annotate(const QString& text, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    releaseView();
    try {
        m_image->annotate(text.toUtf8().toStdString(), Magick::Geometry(width, height, x, y), Magick::CenterGravity);
    } catch (const std::exception& e) {
        qCritical() << QString("Error annotating image");
        qCritical() << e.what();
    }
}

void FileImage::composite(const FileImage& other, uint32_t x, uint32_t y)
{
    releaseView();
    // picture() also syncs the other image's view, so pixels just set there are included. This
    // operator keeps the other picture where this one is opaque.
    m_image->composite(other.picture(), int(x), int(y), Magick::InCompositeOp);
}

void FileImage::scale(uint32_t width, uint32_t height)
{
    releaseView();
    Magick::Geometry geometry(width, height);
    // Takes width and height exactly as given; otherwise the library would fit the picture inside
    // them and keep its proportions.
    geometry.aspect(true);
    m_image->scale(geometry);
    m_width = m_image->columns();
    m_height = m_image->rows();
}

void FileImage::setFont(const QString& font)
{
    releaseView();
    m_image->font(font.toUtf8().toStdString());
}

void FileImage::setFontSize(uint32_t points)
{
    releaseView();
    m_image->fontPointsize(double(points));
}

void FileImage::setDepth(uint8_t bits)
{
    releaseView();
    m_image->depth(bits);
}

// Changes only the stored pixels per inch, which write() passes on; no pixel is resampled.
void FileImage::setResolution(double x, double y)
{
    releaseView();
    m_image->resolutionUnits(Magick::PixelsPerInchResolution);
    m_image->image()->x_resolution = x;
    m_image->image()->y_resolution = y;
}

// Syncs first, so the library sees the current pixels. Do not keep the reference across load(),
// which replaces the image when decoding fails.
const Magick::Image& FileImage::picture() const
{
    releaseView();
    return *m_image;
}
