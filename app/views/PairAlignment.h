#pragma once

#include <opencv2/core.hpp>

// How far a stereo pair is out of line, measured by matching features: the right picture's vertical shift and
// rotation against the left one, and the range of horizontal disparities the matches show.
class PairAlignment
{
public:
    struct Result
    {
        bool measured = false; // too few matches leave the pair as it is
        int matches = 0;
        // Right picture rows to move down (pixels) and its rotation (radians, about the centre) to meet the left.
        double shift = 0.0;
        double angle = 0.0;
        // The largest vertical offset between the pictures, at their left or right edge (pixels).
        double offset = 0.0;
        // Disparity (left x less right x, pixels) the matches cover; meaningful when measured.
        double minDisparity = 0.0;
        double maxDisparity = 0.0;
    };

    // Both pictures 8-bit, three channels, of one size.
    static Result measure(const cv::Mat& left, const cv::Mat& right);
    // The right picture turned and shifted by the measured amounts, so its rows meet the left picture's.
    static cv::Mat align(const cv::Mat& right, const Result& result);
};
