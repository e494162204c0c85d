/*
 * Lays out the registration marks once, in the constructor, then gives each view its own copy of
 * the list, so views differ only by index. Red bars with growing shifts fan out across the views
 * at the centre and at both margins. Black bars have no shift and stay put; each follows the red
 * ones at its place in the list and so is drawn over them.
 */
#include "RegistrationImageProvider.h"

#include <cmath>

RegistrationImageProvider::RegistrationImageProvider(uint16_t count, uint32_t width, uint32_t height,
                                                     double horizontalResolution, double verticalResolution,
                                                     double opticalPitch, double marginWidth)
    : m_count(count), m_width(width), m_height(height), m_horizontalResolution(horizontalResolution),
      m_verticalResolution(verticalResolution), m_opticalPitch(opticalPitch), m_marginWidth(marginWidth),
      m_widthInches(width / horizontalResolution), m_pixelWidth(1.0 / horizontalResolution)
{
    const double p = opticalPitch;
    const double px = m_pixelWidth;
    m_shiftUnit = p * p * horizontalResolution;
    // An odd lens count becomes the even number below it.
    m_lensCount = static_cast<uint32_t>(std::llround(m_widthInches / p)) & ~uint32_t(1);
    // A quarter of the lens count in whole pitches: 202 lenses give round(50.5) = 51.
    const double q = std::round(m_lensCount * 0.25) * p;
    // The margin marks sit marginWidth in from the edges, snapped to a whole number of pitches
    // from the centre.
    const double x0 = std::round((m_widthInches * 0.5 - marginWidth) / p) * p;

    const Color red(1.0, 0.0, 0.0);
    const Color black(0.0, 0.0, 0.0);
    // With i from 0 to 99 the shifts run from 0 to 2.97 shift units.
    const auto shift = [this](int i) { return (3.0 * m_shiftUnit) * i / 100.0; };

    m_bars.reserve(305);
    for (int i = 0; i < 100; ++i)
        m_bars.push_back({red, 0.8 * p, 0.0, shift(i)});
    m_bars.push_back({black, p, 0.0, 0.0});
    m_bars.push_back({black, 2.0 * px, -q, 0.0});
    m_bars.push_back({black, 2.0 * px, q, 0.0});
    for (int i = 0; i < 100; ++i) {
        m_bars.push_back({red, 0.8 * p, x0, shift(i)});
        m_bars.push_back({red, 0.8 * p, -x0, shift(i)});
    }
    m_bars.push_back({black, p, x0, 0.0});
    m_bars.push_back({black, p, -x0, 0.0});
}

std::unique_ptr<Image> RegistrationImageProvider::getImage(uint16_t index) const
{
    return std::make_unique<RegistrationImage>(m_width, m_height, m_horizontalResolution, m_verticalResolution, index,
                                               m_count, m_bars);
}
