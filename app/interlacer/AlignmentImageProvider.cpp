/*
 * Builds bar pictures on request, spreading one bar pitch evenly over the count.
 */
#include "AlignmentImageProvider.h"

#include "AligmentImage.h"

AlignmentImageProvider::AlignmentImageProvider(uint16_t count, uint32_t width, uint32_t height)
    : m_count(count), m_width(width), m_height(height)
{
}

std::unique_ptr<Image> AlignmentImageProvider::getImage(uint16_t index) const
{
    const double p = m_width / 10.0;
    // Width 1000 and 4 pictures give shifts 0, 25, 50 and 75; 100 would repeat the first.
    const double shift = index * p / m_count;
    return std::make_unique<AligmentImage>(m_width, m_height, shift);
}
