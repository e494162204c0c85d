/*
 * Stores plain numbers that Interlacer::populateWeights sums up by a get and a set, so totals
 * carry over from call to call until reset() zeroes them.
 */
#pragma once

#include <cstdint>
#include <memory>

// One weight per canvas column; indices are not checked.
class ImageWeightMatrix
{
public:
    explicit ImageWeightMatrix(uint32_t size);
    virtual ~ImageWeightMatrix() = default;

    uint32_t getSize() const { return m_size; }
    double getWeight(uint32_t i) const { return m_weights[i]; }
    void setWeight(uint32_t i, double weight) { m_weights[i] = weight; }
    void reset();

private:
    uint32_t m_size;
    std::unique_ptr<double[]> m_weights;
};
