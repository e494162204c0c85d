#include "PairAlignment.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Features are found on a picture of at most this width: finer adds time, not precision (the fit averages).
constexpr int kFeatureWidth = 2048;
constexpr int kMinMatches = 12;
constexpr int kPatch = 31;

cv::Mat featureGrey(const cv::Mat& picture, double scale)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    if (scale < 1.0)
        cv::resize(grey, grey, cv::Size(), scale, scale, cv::INTER_AREA);
    return grey;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[middle];
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    const size_t at = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[at];
}
} // namespace

PairAlignment::Result PairAlignment::measure(const cv::Mat& left, const cv::Mat& right)
{
    Result result;
    const double scale = std::min(1.0, double(kFeatureWidth) / left.cols);
    const cv::Mat leftGrey = featureGrey(left, scale);
    const cv::Mat rightGrey = featureGrey(right, scale);

    // Features keep clear of the border by their patch's size: a smaller picture has none (and the detector's
    // pyramid would shrink it to nothing).
    if (leftGrey.cols < 2 * kPatch + 1 || leftGrey.rows < 2 * kPatch + 1)
        return result;
    // A low corner threshold finds enough features on soft pictures too.
    cv::Ptr<cv::ORB> orb = cv::ORB::create(5000, 1.2f, 8, kPatch, 0, 2, cv::ORB::HARRIS_SCORE, kPatch, 8);
    std::vector<cv::KeyPoint> leftPoints, rightPoints;
    cv::Mat leftDescriptors, rightDescriptors;
    orb->detectAndCompute(leftGrey, cv::noArray(), leftPoints, leftDescriptors);
    orb->detectAndCompute(rightGrey, cv::noArray(), rightPoints, rightDescriptors);
    if (leftPoints.size() < size_t(kMinMatches) || rightPoints.size() < size_t(kMinMatches))
        return result;
    // A match counts when it is clearly better than the second best (ratio test).
    std::vector<std::vector<cv::DMatch>> candidates;
    cv::BFMatcher(cv::NORM_HAMMING).knnMatch(leftDescriptors, rightDescriptors, candidates, 2);

    // dy = shift + angle * (xRight - cx): the rows' offset for a small turn about the centre. Matches farther
    // apart than a third of the picture, or more than a tenth of its height off, are no pair's.
    const double cx = 0.5 * (leftGrey.cols - 1);
    const double farthest = leftGrey.cols / 3.0;
    const double highest = leftGrey.rows / 10.0;
    std::vector<double> xs, dys, dxs;
    for (const std::vector<cv::DMatch>& candidate : candidates) {
        if (candidate.size() < 2 || candidate[0].distance >= 0.8f * candidate[1].distance)
            continue;
        const cv::Point2f l = leftPoints[size_t(candidate[0].queryIdx)].pt;
        const cv::Point2f r = rightPoints[size_t(candidate[0].trainIdx)].pt;
        if (std::abs(l.x - r.x) > farthest || std::abs(l.y - r.y) > highest)
            continue;
        xs.push_back(r.x - cx);
        dys.push_back(l.y - r.y);
        dxs.push_back(l.x - r.x);
    }
    if (xs.size() < size_t(kMinMatches))
        return result;

    double shift = median(dys);
    double angle = 0.0;
    std::vector<bool> inlier(xs.size(), true);
    for (int round = 0; round < 6; ++round) {
        std::vector<double> residuals(xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            residuals[i] = std::abs(dys[i] - shift - angle * xs[i]);
        const double limit = std::max(1.0, 3.0 * 1.4826 * median(residuals));
        double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            inlier[i] = residuals[i] <= limit;
            if (!inlier[i])
                continue;
            sw += 1;
            sx += xs[i];
            sy += dys[i];
            sxx += xs[i] * xs[i];
            sxy += xs[i] * dys[i];
        }
        if (sw < kMinMatches)
            return result;
        const double det = sw * sxx - sx * sx;
        if (det > 1e-9) {
            angle = (sw * sxy - sx * sy) / det;
            shift = (sy - angle * sx) / sw;
        } else {
            angle = 0.0;
            shift = sy / sw;
        }
    }

    std::vector<double> inlierDx;
    for (size_t i = 0; i < xs.size(); ++i)
        if (inlier[i])
            inlierDx.push_back(dxs[i]);
    result.measured = true;
    result.matches = int(inlierDx.size());
    result.shift = shift / scale;
    result.angle = angle;
    const double half = 0.5 * (left.cols - 1);
    result.offset = std::max(std::abs(result.shift - angle * half), std::abs(result.shift + angle * half));
    result.minDisparity = quantile(inlierDx, 0.01) / scale;
    result.maxDisparity = quantile(inlierDx, 0.99) / scale;
    return result;
}

cv::Mat PairAlignment::align(const cv::Mat& right, const Result& result)
{
    // Image rows point down: turning by the angle moves a point right of the centre down by angle * dx.
    const double c = std::cos(result.angle);
    const double s = std::sin(result.angle);
    const double cx = 0.5 * (right.cols - 1);
    const double cy = 0.5 * (right.rows - 1);
    const cv::Matx23d move(c, -s, cx - c * cx + s * cy, s, c, cy - s * cx - c * cy + result.shift);
    cv::Mat aligned;
    cv::warpAffine(right, aligned, move, right.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return aligned;
}
