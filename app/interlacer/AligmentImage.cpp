/*
 * Shades each pixel from its column alone with a periodic cosine, holding no pixels.
 */
#include "AligmentImage.h"

#include <cmath>

AligmentImage::AligmentImage(uint32_t width, uint32_t height, double shift)
    : m_width(width), m_height(height), m_shift(shift), m_barPitch(width / 10.0), m_barWidth(width / 10.0)
{
}

Color AligmentImage::getColor(uint32_t x, uint32_t) const
{
    const double c = (m_barWidth - m_barPitch) * 0.5 + m_shift;
    double u = (x - c) / m_width;
    u = (u - std::floor(u)) * m_width / m_barWidth;
    // At width 1000 and shift 0, column 0 gives 1, column 50 gives 0 and column 100 gives 1 again.
    const double g = std::fabs(std::cos((u - std::floor(u)) * 3.141592653589793));
    return Color(g, g, g);
}

void AligmentImage::setColor(uint32_t, uint32_t, const Color&) {}
