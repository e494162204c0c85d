#pragma once

#include "RenderCamera.h"
#include "RenderScene.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Leaves a vector's new elements uninitialised, so that the renderer's buffers are first written (and their pages
// first touched) by the threads that render, instead of zeroed on one thread before every frame.
template <typename T> struct UninitialisedAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Renders camera samples over the image in tiles on a set of threads and sums them per pixel.
class TileRenderer
{
public:
    // Wide tiles: a tile's rows are long runs through the buffers and the print, which the caches follow well; the
    // later rounds of an adaptive render, which touch few pixels of a row, gain most (a fifth of their time
    // against square tiles of 32).
    static constexpr int TILE_WIDTH = 128;
    static constexpr int TILE_HEIGHT = 32;
    template <typename T> using Buffer = std::vector<T, UninitialisedAllocator<T>>;

    struct Pass
    {
        const RenderScene* scene = nullptr;
        RenderCamera::Frame frame;
        int width = 0;
        int height = 0;
        unsigned int firstSample = 0;
        unsigned int samples = 1;
        // width * height * 3 sums of colours in 0..1; samples are added to what is there.
        float* sums = nullptr;
    };

    // Returns false when interrupted() said so; it is polled before every pixel.
    // progress(done, total) is called from the thread that finished a tile, in samples traced of those planned.
    using Progress = std::function<void(qint64, qint64)>;
    static bool run(const Pass& pass, int threads, const std::function<bool()>& interrupted, const Progress& progress);

    // Samples spread by need. Every pixel first gets a quarter of the set count; then, round by round, the pixels
    // whose mean is still uncertain (the estimated error of a channel's mean above the threshold) get as many again,
    // the most uncertain first, up to maxFactor times the set count each, while the samples traced stay within the
    // set count per pixel on average. Which pixel gets how many depends on the pixels' own samples only, never on
    // the threads, so the image is the same on any number of cores.
    struct Adaptive
    {
        const RenderScene* scene = nullptr;
        RenderCamera::Frame frame;
        int width = 0;
        int height = 0;
        unsigned int samples = 1;
        unsigned int maxFactor = 8;
        // In colour units (0..1): one and a half grey levels. At this threshold every frame of a video sweep at
        // 360p and 1080p and 20 samples lies within 0.85 grey levels RMS of its 500-sample render, and a clean
        // frame stops at 6 to 12 samples a pixel (bench_render_sweep).
        double threshold = 1.5 / 255.0;
    };
    // What a pixel has gathered: width * height * 3 sums of its samples and its sample count; then what the
    // choice between rounds works with. Kept by a renderer from one frame to the next, so that the memory of a
    // frame's buffers is mapped once, not again for every frame of a video.
    struct Accumulation
    {
        Buffer<float> sums;
        Buffer<std::uint32_t> counts;
        Buffer<std::uint32_t> wanted;
        Buffer<std::uint8_t> priority;
        Buffer<float> error;
    };
    // Fills accumulation (resized here; throws std::bad_alloc when memory is short). Same contract as run().
    static bool runAdaptive(const Adaptive& pass, Accumulation& accumulation, int threads,
                            const std::function<bool()>& interrupted, const Progress& progress);

    // Fills width * height * 3 sums with zeros on bands of rows, one thread each.
    static void clear(float* sums, int width, int height, int threads);
    // The sums divided by the sample count, as an RGB32 image (on bands of rows, one thread each).
    static QImage toImage(const float* sums, int width, int height, unsigned int samples, int threads = 1);
    static QImage toImage(const std::vector<float>& sums, int width, int height, unsigned int samples, int threads = 1);
    // The sums divided by each pixel's own count.
    static QImage toImage(const Accumulation& accumulation, int width, int height, int threads = 1);

    // Position of sample s inside pixel (x, y), each coordinate in [0, 1): a low-discrepancy sequence shifted
    // by a hash of the pixel, so that neighbouring pixels do not share a pattern. Deterministic.
    static void sampleOffset(int x, int y, unsigned int s, double& u, double& v);
    // The positions of adaptive sampling: a two-dimensional Sobol sequence, its digits scrambled by a hash of the
    // pixel. Any 2^m samples from a multiple of 2^m on fall one into each of 2^m equal columns and one into each
    // of 2^m equal rows of the pixel, so a pixel's samples find its print's edges evenly in both directions, and
    // the samples of each doubling are an even set of their own. Deterministic.
    static void adaptiveSampleOffset(int x, int y, unsigned int s, double& u, double& v);
};
