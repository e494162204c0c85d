/*
 * Makes one uniform picture per index by sampling a cyclic gradient at index / count.
 */
#include "ColorImageProvider.h"

#include "ColorImage.h"
#include "ColorUtils.h"

ColorImageProvider::ColorImageProvider(uint16_t count, uint32_t width, uint32_t height, Type type)
    : m_count(count), m_width(width), m_height(height), m_type(type)
{
}

std::unique_ptr<Image> ColorImageProvider::getImage(uint16_t index) const
{
    // Four pictures sample 0, 0.25, 0.5 and 0.75; 1 would repeat the first.
    const double t = double(index) / double(m_count);
    const Color color = m_type != COLOR ? ColorUtils::gradientKW(t) : ColorUtils::gradientRYGCBM(t);
    return std::make_unique<ColorImage>(m_width, m_height, color);
}
