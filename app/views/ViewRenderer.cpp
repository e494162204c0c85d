#include "ViewRenderer.h"

#include "ParallelBands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr float kNone = -std::numeric_limits<float>::infinity();
// Neighbours whose disparities differ by less than this lie on one surface: the span between them is filled.
constexpr float kSurface = 1.0f;
// Two sources whose points at a pixel differ by more than this see different surfaces: the nearer wins.
constexpr float kSameDepth = 1.0f;
constexpr int kRowsPerPoll = 32;

struct RowBuffers
{
    std::vector<float> depth;
    std::vector<cv::Vec3f> colour;
};

// The view's row from one source: the disparity the view sees at each pixel (forward warp with a depth test),
// then the colour sampled back from the source row at that disparity.
void warpRow(const ViewRenderer::Source& source, int y, double position, RowBuffers& out)
{
    const int width = source.picture.cols;
    const float shift = float(position - source.position);
    const float* d = source.disparity.ptr<float>(y);
    const cv::Vec3b* c = source.picture.ptr<cv::Vec3b>(y);
    std::fill(out.depth.begin(), out.depth.end(), kNone);
    auto put = [&](int u, float value) {
        if (u >= 0 && u < width && value > out.depth[size_t(u)])
            out.depth[size_t(u)] = value;
    };
    // Each source pixel covers [x - 0.5, x + 0.5); its edges move with the disparity there, shared with a
    // neighbour on the same surface, its own at a surface's end. The view's pixels whose centres fall inside
    // take its disparity, the nearest source pixel winning.
    for (int x = 0; x < width; ++x) {
        const float dl = x > 0 && std::abs(d[x - 1] - d[x]) < kSurface ? 0.5f * (d[x - 1] + d[x]) : d[x];
        const float dr = x + 1 < width && std::abs(d[x + 1] - d[x]) < kSurface ? 0.5f * (d[x + 1] + d[x]) : d[x];
        const float a = x - 0.5f - shift * dl;
        const float b = x + 0.5f - shift * dr;
        if (!(b > a)) {
            put(int(std::lround(x - shift * d[x])), d[x]);
            continue;
        }
        const int first = std::max(int(std::ceil(a)), 0);
        const int last = std::min(int(std::ceil(b)) - 1, width - 1);
        for (int u = first; u <= last; ++u)
            put(u, dl + (dr - dl) * (u - a) / (b - a));
    }
    for (int u = 0; u < width; ++u) {
        const float disparity = out.depth[size_t(u)];
        if (disparity == kNone)
            continue;
        const float x = u + shift * disparity;
        if (x < -0.5f || x > width - 0.5f) {
            out.depth[size_t(u)] = kNone;
            continue;
        }
        const float clamped = std::clamp(x, 0.0f, float(width - 1));
        const int x0 = std::min(int(clamped), width - 1);
        const int x1 = std::min(x0 + 1, width - 1);
        const float f = clamped - x0;
        out.colour[size_t(u)] = cv::Vec3f(c[x0]) * (1.0f - f) + cv::Vec3f(c[x1]) * f;
    }
}

// Pixels no source sees take the colour of the farther of their two neighbours.
void fillHoles(std::vector<float>& depth, std::vector<cv::Vec3f>& colour)
{
    const int width = int(depth.size());
    int x = 0;
    while (x < width) {
        if (depth[size_t(x)] != kNone) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && depth[size_t(x)] == kNone)
            ++x;
        int from = -1;
        if (start > 0 && x < width)
            from = depth[size_t(start - 1)] <= depth[size_t(x)] ? start - 1 : x;
        else if (start > 0)
            from = start - 1;
        else if (x < width)
            from = x;
        const cv::Vec3f value = from >= 0 ? colour[size_t(from)] : cv::Vec3f();
        for (int u = start; u < x; ++u)
            colour[size_t(u)] = value;
    }
}
} // namespace

cv::Mat ViewRenderer::render(const std::vector<Source>& sources, double position, const Cancel& cancelled)
{
    if (sources.empty())
        return cv::Mat();
    // A view at a source's own place is that picture, untouched.
    for (const Source& source : sources)
        if (source.position == position)
            return source.picture.clone();
    const int width = sources.front().picture.cols;
    const int height = sources.front().picture.rows;
    // Weights by distance to the view: the nearest source counts most, and alone outside the sources' span.
    std::vector<float> weights(sources.size(), 1.0f);
    if (sources.size() == 2) {
        const double span = sources[1].position - sources[0].position;
        const double t = std::clamp((position - sources[0].position) / span, 0.0, 1.0);
        weights[0] = float(1.0 - t);
        weights[1] = float(t);
    }

    cv::Mat view(height, width, CV_8UC3);
    std::atomic<bool> stop{false};
    ParallelBands::run(uint64_t(height), 16, [&](uint64_t first, uint64_t last) {
        std::vector<RowBuffers> rows(sources.size());
        for (RowBuffers& row : rows) {
            row.depth.resize(size_t(width));
            row.colour.resize(size_t(width));
        }
        std::vector<float> depth(static_cast<size_t>(width));
        std::vector<cv::Vec3f> colour(static_cast<size_t>(width));
        for (uint64_t y = first; y < last; ++y) {
            if ((y - first) % kRowsPerPoll == 0 && (stop.load() || (cancelled && cancelled()))) {
                stop.store(true);
                return;
            }
            for (size_t s = 0; s < sources.size(); ++s)
                warpRow(sources[s], int(y), position, rows[s]);
            for (int u = 0; u < width; ++u) {
                float nearest = kNone;
                for (const RowBuffers& row : rows)
                    nearest = std::max(nearest, row.depth[size_t(u)]);
                depth[size_t(u)] = nearest;
                if (nearest == kNone)
                    continue;
                cv::Vec3f sum;
                float total = 0.0f;
                for (size_t s = 0; s < rows.size(); ++s) {
                    const float d = rows[s].depth[size_t(u)];
                    if (d == kNone || nearest - d > kSameDepth)
                        continue;
                    const float w = weights[s] + 1e-4f;
                    sum += rows[s].colour[size_t(u)] * w;
                    total += w;
                }
                colour[size_t(u)] = sum / total;
            }
            fillHoles(depth, colour);
            cv::Vec3b* out = view.ptr<cv::Vec3b>(int(y));
            for (int u = 0; u < width; ++u)
                out[u] = cv::Vec3b(cv::saturate_cast<uchar>(colour[size_t(u)][0]),
                                   cv::saturate_cast<uchar>(colour[size_t(u)][1]),
                                   cv::saturate_cast<uchar>(colour[size_t(u)][2]));
        }
    });
    if (stop.load())
        return cv::Mat();
    return view;
}
