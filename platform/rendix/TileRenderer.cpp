#include "TileRenderer.h"

#include "PathTracer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {
// Runs work() on count threads, the caller's among them; returns when every one is done.
template <typename Work> void onThreads(int count, const Work& work)
{
    std::vector<std::thread> pool;
    pool.reserve(size_t(std::max(0, count - 1)));
    for (int i = 1; i < count; ++i)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
}

// Runs pixel(x, y), which returns the samples it traced, over the image in tiles on the given threads, and
// tileDone(samples) after each tile; pixels for which idle(x, y) holds are passed over. False once interrupted()
// said so (polled before every pixel that has work).
template <typename Pixel, typename TileDone, typename Idle>
bool forEachTile(int width, int height, int threads, const std::function<bool()>& interrupted, const Pixel& pixel,
                 const TileDone& tileDone, const Idle& idle)
{
    const int tileWidth = TileRenderer::TILE_WIDTH;
    const int tileHeight = TileRenderer::TILE_HEIGHT;
    const int columns = (width + tileWidth - 1) / tileWidth;
    const int rows = (height + tileHeight - 1) / tileHeight;
    const int tiles = columns * rows;
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};

    auto work = [&]() {
        for (;;) {
            const int tile = next.fetch_add(1);
            if (tile >= tiles || stopped.load(std::memory_order_relaxed))
                return;
            const int x0 = (tile % columns) * tileWidth;
            const int y0 = (tile / columns) * tileHeight;
            const int x1 = std::min(x0 + tileWidth, width);
            const int y1 = std::min(y0 + tileHeight, height);
            qint64 traced = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (idle(x, y))
                        continue;
                    if (interrupted()) {
                        stopped.store(true);
                        return;
                    }
                    traced += pixel(x, y);
                }
            }
            tileDone(traced);
        }
    };

    onThreads(std::clamp(threads, 1, tiles), work);
    return !stopped.load();
}
// Rows a band of the passes over whole rows holds: many more bands than threads, handed out one at a time, so that
// a thread the system holds back delays its band only, not a share of the image fixed in advance.
constexpr int BAND_ROWS = 16;
int bandCount(int height)
{
    return std::max(1, (height + BAND_ROWS - 1) / BAND_ROWS);
}
// Runs work(band, firstRow, endRow) on every band of the image's rows, on up to the given number of threads.
template <typename Work> void inBands(int height, int threads, const Work& work)
{
    if (height <= 0)
        return;
    const int bands = bandCount(height);
    std::atomic<int> next{0};
    const auto run = [&]() {
        for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1))
            work(band, band * BAND_ROWS, std::min(height, (band + 1) * BAND_ROWS));
    };
    onThreads(std::clamp(threads, 1, bands), run);
}
inline std::uint32_t reverseBits(std::uint32_t x)
{
    x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
    x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
    x = ((x >> 4) & 0x0f0f0f0fu) | ((x & 0x0f0f0f0fu) << 4);
    x = ((x >> 8) & 0x00ff00ffu) | ((x & 0x00ff00ffu) << 8);
    return (x >> 16) | (x << 16);
}

// The direction numbers of the second coordinate of the two-dimensional Sobol sequence, their bits reversed: the
// XOR of those of an index's set bits is that coordinate with its bits reversed (the first coordinate is the index
// with its bits reversed).
struct SobolDirections
{
    static constexpr std::uint32_t TABLE = 256;
    std::uint32_t reversed[32];
    // The coordinate of the first indices, which is all a pixel's samples need unless the set count is large.
    std::uint32_t table[TABLE];
    SobolDirections()
    {
        std::uint32_t v = 1u << 31;
        for (int k = 0; k < 32; ++k, v ^= v >> 1)
            reversed[k] = reverseBits(v);
        for (std::uint32_t index = 0; index < TABLE; ++index)
            table[index] = compute(index);
    }
    std::uint32_t compute(std::uint32_t index) const
    {
        std::uint32_t result = 0;
        for (int bit = 0; index; ++bit, index >>= 1) {
            if (index & 1u)
                result ^= reversed[bit];
        }
        return result;
    }
};
const SobolDirections SOBOL;

inline std::uint32_t reversedSobolSecond(std::uint32_t index)
{
    return index < SobolDirections::TABLE ? SOBOL.table[index] : SOBOL.compute(index);
}

// A nested uniform scramble of the binary digits of a coordinate, given with its bits reversed (the first digit
// lowest): each digit is flipped by a hash of the digits before it, so that the scrambled points keep every
// stratification of the sequence. The result has its bits in the usual order.
inline std::uint32_t scrambleReversed(std::uint32_t x, std::uint32_t seed)
{
    x ^= x * 0x3d20adeau;
    x += seed;
    x *= (seed >> 16) | 1u;
    x ^= x * 0x05526c56u;
    x ^= x * 0x53a22864u;
    return reverseBits(x);
}

