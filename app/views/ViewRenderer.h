#pragma once

#include <opencv2/core.hpp>

#include <functional>
#include <vector>

// Makes a view between or beyond source pictures whose disparity is known. A source at position p with
// disparity d shows a point at x where the view at position t shows it at x - (t - p) * d: near (larger d) moves
// left as t grows. Each source is warped with occlusion order (the nearer point wins), the sources are blended by
// their distance to the view, and what no source sees is filled from the background beside it.
class ViewRenderer
{
public:
    using Cancel = std::function<bool()>;

    struct Source
    {
        cv::Mat picture;   // 8-bit, three channels
        cv::Mat disparity; // CV_32F, the picture's size
        double position = 0.0;
    };

    // Sources of one size; an empty picture when cancelled.
    static cv::Mat render(const std::vector<Source>& sources, double position, const Cancel& cancelled);
};
