/*
 * Splits a rectangle evenly into a row-major grid kept in one array, which each subdividePixel
 * call overwrites, so references taken earlier then show the new pixel.
 */
#include "PixelSubdivisionMatrix.h"

#include <cmath>

PixelSubdivisionMatrix::PixelSubdivisionMatrix(uint8_t rows, uint8_t columns)
    : m_rows(rows), m_columns(columns), m_size(static_cast<uint8_t>(rows * columns)), m_subPixels(new Rectangle[m_size])
{
}

void PixelSubdivisionMatrix::subdividePixel(const Rectangle& pixel) const
{
    const double w = pixel.w / m_columns;
    const double h = pixel.h / m_rows;
    for (unsigned i = 0; i < m_rows; ++i) {
        for (unsigned j = 0; j < m_columns; ++j) {
            const unsigned k = i * m_columns + j;
            // The size keeps only the low 8 bits of rows × columns, so this stop holds the writes
            // inside the array.
            if (k >= m_size)
                return;
            Rectangle& sub = m_subPixels[k];
            sub.x = pixel.x + j * pixel.w / m_columns;
            sub.y = pixel.y + i * pixel.h / m_rows;
            sub.w = w;
            sub.h = h;
        }
    }
}

uint8_t PixelSubdivisionMatrix::clampCount(double quotient)
{
    const double count = std::ceil(quotient);
    // Written as a negation so that NaN, which fails the comparison, also gives 1.
    if (!(count >= 1.0))
        return 1;
    if (count >= 255.0)
        return 255;
    return static_cast<uint8_t>(count);
}
