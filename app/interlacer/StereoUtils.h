#pragma once

// Stereo formulas of the camera line and the calculators; angles in radians.
class StereoUtils
{
public:
    static double simplifiedStereoBase(double angle, double distance);
    // pitch in lenses per inch, resolution in pixels per inch; the result is a depth in inches.
    static double lenticularDepthOfField(double pitch, double resolution, double angle);
    static double stereoBase(double a, double angle, double c, double distance);
};