std::uint32_t hash(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The scrambles of one pixel's samples.
struct PixelSeeds
{
    std::uint32_t u;
    std::uint32_t v;
    PixelSeeds(int x, int y)
    {
        const std::uint32_t pixel = hash(std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u);
        u = hash(pixel ^ 0x68bc21ebu);
        v = hash(pixel ^ 0x02e5be93u);
    }
    void offset(unsigned int s, double& x, double& y) const
    {
        constexpr double scale = 1.0 / 4294967296.0;
        x = scrambleReversed(s, u) * scale;
        y = scrambleReversed(reversedSobolSecond(s), v) * scale;
    }
};
} // namespace

void TileRenderer::adaptiveSampleOffset(int x, int y, unsigned int s, double& u, double& v)
{
    PixelSeeds(x, y).offset(s, u, v);
}

void TileRenderer::sampleOffset(int x, int y, unsigned int s, double& u, double& v)
{
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    const double shiftU = (h & 0xffffu) / 65536.0;
    const double shiftV = (h >> 16) / 65536.0;
    // The plastic-number sequence fills the unit square evenly for any sample count.
    const double a = s * 0.7548776662466927 + shiftU;
    const double b = s * 0.5698402909980532 + shiftV;
    u = a - std::floor(a);
    v = b - std::floor(b);
}

bool TileRenderer::run(const Pass& pass, int threads, const std::function<bool()>& interrupted,
                       const Progress& progress)
{
    if (pass.width <= 0 || pass.height <= 0 || !pass.scene || !pass.sums)
        return true;
    const PathTracer tracer(*pass.scene);
    const RenderCamera::Frame& frame = pass.frame;
    const glm::vec3 background = pass.scene->backgroundColor;
    const qint64 total = qint64(pass.width) * pass.height * pass.samples;
    std::atomic<qint64> done{0};

    const auto pixel = [&](int x, int y) {
        glm::vec3 sum(0.0f);
        if (frame.valid) {
            for (unsigned int s = 0; s < pass.samples; ++s) {
                double u, v;
                sampleOffset(x, y, pass.firstSample + s, u, v);
                const glm::dvec3 direction = frame.corner + (x + u) * frame.du + (y + v) * frame.dv;
                sum += tracer.trace(frame.eye, direction);
            }
        } else {
            sum = background * float(pass.samples);
        }
        float* out = pass.sums + (std::size_t(y) * pass.width + x) * 3;
        out[0] += sum.r;
        out[1] += sum.g;
        out[2] += sum.b;
        return qint64(pass.samples);
    };
    const auto tileDone = [&](qint64 traced) {
        const qint64 finished = done.fetch_add(traced) + traced;
        if (progress)
            progress(finished, total);
    };
    return forEachTile(pass.width, pass.height, threads, interrupted, pixel, tileDone, [](int, int) { return false; });
}

