#include "LensUtils.h"

#include <cmath>

// The interlacer places n cameras evenly on a line of length B = 2 d tan(a/2) at the viewing distance d, camera i
// at -B/2 + (i + 1/2) B/n, and repeats the line beyond its ends. Each picture's weight is a tent around its
// camera; the s side pictures at each end get no weight, and the first and last remaining pictures blend into
// each other over (2s + 1) B/n across the wrap, from the last remaining camera to the first one repeated. That
// blend is the flip. Outside it, between the first and the last remaining cameras, the views follow each other
// in order: a stretch of (n - 2s - 1) B/n centred on the line, seen from the sheet under
// 2 atan((n - 2s - 1)/n tan(a/2)).
double LensUtils::nonFlippingAngle(double angleOfView, unsigned int pictureCount, unsigned int sidePictures)
{
    if (!std::isfinite(angleOfView) || pictureCount == 0)
        return 0.0;
    const double remaining = double(pictureCount) - 2.0 * double(sidePictures) - 1.0;
    if (remaining <= 0.0)
        return 0.0;
    const double fraction = remaining / double(pictureCount);
    return 2.0 * std::atan(fraction * std::tan(0.5 * std::abs(angleOfView)));
}
