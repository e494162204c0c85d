#pragma once

#include "Color.h"
#include "Image.h"

#include <cstdint>
#include <vector>

// One mark of the registration pattern; lengths in inches from the centre of the row.
struct RegistrationBar
{
    Color color;
    double width = 0.0;
    double position = 0.0;
    // How far the centre moves per unit of view offset.
    double shift = 0.0;
};

// One view of the registration row: every bar drawn at its position moved by shift × the view's offset.
class RegistrationImage : public Image
{
public:
    RegistrationImage(uint32_t width, uint32_t height, double horizontalResolution, double verticalResolution,
                      uint16_t index, uint16_t count, std::vector<RegistrationBar> bars);

    uint32_t getWidth() const override { return m_width; }
    uint32_t getHeight() const override { return m_height; }
    Color getColor(uint32_t x, uint32_t y) const override;
    void setColor(uint32_t, uint32_t, const Color&) override {}

private:
    uint32_t m_width;
    uint32_t m_height;
    double m_horizontalResolution;
    double m_verticalResolution;
    uint16_t m_index;
    uint16_t m_count;
    double m_widthInches;
    double m_pixelWidth;
    std::vector<RegistrationBar> m_bars;
};
