#pragma once

#include "Image.h"

// Ten soft vertical grey bars across the width, moved right by the shift (pixels); computed.
class AligmentImage : public Image
{
public:
    AligmentImage(uint32_t width, uint32_t height, double shift);

    uint32_t getWidth() const override { return m_width; }
    uint32_t getHeight() const override { return m_height; }
    Color getColor(uint32_t x, uint32_t y) const override;
    void setColor(uint32_t x, uint32_t y, const Color& color) override;

private:
    uint32_t m_width;
    uint32_t m_height;
    double m_shift;
    double m_barPitch;
    double m_barWidth;
};
