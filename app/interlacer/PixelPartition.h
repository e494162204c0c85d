#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

// One piece of a sub-pixel that lies over a single lens cell.
class PixelPartition
{
public:
    PixelPartition() = default;
    PixelPartition(const glm::dvec2& center, double area) : m_center(center), m_area(area) {}

    const glm::dvec2& getCenter() const { return m_center; }
    double getArea() const { return m_area; }

private:
    glm::dvec2 m_center{0.0, 0.0};
    double m_area = 0.0;
};

// A sub-pixel cut at a cell boundary: up to two pieces, left to right; unused slots stay zero.
class PixelPartitions
{
public:
    uint64_t count = 0;
    PixelPartition parts[2];
};
