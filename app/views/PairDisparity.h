#pragma once

#include <opencv2/core.hpp>

#include <functional>

// The disparity of a stereo pair for each of its two pictures, in pixels of the pictures (a point at x in the left
// picture is at x - d in the right one; near is larger). Matched by semi-global matching, at a reduced size for
// large pictures and brought back to full size guided by the pictures' edges; what fails the left-right
// consistency check (occlusions, mismatches) takes the disparity of the background beside it.
class PairDisparity
{
public:
    using Cancel = std::function<bool()>;

    struct Result
    {
        cv::Mat left;  // CV_32F, the left picture's size
        cv::Mat right; // CV_32F
    };

    // The widest picture matched at full size.
    static constexpr int MATCH_WIDTH = 1600;

    // Both pictures 8-bit three channels of one size; the disparities looked for lie in [minDisparity,
    // maxDisparity] (pixels). An empty result when cancelled.
    static Result compute(const cv::Mat& left, const cv::Mat& right, double minDisparity, double maxDisparity,
                          const Cancel& cancelled);
};
