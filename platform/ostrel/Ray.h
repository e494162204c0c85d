#pragma once

#include <glm/vec3.hpp>

// A half-line with a parameter range; origin and direction are kept exactly as given.
class Ray
{
public:
    Ray(const glm::dvec3& origin, const glm::dvec3& direction, const double& tmin, const double& tmax);

    glm::dvec3 operator()(double t) const { return m_origin + t * m_direction; }

    const glm::dvec3& origin() const { return m_origin; }
    const glm::dvec3& direction() const { return m_direction; }
    double tmin() const { return m_tmin; }
    double tmax() const { return m_tmax; }

private:
    glm::dvec3 m_origin;
    glm::dvec3 m_direction;
    double m_tmin;
    double m_tmax;
};
