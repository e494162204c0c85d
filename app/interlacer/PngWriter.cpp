#include "PngWriter.h"

#include "ProcessorCount.h"

#include <QRunnable>
#include <QSaveFile>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {
// Raw pixel bytes per band: large enough that restarting the compressor costs almost nothing, small
// enough that a band is made in milliseconds (a cancel waits for no more than that).
constexpr size_t kBandBytes = size_t(2) << 20;
// The fastest level: the file stays as large as the library encoder's at the same level.
constexpr int kLevel = 1;

void putBig32(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}

// libpng's adaptive choice: the filter whose bytes, read as signed, have the smallest absolute sum.
// Each filter and each sum is a plain loop of its own, which the compiler turns into vector code.
uint32_t signedSum(const uint8_t* bytes, size_t count)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += uint32_t(std::abs(int(int8_t(bytes[i]))));
    return sum;
}

// Filters one row of 3-byte pixels into out (filter byte first); prev is the row above (zeros for the first).
void filterRow(const uint8_t* row, const uint8_t* prev, size_t stride, uint8_t* out, std::vector<uint8_t>& scratch)
{
    scratch.resize(stride * 4);
    uint8_t* sub = scratch.data();
    uint8_t* up = sub + stride;
    uint8_t* avg = up + stride;
    uint8_t* pth = avg + stride;
    const size_t head = std::min<size_t>(3, stride);
    for (size_t i = 0; i < head; ++i) {
        sub[i] = row[i];
        avg[i] = uint8_t(row[i] - (prev[i] >> 1));
        pth[i] = uint8_t(row[i] - prev[i]);
    }
    for (size_t i = 0; i < stride; ++i)
        up[i] = uint8_t(row[i] - prev[i]);
    for (size_t i = head; i < stride; ++i)
        sub[i] = uint8_t(row[i] - row[i - 3]);
    for (size_t i = head; i < stride; ++i)
        avg[i] = uint8_t(row[i] - ((row[i - 3] + prev[i]) >> 1));
    for (size_t i = head; i < stride; ++i) {
        const int16_t a = row[i - 3];
        const int16_t b = prev[i];
        const int16_t c = prev[i - 3];
        const int16_t pa = int16_t(std::abs(b - c));
        const int16_t pb = int16_t(std::abs(a - c));
        const int16_t pc = int16_t(std::abs(a + b - 2 * c));
        const int16_t predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        pth[i] = uint8_t(row[i] - predicted);
    }
    const uint32_t sums[5] = {signedSum(row, stride), signedSum(sub, stride), signedSum(up, stride),
                              signedSum(avg, stride), signedSum(pth, stride)};
    int best = 0;
    for (int f = 1; f < 5; ++f)
        if (sums[f] < sums[best])
            best = f;
    out[0] = uint8_t(best);
    const uint8_t* chosen = best == 0 ? row : scratch.data() + stride * size_t(best - 1);
    std::memcpy(out + 1, chosen, stride);
}

// One band as a raw deflate stream that ends as flush says.
std::vector<uint8_t> deflateBand(const std::vector<uint8_t>& filtered, int strategy, int flush)
{
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        throw std::runtime_error("the compressor could not start");
    std::vector<uint8_t> out(deflateBound(&z, uLong(filtered.size())) + 64);
    z.next_in = const_cast<Bytef*>(filtered.data());
    z.avail_in = uInt(filtered.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, flush);
    const bool complete = flush == Z_FINISH ? status == Z_STREAM_END : (status == Z_OK && z.avail_in == 0);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    if (!complete)
        throw std::runtime_error("the compressor did not finish a band");
    return out;
}

struct Band
{
    bool done = false;
    std::vector<uint8_t> deflated;
    uint32_t adler = 1;
    size_t filteredLength = 0;
    std::exception_ptr error;
};

// Shared by the writer and its band tasks.
struct Work
{
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<bool> stop{false};
};

class Chunks
{
public:
    explicit Chunks(QSaveFile& file) : m_file(file) {}

    bool put(const char type[4], const uint8_t* data, size_t length)
    {
        uint8_t head[8];
        putBig32(head, uint32_t(length));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0L, head + 4, 4);
        if (length > 0)
            crc = crc32_z(crc, data, length);
        uint8_t tail[4];
        putBig32(tail, uint32_t(crc));
        return raw(head, 8) && (length == 0 || raw(data, length)) && raw(tail, 4);
    }
    bool raw(const uint8_t* data, size_t length)
    {
        return m_file.write(reinterpret_cast<const char*>(data), qint64(length)) == qint64(length);
    }

private:
    QSaveFile& m_file;
};
} // namespace

PngWriter::PngWriter(uint32_t width, uint32_t height, double xResolution, double yResolution)
    : m_width(width), m_height(height), m_xResolution(xResolution), m_yResolution(yResolution),
      m_threads(ProcessorCount::usable())
{
}

uint32_t PngWriter::rowsPerBand(uint32_t width)
{
    const size_t stride = std::max<size_t>(1, size_t(width) * 3);
    return uint32_t(std::max<size_t>(8, kBandBytes / stride));
}

