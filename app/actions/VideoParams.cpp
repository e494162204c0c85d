/*
 * Stores the three values of a sweep exactly as given, with no check.
 */
#include "VideoParams.h"

VideoParams::VideoParams(double startAngle, double angleIncrement, int frames)
    : m_startAngle(startAngle), m_angleIncrement(angleIncrement), m_frames(frames)
{
}
