/*
 * Zeroes the weights, at construction through the trailing () of new[], later through reset().
 */
#include "ImageWeightMatrix.h"

#include <algorithm>

ImageWeightMatrix::ImageWeightMatrix(uint32_t size) : m_size(size), m_weights(new double[size]()) {}

void ImageWeightMatrix::reset()
{
    std::fill(m_weights.get(), m_weights.get() + m_size, 0.0);
}
