/*
 * Stateless formulas built on the width 2·distance·tan(angle/2) that an angle spans at a distance.
 */
#include "StereoUtils.h"

#include <cmath>

double StereoUtils::simplifiedStereoBase(double angle, double distance)
{
    return 2.0 * distance * std::tan(angle / 2.0);
}

double StereoUtils::lenticularDepthOfField(double pitch, double resolution, double angle)
{
    return resolution / (std::tan(angle / 2.0) * pitch * pitch);
}

double StereoUtils::stereoBase(double a, double angle, double c, double distance)
{
    // Zero, negative and NaN c stop here, before the division; c equal to distance leaves only the
    // angle term.
    if (!(c > 0.0))
        return 0.0;
    return std::fabs(distance / c - 1.0) * a + 2.0 * distance * std::tan(angle / 2.0);
}
