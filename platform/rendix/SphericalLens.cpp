#include "SphericalLens.h"

#include <algorithm>
#include <cmath>

namespace {
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}
} // namespace

// Derivation (flat back face carrying the print at depth t below the apex, convex face of radius R whose centre
// of curvature C lies h = t - R above the print; Snell's law n sin(e) = sin(i) at the convex face):
// - Angle of view a: a ray aimed at C meets the face along its normal and is not bent, at any angle. The bundle
//   from a viewer at angle r is the on-axis bundle turned about C, so it gathers where that ray meets the print,
//   at -h tan(r). The sweep -a/2..a/2 must move this point across one cell of width L: h = L / (2 tan(a/2)).
// - Focus: a single refracting face images an object at distance D to a depth t inside the glass where (Snell's
//   law at small angles) 1/D + n/t = (n - 1)/R. With t = h + R this is R^2 + (h + D) R - (n - 1) D h = 0,
//   whose positive root is R (for a distant viewer R = (n - 1) h and t = n h).
// - R stays at least L/2 so that the arc spans the lenticule; the angle of view is kept and the focus gives way.
// - Pitch: seen from D through the unbent rays, lenticules of pitch L (D - h) / D line up with cells of width L on
//   the print: the optical pitch an interlacer works with is the pitch seen from the viewing distance.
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

    const double h = 0.5 * width / std::tan(0.5 * a);
    const double b = h + d;
    const double focused = 0.5 * (std::sqrt(b * b + 4.0 * (n - 1.0) * d * h) - b);
    const double radius = std::max(focused, 0.5 * width);

    lens.m_refractiveIndex = n;
    lens.m_angleOfView = a;
    lens.m_width = width;
    lens.m_distance = d;
    lens.m_thickness = h + radius;
    lens.m_radius = radius;
    lens.m_pitch = (d > 2.0 * h) ? width * (d - h) / d : width;
    return lens;
}

double SphericalLens::getSag() const
{
    const double half = 0.5 * m_pitch;
    return m_radius - std::sqrt(std::max(0.0, m_radius * m_radius - half * half));
}
