#include "SphericalLens.h"

#include <algorithm>
#include <cmath>

namespace {
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}
} // namespace

// Derivation (Snell's law, n sin i = sin e at the convex face, flat back face at depth t):
// - Angle of view a: the ray entering at the apex meets the face along its normal, bends to e with
//   sin(viewing angle) = n sin(e) and reaches the back plane at -t tan(e). The sweep -a/2..a/2 must move that
//   point across one cell of width L: t tan(asin(sin(a/2) / n)) = L / 2.
// - Focus: a single refracting face of radius R images an object at distance D to a depth t inside the glass
//   where (small angles of Snell's law) 1/D + n/t = (n - 1)/R, so R = (n - 1) / (n/t + 1/D).
// - R stays at least L/2 so that the arc spans the lenticule.
// - The ray through the centre of curvature is not bent; that centre lies h = t - R above the print, so
//   lenticules of pitch L (D - h) / D line up with cells of width L as seen from D: the optical pitch an
//   interlacer works with is the pitch seen from the viewing distance.
SphericalLens SphericalLens::lensWithOptimalFocusOnBackPlane(double refractiveIndex, double angleOfView,
                                                             double lensWidth, double distance)
{
    SphericalLens lens;
    const double n = std::clamp(finiteOr(refractiveIndex, 1.5), 1.0, 4.0);
    const double a = std::clamp(finiteOr(angleOfView, 0.6981317007977318), 1e-3, 3.1);
    const double givenWidth = finiteOr(lensWidth, 0.0);
    const double width = givenWidth > 0.0 ? givenWidth : 1.0 / 60.0;
    const double givenDistance = finiteOr(distance, 0.0);
    const double d = givenDistance > 0.0 ? givenDistance : 20.0;

    const double inside = std::asin(std::sin(0.5 * a) / n);
    const double t = 0.5 * width / std::tan(inside);
    const double radius = std::max((n - 1.0) / (n / t + 1.0 / d), 0.5 * width);
    const double h = t - radius;

    lens.m_refractiveIndex = n;
    lens.m_angleOfView = a;
    lens.m_width = width;
    lens.m_distance = d;
    lens.m_thickness = t;
    lens.m_radius = radius;
    lens.m_pitch = (d > 2.0 * std::abs(h)) ? width * (d - h) / d : width;
    return lens;
}

double SphericalLens::getSag() const
{
    const double half = 0.5 * m_pitch;
    return m_radius - std::sqrt(std::max(0.0, m_radius * m_radius - half * half));
}

double SphericalLens::backPlaneOffset(double viewingAngle) const
{
    const double s = std::sin(viewingAngle) / m_refractiveIndex;
    return -m_thickness * std::tan(std::asin(std::clamp(s, -1.0, 1.0)));
}
