#pragma once

// A pixel colour, each channel from 0 (no light) to 1 (full); nothing is clamped here.
struct Color
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    Color() = default;
    Color(double r, double g, double b) : red(r), green(g), blue(b) {}
};
