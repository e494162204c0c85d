#include "CamerasArray.h"

#include "Plane.h"
#include "StereoUtils.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
uint16_t usableSide(uint16_t count, uint16_t side)
{
    if (count == 0)
        return side;
    const uint16_t most = static_cast<uint16_t>((count - 1) / 2);
    return std::min(side, most);
}
} // namespace

CamerasArray::CamerasArray(uint16_t count, double angle, double distance, uint16_t side)
    : m_count(count), m_distance(distance), m_stereoBase(StereoUtils::simplifiedStereoBase(angle, distance)),
      m_side(usableSide(count, side))
{
    updateLine();
}

void CamerasArray::setScale(double scale)
{
    m_scale = scale;
    updateLine();
}

void CamerasArray::updateLine()
{
    m_base = m_scale * m_stereoBase;
    m_spacing = m_base / m_count;
    m_half = m_base * 0.5;
    m_blend = (2 * m_side + 1) * m_spacing;
    m_period = std::fabs(m_base);
}

double CamerasArray::imageWeight(uint16_t i, const Ray& ray) const
{
    const int n = m_count;
    const int side = m_side;
    const int index = i;
    if (side > index || index > n - 1 - side)
        return 0.0;

    // With a single picture left its share is the whole pixel.
    if (n - 2 * side == 1)
        return 1.0;

    const Plane plane(glm::dvec3(0.0, 0.0, m_scale * m_distance), glm::dvec3(0.0, 0.0, -1.0));
    const double denominator = glm::dot(plane.normal(), ray.direction());
    double t = 0.0;
    // A ray running parallel to the camera plane never meets it: it is taken at its origin.
    if (denominator < 2.220446049250313e-16 && denominator != 0.0)
        t = glm::dot(plane.normal(), plane.point() - ray.origin()) / denominator;
    const double x = ray(t).x;

    const double spacing = m_spacing;
    const double half = m_half;
    const double blend = m_blend;
    double negative = spacing;
    double positive = spacing;
    if (index == side)
        negative = blend;
    else if (index == n - 1 - side)
        positive = blend;

    const double period = m_period;
    const double u = x - half - (index + 0.5) * spacing - half;
    const double v = u - std::floor(u / period) * period - half;

    const double weight = std::max(0.0, 1.0 - std::fabs(v / (v < 0 ? negative : positive)));

    // The wrapped distance v never exceeds half the line, so a widened tent longer than that is cut
    // short and the crossing of the first and last picture no longer sums to 1. Measure such a tent
    // the other way round the line too.
    double other = 0.0;
    if (v < 0 && std::fabs(positive) > period * 0.5)
        other = 1.0 - (v + period) / std::fabs(positive);
    else if (v >= 0 && std::fabs(negative) > period * 0.5)
        other = 1.0 - (period - v) / std::fabs(negative);
    return std::max(weight, other);
}
