#include "JobValues.h"

#include "InterlacerWorker.h"

#include <cmath>

namespace {
// No inch of a print, and no lens, holds more pixels than the largest print has on a side.
constexpr double kMaxPixels = InterlacerWorker::MAX_PIXELS;
} // namespace

bool JobValues::positiveFinite(double value)
{
    return std::isfinite(value) && value > 0.0;
}

JobValues::Problem JobValues::check(double lensWidth, double horizontalResolution, double verticalResolution)
{
    if (!positiveFinite(lensWidth))
        return Problem::PITCH;
    if (!positiveFinite(horizontalResolution) || !positiveFinite(verticalResolution) ||
        horizontalResolution > kMaxPixels || verticalResolution > kMaxPixels)
        return Problem::RESOLUTION;
    // The pixel columns under one lens are counted in an int.
    if (!(horizontalResolution * lensWidth <= kMaxPixels))
        return Problem::PITCH;
    return Problem::NONE;
}
