/*
 * Puts a single stored colour behind the Image interface, so the memory used does not grow with
 * the size.
 */
#pragma once

#include "Image.h"

// A picture of one colour, computed, holding no pixels.
class ColorImage : public Image
{
public:
    ColorImage(uint32_t width, uint32_t height, const Color& color);

    uint32_t getWidth() const override { return m_width; }
    uint32_t getHeight() const override { return m_height; }
    Color getColor(uint32_t x, uint32_t y) const override;
    // Does nothing, so the colour stays as constructed.
    void setColor(uint32_t x, uint32_t y, const Color& color) override;

private:
    uint32_t m_width;
    uint32_t m_height;
    Color m_color;
};
