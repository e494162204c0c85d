/*
 * Answers each colour query with the one stored colour, whatever the coordinates, and ignores
 * writes.
 */
#include "ColorImage.h"

ColorImage::ColorImage(uint32_t width, uint32_t height, const Color& color)
    : m_width(width), m_height(height), m_color(color)
{
}

Color ColorImage::getColor(uint32_t, uint32_t) const
{
    return m_color;
}

void ColorImage::setColor(uint32_t, uint32_t, const Color&) {}
