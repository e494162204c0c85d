#pragma once

#include "ParallelBands.h"

#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A scene whose views are known exactly: textured surfaces at several depths (a far wall, a slanted plane, a
// rectangle, a disc and a bar that occlude one another). A surface point at X in the centre view (position
// 0.5) with disparity d is seen at X - (t - 0.5) * d in the view at position t, the convention of the views
// engine. Pixels are the mean of four samples across, so edges move smoothly from view to view.
class ViewsScene
{
public:
    ViewsScene(int width, int height) : m_width(width), m_height(height)
    {
        const double w = width;
        const double h = height;
        m_parallax = 0.06 * w;
        // Nearest first.
        m_surfaces = {
            {Shape::RECT, 0.70 * w, 0.0, 0.75 * w, h, m_parallax, 0.0, 0.0, 11, {70, 200, 220}},
            {Shape::DISC, 0.36 * w, 0.62 * h, 0.13 * w, 0, 0.82 * m_parallax, 0.0, 0.0, 7, {210, 90, 80}},
            {Shape::RECT, 0.58 * w, 0.2 * h, 0.88 * w, 0.8 * h, 0.5 * m_parallax, 0.0, 0.0, 5, {90, 180, 90}},
            {Shape::RECT,
             0.05 * w,
             0.08 * h,
             0.55 * w,
             0.45 * h,
             0.2 * m_parallax,
             0.35 * m_parallax / (0.5 * w),
             0.05 * w,
             3,
             {200, 190, 100}},
            {Shape::RECT, -1e9, -1e9, 1e9, 1e9, 0.1 * m_parallax, 0.0, 0.0, 1, {140, 130, 170}},
        };
    }

    // The largest disparity (the bar's) and so the parallax of a depth map whose white is the bar.
    double parallax() const { return m_parallax; }

    // The view at position t (0.5 is the centre), 8-bit RGB, rendered on bands of rows in parallel.
    QImage view(double t) const
    {
        QImage image(m_width, m_height, QImage::Format_RGB888);
        ParallelBands::run(uint64_t(m_height), 16,
                           [&](uint64_t first, uint64_t last) { renderRows(image, t, int(first), int(last)); });
        return image;
    }

    // Rows [first, last) of the view at t into a picture of the scene's size.
    void renderRows(QImage& image, double t, int first, int last) const
    {
        const double s = t - 0.5;
        for (int y = first; y < last; ++y) {
            uchar* row = image.scanLine(y);
            const double yc = y + 0.5;
            for (int x = 0; x < m_width; ++x) {
                double sum[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const double u = x + (k + 0.5) / 4.0;
                    const Hit hit = trace(u, yc, s);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += colour(*hit.surface, hit.X, yc, c);
                }
                for (int c = 0; c < 3; ++c)
                    row[3 * x + c] = uchar(std::clamp(int(std::lround(sum[c] / 4.0)), 0, 255));
            }
        }
    }

    // The centre view's disparity as a 16-bit grey depth map: white is the parallax, black none.
    QImage depthMap() const
    {
        QImage image(m_width, m_height, QImage::Format_Grayscale16);
        for (int y = 0; y < m_height; ++y) {
            quint16* row = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < m_width; ++x) {
                const Hit hit = trace(x + 0.5, y + 0.5, 0.0);
                row[x] = quint16(std::lround(std::clamp(hit.disparity / m_parallax, 0.0, 1.0) * 65535.0));
            }
        }
        return image;
    }

    // The disparity each pixel of the view at t sees (at its centre), row by row.
    std::vector<double> disparities(double t) const
    {
        std::vector<double> out(size_t(m_width) * size_t(m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                out[size_t(y) * size_t(m_width) + size_t(x)] = trace(x + 0.5, y + 0.5, t - 0.5).disparity;
        return out;
    }

private:
    enum class Shape
    {
        RECT,
        DISC
    };
    struct Surface
    {
        Shape shape;
        double x0, y0, x1, y1; // a rectangle's corners, or a disc's centre and radius (x1)
        double disparity;      // at X = origin
        double slope;          // disparity per pixel of X
        double origin;
        int seed;
        int tint[3];
    };
    struct Hit
    {
        const Surface* surface;
        double X;
        double disparity;
    };

    Hit trace(double u, double y, double s) const
    {
        for (const Surface& surface : m_surfaces) {
            // u = X - s * (d0 + slope * (X - origin)), solved for X.
            const double X = (u + s * (surface.disparity - surface.slope * surface.origin)) / (1.0 - s * surface.slope);
            if (contains(surface, X, y))
                return Hit{&surface, X, surface.disparity + surface.slope * (X - surface.origin)};
        }
        const Surface& wall = m_surfaces.back();
        return Hit{&wall, u + s * wall.disparity, wall.disparity};
    }

    static bool contains(const Surface& surface, double X, double y)
    {
        if (surface.shape == Shape::RECT)
            return X >= surface.x0 && X < surface.x1 && y >= surface.y0 && y < surface.y1;
        const double dx = X - surface.x0;
        const double dy = y - surface.y0;
        return dx * dx + dy * dy < surface.x1 * surface.x1;
    }

    static double lattice(int64_t i, int64_t j, int seed)
    {
        uint64_t h = uint64_t(i) * 0x9E3779B97F4A7C15ull ^ uint64_t(j) * 0xC2B2AE3D27D4EB4Full ^
                     uint64_t(seed) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return double(h & 0xFFFF) / 65535.0;
    }

    // Smooth value noise in [0, 1] with cells of the given size.
    static double noise(double x, double y, double cell, int seed)
    {
        const double fx = x / cell;
        const double fy = y / cell;
        const double ix = std::floor(fx);
        const double iy = std::floor(fy);
        const double tx = fx - ix;
        const double ty = fy - iy;
        const double sx = tx * tx * (3 - 2 * tx);
        const double sy = ty * ty * (3 - 2 * ty);
        const int64_t i = int64_t(ix);
        const int64_t j = int64_t(iy);
        const double top = lattice(i, j, seed) * (1 - sx) + lattice(i + 1, j, seed) * sx;
        const double bottom = lattice(i, j + 1, seed) * (1 - sx) + lattice(i + 1, j + 1, seed) * sx;
        return top * (1 - sy) + bottom * sy;
    }

    // Texture grain scales with the picture, as a photograph's would.
    double colour(const Surface& surface, double X, double y, int channel) const
    {
        const int seed = surface.seed * 7 + channel;
        const double cell = m_width / 480.0;
        const double fine = noise(X, y, 4.0 * cell, seed) - 0.5;
        const double coarse = noise(X, y, 11.0 * cell, seed + 100) - 0.5;
        return surface.tint[channel] + 70.0 * fine + 90.0 * coarse;
    }

    int m_width;
    int m_height;
    double m_parallax;
    std::vector<Surface> m_surfaces;
};
