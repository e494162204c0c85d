#pragma once

#include "Rectangle.h"

#include <cstdint>
#include <memory>

// Cuts one pixel into rows × columns sub-pixels, row-major; the grid is allocated once.
class PixelSubdivisionMatrix
{
public:
    PixelSubdivisionMatrix(uint8_t rows, uint8_t columns);

    void subdividePixel(const Rectangle& pixel) const;
    uint8_t getSize() const { return m_size; }
    // No bounds check: the caller keeps k below getSize().
    const Rectangle& getSubPixelDimensions(uint8_t k) const { return m_subPixels[k]; }

    // The sub-pixel count for a quotient of pictures per lens: rounded up and held in 8 bits.
    // Above 255 it stays 255 rather than wrapping (256 would give an empty grid and a black print);
    // below 1, or not a number, it is 1.
    static uint8_t clampCount(double quotient);

private:
    uint8_t m_rows;
    uint8_t m_columns;
    uint8_t m_size;
    std::unique_ptr<Rectangle[]> m_subPixels;
};
