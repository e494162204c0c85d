/*
 * Samples closed colour cycles: the position is wrapped to one turn, scaled to the table's length
 * and blended linearly between neighbouring entries.
 */
#include "ColorUtils.h"

#include <cmath>
#include <cstdint>

const std::vector<Color> ColorUtils::RGBMCY = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1),
                                               Color(1, 0, 1), Color(0, 1, 1), Color(1, 1, 0)};
const std::vector<Color> ColorUtils::RYGCBM = {Color(1, 0, 0), Color(1, 1, 0), Color(0, 1, 0),
                                               Color(0, 1, 1), Color(0, 0, 1), Color(1, 0, 1)};
const std::vector<Color> ColorUtils::KW = {Color(0, 0, 0), Color(1, 1, 1)};

Color ColorUtils::gradient(double t, const std::vector<Color>& table)
{
    // The table must hold 1 to 255 colours, as its size is kept in 8 bits and entries are read
    // unchecked.
    const uint8_t n = static_cast<uint8_t>(table.size());
    const double f = (t - std::floor(t)) * n;
    const double i0 = std::floor(f);
    // With six colours t = 0.95 gives f = 5.7: 0.3 of entry 5 and 0.7 of entry 0.
    const double i1 = std::fmod(i0 + 1, n);
    const double a = f - i0;
    const Color& c0 = table[static_cast<uint8_t>(i0)];
    const Color& c1 = table[static_cast<uint8_t>(i1)];
    return Color((1 - a) * c0.red + a * c1.red, (1 - a) * c0.green + a * c1.green, (1 - a) * c0.blue + a * c1.blue);
}

Color ColorUtils::gradientRGBMCY(double t)
{
    return gradient(t, RGBMCY);
}

Color ColorUtils::gradientRYGCBM(double t)
{
    return gradient(t, RYGCBM);
}

Color ColorUtils::gradientKW(double t)
{
    return gradient(t, KW);
}
