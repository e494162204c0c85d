#pragma once

#include "Color.h"

#include <vector>

// Cyclic colour gradients through fixed tables of colours.
class ColorUtils
{
public:
    static const std::vector<Color> RGBMCY;
    static const std::vector<Color> RYGCBM;
    static const std::vector<Color> KW;

    // t is taken modulo 1; the last colour blends back into the first.
    static Color gradient(double t, const std::vector<Color>& table);
    static Color gradientRGBMCY(double t);
    static Color gradientRYGCBM(double t);
    static Color gradientKW(double t);
};
