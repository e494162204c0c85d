#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Writes an 8-bit RGB PNG (its resolution in the physical-size chunk, nothing else) on several
// threads: bands of rows are made, filtered and deflated in parallel and joined, in order, into one
// zlib stream. The file appears at its path only once it is whole; a cancelled or failed write
// leaves whatever was there before.
class PngWriter
{
public:
    // Fills `count` rows from `first` on as red, green, blue bytes, width × 3 per row, one row after
    // another. Called from several threads at once for different rows; may throw.
    using RowSource = std::function<void(uint32_t first, uint32_t count, uint8_t* rows)>;

    enum class Result
    {
        WRITTEN,
        CANCELLED,
        FAILED
    };

    // Resolutions in pixels per inch.
    PngWriter(uint32_t width, uint32_t height, double xResolution, double yResolution);

    // The cores the process may use unless set.
    void setThreadCount(int count) { m_threads = count > 0 ? count : 1; }
    // Asked between bands; once it answers true the write stops and the file is not made.
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // Rows per band; 0 (the default) takes rowsPerBand(width).
    void setBandRows(uint32_t rows) { m_bandRows = rows; }

    Result write(const QString& file, const RowSource& rows);
    // What went wrong in the last write that FAILED.
    const QString& errorString() const { return m_error; }

    // Rows per band for a row of this many pixels: a few megabytes of pixels.
    static uint32_t rowsPerBand(uint32_t width);

private:
    uint32_t m_width;
    uint32_t m_height;
    double m_xResolution;
    double m_yResolution;
    int m_threads;
    uint32_t m_bandRows = 0;
    std::function<bool()> m_cancelled;
    QString m_error;
};
