#include "TileRenderer.h"

#include "PathTracer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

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
                       const std::function<void(int, int)>& progress)
{
    if (pass.width <= 0 || pass.height <= 0 || !pass.scene || !pass.sums)
        return true;
    const int columns = (pass.width + TILE_SIZE - 1) / TILE_SIZE;
    const int rows = (pass.height + TILE_SIZE - 1) / TILE_SIZE;
    const int tiles = columns * rows;
    const PathTracer tracer(*pass.scene);
    const RenderCamera::Frame& frame = pass.frame;
    const glm::vec3 background = pass.scene->backgroundColor;

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};

    auto work = [&]() {
        for (;;) {
            const int tile = next.fetch_add(1);
            if (tile >= tiles || stopped.load(std::memory_order_relaxed))
                return;
            const int x0 = (tile % columns) * TILE_SIZE;
            const int y0 = (tile / columns) * TILE_SIZE;
            const int x1 = std::min(x0 + TILE_SIZE, pass.width);
            const int y1 = std::min(y0 + TILE_SIZE, pass.height);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (interrupted()) {
                        stopped.store(true);
                        return;
                    }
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
                }
            }
            const int finished = done.fetch_add(1) + 1;
            if (progress)
                progress(finished, tiles);
        }
    };

    const int count = std::clamp(threads, 1, tiles);
    if (count == 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(count - 1);
        for (int i = 1; i < count; ++i)
            pool.emplace_back(work);
        work();
        for (auto& thread : pool)
            thread.join();
    }
    return !stopped.load();
}

QImage TileRenderer::toImage(const std::vector<float>& sums, int width, int height, unsigned int samples)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const float scale = 255.0f / float(std::max(1u, samples));
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float* in = sums.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const int r = int(std::clamp(in[3 * x] * scale + 0.5f, 0.0f, 255.0f));
            const int g = int(std::clamp(in[3 * x + 1] * scale + 0.5f, 0.0f, 255.0f));
            const int b = int(std::clamp(in[3 * x + 2] * scale + 0.5f, 0.0f, 255.0f));
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}
