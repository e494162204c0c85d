#pragma once

// A synthetic interlaced print for the renderer's tests and benchmarks: behind each lens the strips of a few views of
// a textured wall with a disc in front of it, the disc's parallax larger. Header-only, so the benchmarks can use it
// without the test library.
#include <QImage>

#include <cmath>

namespace TexturedPrint {

// Deterministic value noise in 0..1, smooth over about scale pixels: the fine texture of a photograph.
inline double valueNoise(double x, double y, double scale)
{
    auto hash = [](int i, int j) {
        quint32 h = quint32(i) * 374761393u + quint32(j) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double(h ^ (h >> 16)) / 4294967295.0;
    };
    const double u = x / scale;
    const double v = y / scale;
    const int i = int(std::floor(u));
    const int j = int(std::floor(v));
    const double fu = u - i;
    const double fv = v - j;
    const double top = hash(i, j) * (1 - fu) + hash(i + 1, j) * fu;
    const double bottom = hash(i, j + 1) * (1 - fu) + hash(i + 1, j + 1) * fu;
    return top * (1 - fv) + bottom * fv;
}

// The scene and its strips. Shifts are in pixels per view away from the middle one; the disc's radius is a share
// of the print; the wall's texture mixes a coarse and a fine noise.
struct Scene
{
    int width = 0;
    int height = 0;
    double columnsPerLens = 12.0;
    int pictures = 6;
    double wallShift = 20.0;
    double discShift = 120.0;
    double discRadius = 0.22;
    double discScale = 9.0;
    double wallScale = 40.0;
    double wallWeight = 0.6;
    double wallFineScale = 6.0;
    double wallFineWeight = 0.4;
    int discBlue = 30;
    int discBlueRange = 40;
};

inline QImage image(Scene const& scene)
{
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    for (int y = 0; y < scene.height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < scene.width; ++x) {
            const int picture = int(std::fmod(x, scene.columnsPerLens) / scene.columnsPerLens * scene.pictures);
            const double shift = picture - (scene.pictures - 1) * 0.5;
            const double bx = x + shift * scene.wallShift;
            const double fx = x + shift * scene.discShift;
            const bool disc = std::hypot(fx / scene.width - 0.5, double(y) / scene.height - 0.5) < scene.discRadius;
            const double n = disc ? valueNoise(fx, y, scene.discScale)
                                  : scene.wallWeight * valueNoise(bx, y, scene.wallScale) +
                                        scene.wallFineWeight * valueNoise(bx, y, scene.wallFineScale);
            const int r = disc ? int(150 + 100 * n) : int(30 + 160 * n);
            const int g = disc ? int(40 + 90 * n) : int(70 + 150 * n);
            const int b = disc ? int(scene.discBlue + scene.discBlueRange * n) : int(90 + 120 * (1 - n));
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

} // namespace TexturedPrint
