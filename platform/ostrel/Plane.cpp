/*
 * Solves dot(normal, origin + t * direction - point) = 0 for t, without normalizing anything or
 * applying the ray's parameter range.
 */
#include "Plane.h"

#include <glm/geometric.hpp>

Plane::Plane(const glm::dvec3& point, const glm::dvec3& normal) : m_point(point), m_normal(normal) {}

std::optional<double> Plane::intersect(const Ray& ray) const
{
    const double denominator = glm::dot(m_normal, ray.direction());
    if (denominator == 0.0)
        return std::nullopt;
    return glm::dot(m_normal, m_point - ray.origin()) / denominator;
}
