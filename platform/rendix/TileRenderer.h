#pragma once

#include "RenderCamera.h"
#include "RenderScene.h"

#include <QImage>

#include <functional>
#include <vector>

// Renders camera samples over the image in square tiles on a set of threads and sums them per pixel.
class TileRenderer
{
public:
    static constexpr int TILE_SIZE = 32;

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
    // progress(doneTiles, totalTiles) is called from the thread that finished a tile.
    static bool run(const Pass& pass, int threads, const std::function<bool()>& interrupted,
                    const std::function<void(int, int)>& progress);

    // The sums divided by the sample count, as an RGB32 image.
    static QImage toImage(const std::vector<float>& sums, int width, int height, unsigned int samples);

    // Position of sample s inside pixel (x, y), each coordinate in [0, 1): a low-discrepancy sequence shifted
    // by a hash of the pixel, so that neighbouring pixels do not share a pattern. Deterministic.
    static void sampleOffset(int x, int y, unsigned int s, double& u, double& v);
};