bool TileRenderer::runAdaptive(const Adaptive& pass, Accumulation& accumulation, int threads,
                               const std::function<bool()>& interrupted, const Progress& progress)
{
    const std::size_t pixels = std::size_t(std::max(0, pass.width)) * std::size_t(std::max(0, pass.height));
    // Their memory is kept when the size allows. The first round writes every pixel's error before the choice
    // reads it, and a pixel's priority is written whenever it is given samples.
    const auto resize = [](auto& buffer, std::size_t size) {
        buffer.clear();
        buffer.resize(size);
    };
    resize(accumulation.sums, pixels * 3);
    resize(accumulation.counts, pixels);
    if (pixels == 0)
        return true;

    const bool empty = !pass.scene || !pass.frame.valid;
    const std::uint32_t samples = std::max(1u, pass.samples);
    const qint64 budget = qint64(samples) * qint64(pixels);
    const std::uint32_t cap = samples * std::max(1u, pass.maxFactor);
    // Enough samples everywhere for a first estimate of each pixel's error, most of the budget kept back; a power
    // of two, so that the first samples and each doubling after them are whole strata of the sequence.
    std::uint32_t first = 2;
    while (first * 2 <= (samples + 3) / 4)
        first *= 2;
    first = std::min(samples, first);
    Buffer<std::uint32_t>& wanted = accumulation.wanted;
    Buffer<std::uint8_t>& priority = accumulation.priority;
    Buffer<float>& error = accumulation.error;
    if (!empty) {
        resize(wanted, pixels);
        resize(priority, pixels);
        resize(error, pixels);
    }
    qint64 planned = qint64(first) * qint64(pixels);
    // Written on the threads that render, so that new pages are touched on all cores, not zeroed on one.
    inBands(pass.height, threads, [&](int, int y0, int y1) {
        const std::size_t begin = std::size_t(y0) * std::size_t(pass.width);
        const std::size_t end = std::size_t(y1) * std::size_t(pass.width);
        std::fill(accumulation.sums.begin() + 3 * begin, accumulation.sums.begin() + 3 * end, 0.0f);
        std::fill(accumulation.counts.begin() + begin, accumulation.counts.begin() + end, 0u);
        if (empty)
            return;
        std::fill(wanted.begin() + begin, wanted.begin() + end, first);
    });
    if (empty)
        return true;

    const PathTracer tracer(*pass.scene);
    const RenderCamera::Frame& frame = pass.frame;
    float* sums = accumulation.sums.data();
    std::uint32_t* counts = accumulation.counts.data();
    std::atomic<qint64> done{0};

    // The error of a pixel's mean, estimated from how far the mean of its latest samples lies from the mean of those
    // before them (both are whole strata of the sequence, so this follows the sequence's real error rather than the
    // variance of single samples): for halves of n1 and n2 samples the squared error of the mean of all is about
    // d^2 n1 n2 / (n1 + n2)^2, a quarter of d^2 for equal halves. Only a pixel's own samples change it, so it is
    // taken as soon as they are traced.
    const auto estimate = [&](std::size_t i, const glm::vec3& latest, std::uint32_t later) {
        const std::uint32_t n = counts[i];
        if (n < 2 || later == 0 || later >= n)
            return 0.0f;
        const float n2 = float(later);
        const float n1 = float(n - later);
        float e = 0.0f;
        for (int c = 0; c < 3; ++c) {
            const float d = (sums[3 * i + c] - latest[c]) / n1 - latest[c] / n2;
            e += d * d;
        }
        return e / 3.0f * (n1 * n2 / (float(n) * float(n)));
    };

    const auto pixel = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * pass.width + x;
        const std::uint32_t extra = wanted[i];
        if (extra == 0)
            return qint64(0);
        const std::uint32_t from = counts[i];
        // The first round's second half, or what this round adds.
        const std::uint32_t split = from == 0 ? extra / 2 : from;
        glm::vec3 sum(0.0f);
        glm::vec3 latestSum(0.0f);
        const PixelSeeds seeds(x, y);
        for (std::uint32_t s = from; s < from + extra; ++s) {
            double u, v;
            seeds.offset(s, u, v);
            const glm::dvec3 direction = frame.corner + (x + u) * frame.du + (y + v) * frame.dv;
            const glm::vec3 c = tracer.trace(frame.eye, direction);
            sum += c;
            if (s >= split)
                latestSum += c;
        }
        sums[3 * i] += sum.r;
        sums[3 * i + 1] += sum.g;
        sums[3 * i + 2] += sum.b;
        counts[i] = from + extra;
        error[i] = estimate(i, latestSum, from + extra - split);
        return qint64(extra);
    };
    const auto tileDone = [&](qint64 traced) {
        const qint64 finished = done.fetch_add(traced) + traced;
        if (progress)
            progress(std::min(finished, budget), budget);
    };

    // Priorities are the squared error over the threshold's square on a log scale, 8 steps a doubling.
    constexpr int LEVELS = 256;
    const double limit = pass.threshold * pass.threshold;
    const int width = pass.width;
    const int height = pass.height;
    // The choice of pixels runs on bands of rows; what a band decides depends on its rows alone, and the budget
    // is shared out in the image's order whatever thread takes a band, so the threads change nothing.
    const int bands = bandCount(height);
    std::vector<std::vector<qint64>> demand(bands, std::vector<qint64>(LEVELS, 0));
    std::vector<qint64> roomAt(bands, 0);

    // Doubling from the first count reaches the cap in this many rounds; later rounds would only pick up the few
    // pixels whose neighbours' estimates moved, each at the cost of a pass over the image.
    int rounds = 1;
    for (std::uint32_t n = first; n < cap; n *= 2)
        ++rounds;
    for (int round = 0;; ++round) {
        const auto idle = [&](int x, int y) { return wanted[std::size_t(y) * width + x] == 0; };
        if (!forEachTile(width, height, threads, interrupted, pixel, tileDone, idle))
            return false;
        qint64 left = budget - planned;
        if (round + 1 >= rounds || left <= 0)
            return true;

        // Averaged with the four neighbours' estimates, so that one lucky agreement does not hide an uncertain spot.
        inBands(height, threads, [&](int band, int y0, int y1) {
            std::vector<qint64>& wants = demand[band];
            std::fill(wants.begin(), wants.end(), 0);
            for (int y = y0; y < y1; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t i = std::size_t(y) * width + x;
                    wanted[i] = 0;
                    const std::uint32_t n = counts[i];
                    if (n < 2 || n >= cap)
                        continue;
                    float e = 2.0f * error[i];
                    float weight = 2.0f;
                    if (x > 0) {
                        e += error[i - 1];
                        weight += 1.0f;
                    }
                    if (x + 1 < width) {
                        e += error[i + 1];
                        weight += 1.0f;
                    }
                    if (y > 0) {
                        e += error[i - width];
                        weight += 1.0f;
                    }
                    if (y + 1 < height) {
                        e += error[i + width];
                        weight += 1.0f;
                    }
                    const double squared = e / weight;
                    if (!(squared > limit))
                        continue;
                    const int level = int(std::clamp(std::log2(squared / limit) * 8.0, 0.0, LEVELS - 1.0));
                    // Doubling keeps the rounds few whatever the budget.
                    const std::uint32_t more = std::min(n, cap - n);
                    priority[i] = std::uint8_t(level);
                    wanted[i] = more;
                    wants[level] += more;
                }
            }
        });

        // The most uncertain pixels first; of the level the budget cuts through, those first in the image.
        int cut = -1;
        for (int level = LEVELS - 1; level >= 0; --level) {
            qint64 wants = 0;
            for (const std::vector<qint64>& band : demand)
                wants += band[level];
            if (wants <= left) {
                left -= wants;
            } else {
                cut = level;
                break;
            }
        }
        qint64 total = 0;
        if (cut < 0) {
            // Every pixel that asked gets what it asked for.
            for (const std::vector<qint64>& band : demand) {
                for (qint64 wants : band)
                    total += wants;
            }
        } else {
            // What is left of the level at the cut once the bands above a band took theirs.
            qint64 room = left;
            for (int band = 0; band < bands; ++band) {
                roomAt[band] = room;
                room -= demand[band][cut];
            }
            std::vector<qint64> added(bands, 0);
            inBands(height, threads, [&](int band, int y0, int y1) {
                qint64 room = roomAt[band];
                qint64 sum = 0;
                for (std::size_t i = std::size_t(y0) * width; i < std::size_t(y1) * width; ++i) {
                    if (wanted[i] == 0)
                        continue;
                    if (priority[i] < cut) {
                        wanted[i] = 0;
                    } else if (priority[i] == cut) {
                        const std::uint32_t given = std::uint32_t(std::clamp<qint64>(room, 0, qint64(wanted[i])));
                        room -= wanted[i];
                        wanted[i] = given;
                    }
                    sum += wanted[i];
                }
                added[band] = sum;
            });
            for (qint64 sum : added)
                total += sum;
        }
        if (total == 0)
            return true;
        planned += total;
    }
}

