/*
 * Stores the ray's values without normalizing or checking them.
 */
#include "Ray.h"

Ray::Ray(const glm::dvec3& origin, const glm::dvec3& direction, const double& tmin, const double& tmax)
    : m_origin(origin), m_direction(direction), m_tmin(tmin), m_tmax(tmax)
{
}
