#include "VideoUtils.h"

#include <cmath>

VideoParams VideoUtils::videoParams(double angle, double step)
{
    // Computed in radians as given: whole-degree shortcuts change the count at 15, 30, 60 degrees and more.
    const double count = std::floor(angle / step) + 1.0;
    // A count no int holds (a step of 0, a non-number) is no usable sweep.
    const int frames = std::isfinite(count) && std::fabs(count) < 2147483647.0 ? static_cast<int>(count) : 0;
    // The IEEE remainder, not fmod: a quotient's fraction above one half gives a negative r.
    const double r = std::remainder(angle, step);
    return VideoParams((angle - r) * -0.5, step, frames);
}

VideoParams VideoUtils::anaglyphVideoParams(double angle, double step, double eyesAngle)
{
    return videoParams(angle - eyesAngle, step);
}

double VideoUtils::eyesAngle(double eyesDistance, double distance)
{
    return 2.0 * std::atan(eyesDistance * 0.5 / distance);
}
