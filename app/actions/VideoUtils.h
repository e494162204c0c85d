#pragma once

#include "VideoParams.h"

// The formulas of a video's sweep. Angles in radians, distances in inches.
class VideoUtils
{
public:
    VideoUtils() = delete;

    // Distance between the two eyes of a stereo frame.
    static constexpr double STANDARD_EYES_DISTANCE = 2.5;

    // Frames step apart covering angle, centred on zero (or on -step / 2, see remainder()).
    static VideoParams videoParams(double angle, double step);
    // The same over angle - eyesAngle, so that both eyes of every stereo frame stay inside angle.
    static VideoParams anaglyphVideoParams(double angle, double step, double eyesAngle);
    // Angle under which two eyes eyesDistance apart are seen from distance.
    static double eyesAngle(double eyesDistance, double distance);
};
