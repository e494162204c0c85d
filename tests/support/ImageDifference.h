#pragma once

// How far a render is from its reference, for the renderer's benchmarks. Header-only, so the benchmarks can use it
// without the test library.
#include <QImage>

namespace ImageDifference {

// The mean of the squared differences of the red, green and blue channels over all pixels, in grey levels squared.
inline double meanSquaredError(QImage const& a, QImage const& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            const double dr = qRed(p[column]) - qRed(q[column]);
            const double dg = qGreen(p[column]) - qGreen(q[column]);
            const double db = qBlue(p[column]) - qBlue(q[column]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace ImageDifference
