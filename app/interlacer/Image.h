#pragma once

#include "Color.h"

#include <cstdint>

// A picture the engine reads pixel by pixel; x counts columns from the left, y rows from the top.
class Image
{
public:
    virtual ~Image() = default;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
    virtual Color getColor(uint32_t x, uint32_t y) const = 0;
    // The colours of some columns of row y at once, as getColor gives them; pictures that hold their
    // pixels in memory override it to skip a call per pixel.
    virtual void getColors(uint32_t y, const uint32_t* columns, uint32_t count, Color* colors) const
    {
        for (uint32_t k = 0; k < count; ++k)
            colors[k] = getColor(columns[k], y);
    }
    // Computed pictures accept this and ignore it.
    virtual void setColor(uint32_t x, uint32_t y, const Color& color) = 0;
};
