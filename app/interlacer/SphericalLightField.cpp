/*
 * Models the lens sheet as two linked grids, cells on the print plane and lenses one focal
 * distance above it. Each setter snaps a lens or cell to its grid near the viewer and projects it
 * along the line through the viewer to find its partner. ray and split read the resulting centres,
 * so the offsets and viewing point must be set first.
 */
#include "SphericalLightField.h"

#include <cmath>
#include <limits>

// std::round rounds halves away from zero, as the print geometry requires.

SphericalLightField::SphericalLightField(double pitch, double angle, double distance)
    : m_cellPitch(pitch), m_viewerDistance(distance)
{
    const double d = distance;
    const double p = pitch;
    // Solves 2·f·tan(angle/2) = lens pitch, so the lens angle spans one lens at the focal
    // distance. With p = 1, d = 10 and a tangent of 0.45, f is 1 and the lens pitch 0.9.
    m_focalDistance = p * d / (2.0 * d * std::tan(angle / 2.0) + p);
    m_lensPitch = (d - m_focalDistance) * p / d;
}

void SphericalLightField::setLensOffset(double x, double)
{
    const double d = m_viewerDistance;
    const double f = m_focalDistance;
    m_lensOffset = x;
    m_lensCenter = x + m_lensPitch * std::round((m_viewerX - x) / m_lensPitch);
    m_cellCenter = (m_lensCenter * d - m_viewerX * f) / (d - f);
}

void SphericalLightField::setCellOffset(double x, double)
{
    const double d = m_viewerDistance;
    const double f = m_focalDistance;
    m_cellOffset = x;
    m_cellCenter = x + m_cellPitch * std::round((m_viewerX - x) / m_cellPitch);
    m_lensCenter = ((d - f) * m_cellCenter + m_viewerX * f) / d;
}

void SphericalLightField::setViewingPoint(double x, double, double z)
{
    const double f = m_focalDistance;
    m_viewerX = x;
    m_viewerDistance = z;
    // Starts from the lens offset, so centres placed by an earlier setCellOffset are replaced.
    m_lensCenter = m_lensOffset + m_lensPitch * std::round((x - m_lensOffset) / m_lensPitch);
    m_cellCenter = (m_lensCenter * z - x * f) / (z - f);
    // The lens pitch and focal distance stay fixed, and the cell pitch follows the viewer; z must
    // differ from f.
    m_cellPitch = m_lensPitch * z / (z - f);
}

Ray SphericalLightField::ray(double x, double) const
{
    const double d = m_viewerDistance;
    const double f = m_focalDistance;
    const double n = std::round((x - m_cellCenter) / m_cellPitch);
    const double cell = n * m_cellPitch + m_cellCenter;
    // Where the line from the cell's centre to the viewer crosses the lens plane.
    const double lensX = (m_viewerX * f + (d - f) * cell) / d;
    return Ray(glm::dvec3(x, 0.0, 0.0), glm::dvec3(lensX - x, 0.0, f), 0.0, std::numeric_limits<double>::infinity());
}

PixelPartitions SphericalLightField::split(const Rectangle& rect) const
{
    PixelPartitions result;
    const double left = rect.x;
    const double right = rect.x + rect.w;
    // The right edge of the cell holding left: with pitch 1 and centre 0, a span from 0.3 to 0.7
    // is cut at 0.5. Only this one cut is made, so a rectangle should be no wider than a cell.
    const double boundary = (std::round((left - m_cellCenter) / m_cellPitch) + 0.5) * m_cellPitch + m_cellCenter;
    const double m = std::min(right, boundary);
    const double centerY = rect.y + 0.5 * rect.h;
    // Rounding can put the boundary exactly on left, as at -0.5 in that grid; the empty piece is
    // then skipped.
    if (m > left)
        result.parts[result.count++] = PixelPartition(glm::dvec2((left + m) / 2.0, centerY), (m - left) * rect.h);
    if (right > m)
        result.parts[result.count++] = PixelPartition(glm::dvec2((right + m) / 2.0, centerY), (right - m) * rect.h);
    return result;
}