void TileRenderer::clear(float* sums, int width, int height, int threads)
{
    if (width <= 0)
        return;
    inBands(height, threads, [&](int, int y0, int y1) {
        std::fill(sums + std::size_t(y0) * width * 3, sums + std::size_t(y1) * width * 3, 0.0f);
    });
}

QImage TileRenderer::toImage(const float* sums, int width, int height, unsigned int samples, int threads)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const float scale = 255.0f / float(std::max(1u, samples));
    // Detached here, once: the bands write through the pointer only.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    inBands(height, threads, [&](int, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
            const float* in = sums + std::size_t(y) * width * 3;
            for (int x = 0; x < width; ++x) {
                const int r = int(std::clamp(in[3 * x] * scale + 0.5f, 0.0f, 255.0f));
                const int g = int(std::clamp(in[3 * x + 1] * scale + 0.5f, 0.0f, 255.0f));
                const int b = int(std::clamp(in[3 * x + 2] * scale + 0.5f, 0.0f, 255.0f));
                line[x] = qRgb(r, g, b);
            }
        }
    });
    return image;
}

QImage TileRenderer::toImage(const std::vector<float>& sums, int width, int height, unsigned int samples, int threads)
{
    return toImage(sums.data(), width, height, samples, threads);
}

QImage TileRenderer::toImage(const Accumulation& accumulation, int width, int height, int threads)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Detached here, once: the bands write through the pointer only.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    inBands(height, threads, [&](int, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
            const std::size_t row = std::size_t(y) * width;
            const float* in = accumulation.sums.data() + row * 3;
            const std::uint32_t* counts = accumulation.counts.data() + row;
            for (int x = 0; x < width; ++x) {
                const float scale = 255.0f / float(std::max(1u, counts[x]));
                const int r = int(std::clamp(in[3 * x] * scale + 0.5f, 0.0f, 255.0f));
                const int g = int(std::clamp(in[3 * x + 1] * scale + 0.5f, 0.0f, 255.0f));
                const int b = int(std::clamp(in[3 * x + 2] * scale + 0.5f, 0.0f, 255.0f));
                line[x] = qRgb(r, g, b);
            }
        }
    });
    return image;
}
