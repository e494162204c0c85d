#pragma once

#include "Image.h"
#include "PngWriter.h"
#include "Window.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Magick {
class Image;
}
namespace MagickLib {
struct _PixelPacket;
}

// A picture held by GraphicsMagick (16-bit channels). Pixels are read and written through one
// view of the whole pixel cache, made on first use and kept until a library operation needs the
// picture itself; then the view is synced back and dropped.
class FileImage : public Image
{
public:
    FileImage();
    FileImage(uint32_t width, uint32_t height, double xResolution, double yResolution);
    FileImage(uint32_t width, uint32_t height);
    ~FileImage() override;

    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;

    uint32_t getWidth() const override { return m_width; }
    uint32_t getHeight() const override { return m_height; }

    // Safe from many threads at once while nobody writes the picture.
    Color getColor(uint32_t x, uint32_t y) const override;
    void getColors(uint32_t y, const uint32_t* columns, uint32_t count, Color* colors) const override;
    void setColor(uint32_t x, uint32_t y, const Color& color) override;
    // Sets some columns of row y at once, as setColor would one by one. On a new picture, rows set this
    // way from several threads at once (each row from one) need no other use of the picture meanwhile.
    void setColors(uint32_t y, const uint32_t* columns, uint32_t count, const Color* colors);
    void setColor(const Color& color);
    void setColor(const Window<unsigned int>& window, const Color& color);

    bool load(const QString& file);

    // While one lives on a thread, the library's reads on that thread that report their progress (JPEG
    // among them) stop early once `cancelled` answers true, and load() then fails: a job that was
    // cancelled does not wait for a whole picture.
    class ReadCancel
    {
    public:
        explicit ReadCancel(std::function<bool()> cancelled);
        ~ReadCancel();
        ReadCancel(const ReadCancel&) = delete;
        ReadCancel& operator=(const ReadCancel&) = delete;

        // Whether a ReadCancel of this thread asks to stop.
        static bool stopRequested();

    private:
        std::function<bool()> m_cancelled;
        const ReadCancel* m_previous;
    };
    bool save(const QString& file);
    // The print PNG of this picture stretched to `height` rows (its own height: as it is), written on
    // all cores; asks `cancelled` between bands. Nothing appears at the path unless it is WRITTEN.
    PngWriter::Result write(const QString& file, uint32_t height, const std::function<bool()>& cancelled,
                            QString* error) const;

    void annotate(const QString& text, uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    void composite(const FileImage& other, uint32_t x, uint32_t y);
    void scale(uint32_t width, uint32_t height);

    void setFont(const QString& font);
    void setFontSize(uint32_t points);
    void setDepth(uint8_t bits);
    void setResolution(double x, double y);

    // Rows as the print file holds them, red, green, blue bytes: each 16-bit channel divided by 257 and
    // truncated, as the library's own encoder does. Safe from many threads at once while nobody writes.
    void getRows8(uint32_t first, uint32_t count, uint8_t* rows) const;
    // The same rows of this picture stretched to `height` rows by area averaging, as scale(width, height)
    // would make them; the stretched picture itself is never held.
    void getStretchedRows8(uint32_t height, uint32_t first, uint32_t count, uint8_t* rows) const;

    // The library's picture with every pixel set so far; the reference path for checks.
    const Magick::Image& picture() const;

    // The channel conversions of every pixel access.
    static double toChannel(uint16_t quantum) { return quantum / 65535.0; }
    static uint16_t toQuantum(double channel);
    static uint8_t toByte(uint16_t quantum) { return uint8_t(quantum / 257u); }

private:
    // Rows a thread makes black at least, when a new picture's fill is finished at once.
    static constexpr uint64_t kRowsPerFillBand = 64;
    // Makes black the rows of a new picture not set yet; under the view's mutex.
    void finishFill(MagickLib::_PixelPacket* pixels) const;
    MagickLib::_PixelPacket* view() const;
    MagickLib::_PixelPacket* makeView() const;
    // Hands pixels set through the view back to the library and forgets the view.
    void releaseView() const;

    std::unique_ptr<Magick::Image> m_image;
    uint32_t m_width = 0;
    uint32_t m_height = 0;

    mutable std::atomic<MagickLib::_PixelPacket*> m_view{nullptr};
    mutable std::mutex m_viewMutex;
    mutable std::atomic<bool> m_viewDirty{false};
    // A new picture is black, but its memory is touched only where it is used: rows set through setColors
    // are made black there, the others all at once on any other use.
    mutable std::atomic<bool> m_fillPending{false};
    mutable std::vector<uint8_t> m_rowsSet;
};
