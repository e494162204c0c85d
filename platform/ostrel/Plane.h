#pragma once

#include "Ray.h"

#include <glm/vec3.hpp>

#include <optional>

class Plane
{
public:
    Plane(const glm::dvec3& point, const glm::dvec3& normal);

    const glm::dvec3& point() const { return m_point; }
    const glm::dvec3& normal() const { return m_normal; }

    // Parameter t at which the ray meets the plane; none when the ray runs parallel to it.
    std::optional<double> intersect(const Ray& ray) const;

private:
    glm::dvec3 m_point;
    glm::dvec3 m_normal;
};
