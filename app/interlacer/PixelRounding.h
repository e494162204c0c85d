#pragma once

#include <cmath>
#include <cstdint>

// A length in pixels rounded to the nearest whole pixel, halves away from zero. Negative and NaN lengths give 0;
// values no int can hold (absurd sizes) are held at the int's range, where the size checks refuse them, instead
// of overflowing the conversion.
inline uint32_t toPixels(double value)
{
    const double rounded = std::round(value);
    if (!(rounded > 0))
        return 0;
    if (rounded >= 2147483647.0)
        return 2147483647u;
    return uint32_t(int(rounded));
}