PngWriter::Result PngWriter::write(const QString& file, const RowSource& rows)
{
    m_error.clear();
    if (m_width == 0 || m_height == 0) {
        m_error = QStringLiteral("A PNG needs at least one pixel");
        return Result::FAILED;
    }
    QSaveFile output(file);
    // Unbuffered: Qt reports a buffer that reached the disk only in part as flushed, so a full disk would pass.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("Error opening write only image file \"%1\"").arg(file);
        return Result::FAILED;
    }
    Chunks chunks(output);
    auto failWrite = [&] {
        m_error = QStringLiteral("Error writing image file \"%1\": %2").arg(file, output.errorString());
        output.cancelWriting();
        return Result::FAILED;
    };

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[13];
    putBig32(header, m_width);
    putBig32(header + 4, m_height);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filters
    header[12] = 0; // not interlaced
    // Pixels per metre, as the library encoder stores them.
    uint8_t physical[9];
    putBig32(physical, uint32_t((100.0 * m_xResolution + 0.5) / 2.54));
    putBig32(physical + 4, uint32_t((100.0 * m_yResolution + 0.5) / 2.54));
    physical[8] = 1;
    if (!chunks.raw(signature, 8) || !chunks.put("IHDR", header, 13) || !chunks.put("pHYs", physical, 9))
        return failWrite();

    const size_t stride = size_t(m_width) * 3;
    const uint32_t bandRows = m_bandRows > 0 ? m_bandRows : rowsPerBand(m_width);
    const uint32_t bandCount = (m_height + bandRows - 1) / bandRows;
    std::vector<Band> bands(bandCount);
    Work work;

    auto makeBand = [&, stride, bandRows, bandCount](uint32_t k) {
        Band result;
        try {
            if (work.stop.load())
                throw std::runtime_error("stopped");
            const uint32_t first = k * bandRows;
            const uint32_t count = std::min(bandRows, m_height - first);
            const uint32_t above = first > 0 ? 1 : 0;
            std::vector<uint8_t> pixels(stride * (count + above));
            rows(first - above, count + above, pixels.data());
            std::vector<uint8_t> filtered((stride + 1) * count);
            std::vector<uint8_t> zeros(above ? 0 : stride, 0);
            std::vector<uint8_t> scratch;
            for (uint32_t r = 0; r < count; ++r) {
                const uint8_t* row = pixels.data() + stride * (r + above);
                const uint8_t* prev = (r + above) > 0 ? row - stride : zeros.data();
                filterRow(row, prev, stride, filtered.data() + (stride + 1) * r, scratch);
            }
            result.filteredLength = filtered.size();
            result.adler = uint32_t(adler32_z(1L, filtered.data(), filtered.size()));

            // Every band but the last ends on a byte boundary, so the next band's stream follows it.
            const int flush = k + 1 == bandCount ? Z_FINISH : Z_SYNC_FLUSH;
            result.deflated = deflateBand(filtered, Z_DEFAULT_STRATEGY, flush);
            // Fine interlaced detail defeats the fast matcher: where it saves little, codes for the bytes
            // alone may be smaller.
            if (result.deflated.size() * 4 > filtered.size()) {
                std::vector<uint8_t> huffman = deflateBand(filtered, Z_HUFFMAN_ONLY, flush);
                if (huffman.size() < result.deflated.size())
                    result.deflated.swap(huffman);
            }
        } catch (...) {
            result.error = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(work.mutex);
        result.done = true;
        bands[k] = std::move(result);
        work.ready.notify_all();
    };

    QThreadPool pool;
    pool.setMaxThreadCount(m_threads);
    const uint32_t inFlight = uint32_t(std::max(2, m_threads * 2));
    uint32_t submitted = 0;
    auto submit = [&](uint32_t upTo) {
        for (; submitted < std::min(upTo, bandCount); ++submitted) {
            const uint32_t k = submitted;
            pool.start(QRunnable::create([&makeBand, k] { makeBand(k); }));
        }
    };
    auto stopAll = [&] {
        work.stop.store(true);
        pool.waitForDone();
        output.cancelWriting();
    };

    submit(inFlight);
    uint32_t adler = 1;
    for (uint32_t k = 0; k < bandCount; ++k) {
        Band band;
        {
            std::unique_lock<std::mutex> lock(work.mutex);
            work.ready.wait(lock, [&] { return bands[k].done; });
            band = std::move(bands[k]);
        }
        if (band.error) {
            stopAll();
            try {
                std::rethrow_exception(band.error);
            } catch (const std::exception& e) {
                m_error = QString::fromLocal8Bit(e.what());
            } catch (...) {
                m_error = QStringLiteral("Unknown error while encoding the image");
            }
            return Result::FAILED;
        }
        if (m_cancelled && m_cancelled()) {
            stopAll();
            return Result::CANCELLED;
        }
        submit(k + 1 + inFlight);
        adler = uint32_t(adler32_combine(adler, band.adler, z_off_t(band.filteredLength)));
        // The zlib header (32K window, fastest level) opens the first chunk, the checksum closes the last.
        std::vector<uint8_t>& data = band.deflated;
        if (k == 0)
            data.insert(data.begin(), {0x78, 0x01});
        if (k + 1 == bandCount) {
            uint8_t check[4];
            putBig32(check, adler);
            data.insert(data.end(), check, check + 4);
        }
        if (!chunks.put("IDAT", data.data(), data.size())) {
            const Result failed = failWrite();
            stopAll();
            return failed;
        }
    }
    if (!chunks.put("IEND", nullptr, 0) || !output.commit())
        return failWrite();
    return Result::WRITTEN;
}
