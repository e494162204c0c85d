/*
 * Computes a registration view's pixels on demand from its list of bars; nothing depends on the
 * row. Each bar is blended over those before it by the share of the pixel it covers, so the list
 * order is the drawing order.
 */
#include "RegistrationImage.h"

#include <algorithm>

RegistrationImage::RegistrationImage(uint32_t width, uint32_t height, double horizontalResolution,
                                     double verticalResolution, uint16_t index, uint16_t count,
                                     std::vector<RegistrationBar> bars)
    : m_width(width), m_height(height), m_horizontalResolution(horizontalResolution),
      m_verticalResolution(verticalResolution), m_index(index), m_count(count),
      m_widthInches(width / horizontalResolution), m_pixelWidth(1.0 / horizontalResolution), m_bars(std::move(bars))
{
}

Color RegistrationImage::getColor(uint32_t x, uint32_t) const
{
    Color color(1.0, 1.0, 1.0);
    const double px = m_pixelWidth;
    const double left = px * x - m_widthInches * 0.5;
    const double right = (x + 1.0) * px - m_widthInches * 0.5;
    // A single view has no offset to spread over; it is the middle view.
    const double t = m_count > 1 ? double(m_index) / (m_count - 1) - 0.5 : 0.0;
    for (const RegistrationBar& bar : m_bars) {
        // With 5 views, index 0 gives t = -0.5 and index 4 gives 0.5, so a shift of 0.02 carries
        // the bar from -0.01 to +0.01 around its position.
        const double center = bar.shift * t + bar.position;
        const double lo = std::max(center - bar.width * 0.5, left);
        const double hi = std::min(center + bar.width * 0.5, right);
        // A bar that misses the pixel makes hi - lo negative; the clamp turns that into no cover.
        const double cover = std::max(0.0, hi - lo) / px;
        color.red = (1.0 - cover) * color.red + cover * bar.color.red;
        color.green = (1.0 - cover) * color.green + cover * bar.color.green;
        color.blue = (1.0 - cover) * color.blue + cover * bar.color.blue;
    }
    return color;
}
