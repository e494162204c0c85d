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
    // Computed pictures accept this and ignore it.
    virtual void setColor(uint32_t x, uint32_t y, const Color& color) = 0;
};
