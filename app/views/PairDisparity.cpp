#include "PairDisparity.h"

#include "ParallelBands.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// The matcher runs on bands of fixed height with overlap, so the result does not depend on how many threads
// there are, and a cancel is seen between bands.
constexpr int kBandRows = 96;
constexpr int kBandOverlap = 24;
constexpr int kBlock = 5;
constexpr float kInvalid = -1e9f;
// Disparities of one point seen from both pictures agree to within this (pixels of the matched size).
constexpr float kConsistency = 1.0f;

int roundUp16(int value)
{
    return (value + 15) / 16 * 16;
}

// SGBM of first against second (disparity = x in first less x in second), band by band.
bool matchBands(const cv::Mat& first, const cv::Mat& second, int minDisparity, int disparities, cv::Mat& out,
                const PairDisparity::Cancel& cancelled, std::atomic<bool>& stop, int band)
{
    const int rows = first.rows;
    const int top = band * kBandRows;
    const int bottom = std::min(rows, top + kBandRows);
    const int from = std::max(0, top - kBandOverlap);
    const int to = std::min(rows, bottom + kBandOverlap);
    if (stop.load() || (cancelled && cancelled())) {
        stop.store(true);
        return false;
    }
    cv::Ptr<cv::StereoSGBM> matcher =
        cv::StereoSGBM::create(minDisparity, disparities, kBlock, 8 * 3 * kBlock * kBlock, 32 * 3 * kBlock * kBlock, -1,
                               31, 5, 100, 2, cv::StereoSGBM::MODE_SGBM);
    cv::Mat raw;
    matcher->compute(first.rowRange(from, to), second.rowRange(from, to), raw);
    const float lowest = float(minDisparity);
    for (int y = top; y < bottom; ++y) {
        const short* in = raw.ptr<short>(y - from);
        float* o = out.ptr<float>(y);
        for (int x = 0; x < first.cols; ++x) {
            const float d = in[x] / 16.0f;
            o[x] = d < lowest ? kInvalid : d;
        }
    }
    return true;
}

// A point's disparity must be found again from the other picture: x - d there for the left, x + d for the right.
void crossCheck(const cv::Mat& left, const cv::Mat& right, cv::Mat& leftChecked, cv::Mat& rightChecked)
{
    leftChecked = left.clone();
    rightChecked = right.clone();
    const int width = left.cols;
    ParallelBands::run(uint64_t(left.rows), 16, [&](uint64_t first, uint64_t last) {
        for (int y = int(first); y < int(last); ++y) {
            const float* l = left.ptr<float>(y);
            const float* r = right.ptr<float>(y);
            float* lo = leftChecked.ptr<float>(y);
            float* ro = rightChecked.ptr<float>(y);
            for (int x = 0; x < width; ++x) {
                if (l[x] > kInvalid) {
                    const int xr = int(std::lround(x - l[x]));
                    if (xr < 0 || xr >= width || !(r[xr] > kInvalid) || std::abs(r[xr] - l[x]) > kConsistency)
                        lo[x] = kInvalid;
                }
                if (r[x] > kInvalid) {
                    const int xl = int(std::lround(x + r[x]));
                    if (xl < 0 || xl >= width || !(l[xl] > kInvalid) || std::abs(l[xl] - r[x]) > kConsistency)
                        ro[x] = kInvalid;
                }
            }
        }
    });
}

// Patches that passed the check inside unknown regions: the parts of the two pictures that neither sees of the
// other can match each other by chance, consistently. Left in, they split an occlusion's run, whose fill then takes
// a near object's disparity beside it, and show as blotches and streaks beside the object in the views.
void dropIslands(cv::Mat& disparity)
{
    constexpr short kUnknown = std::numeric_limits<short>::min();
    cv::Mat fixed;
    disparity.convertTo(fixed, CV_16S, 16.0);
    fixed.setTo(cv::Scalar(kUnknown), disparity <= kInvalid);
    // Regions of up to 1/1500 of the matched picture whose disparities lie within 2 pixels of one another; as with
    // the matcher's own speckle filter, a small object of a depth of its own goes too and takes its surroundings'.
    cv::filterSpeckles(fixed, kUnknown, std::max(100, disparity.cols * disparity.rows / 1500), 2 * 16);
    disparity.setTo(cv::Scalar(kInvalid), fixed == kUnknown);
}

// Each run of unknown disparity takes the lesser (farther) of its two neighbours: what one picture does not see
// of the other is hidden behind something nearer, so it lies on the background.
void fillFromBackground(cv::Mat& disparity, float fallback)
{
    const int width = disparity.cols;
    ParallelBands::run(uint64_t(disparity.rows), 16, [&](uint64_t first, uint64_t last) {
        for (int y = int(first); y < int(last); ++y) {
            float* d = disparity.ptr<float>(y);
            int x = 0;
            while (x < width) {
                if (d[x] > kInvalid) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width && !(d[x] > kInvalid))
                    ++x;
                const bool hasLeft = start > 0;
                const bool hasRight = x < width;
                float value = fallback;
                if (hasLeft && hasRight)
                    value = std::min(d[start - 1], d[x]);
                else if (hasLeft)
                    value = d[start - 1];
                else if (hasRight)
                    value = d[x];
                std::fill(d + start, d + x, value);
            }
        }
    });
}

// Joint bilateral upsampling: each full-size pixel takes the matched disparities around it, weighted by
// distance and by how alike their colours are to its own, so the disparity's edges follow the picture's.
cv::Mat upsample(const cv::Mat& disparity, const cv::Mat& small, const cv::Mat& picture, double factor,
                 const PairDisparity::Cancel& cancelled)
{
    std::atomic<bool> stop{false};
    cv::Mat out(picture.size(), CV_32F);
    std::array<float, 3 * 255 + 1> colourWeight;
    constexpr double kColourSigma = 14.0;
    for (size_t i = 0; i < colourWeight.size(); ++i) {
        const double diff = double(i) / 3.0;
        colourWeight[i] = float(std::exp(-diff * diff / (2.0 * kColourSigma * kColourSigma)));
    }
    const double scale = double(small.cols) / picture.cols;
    const double scaleY = double(small.rows) / picture.rows;
    const int sw = small.cols;
    const int sh = small.rows;
    ParallelBands::run(uint64_t(picture.rows), 16, [&](uint64_t first, uint64_t last) {
        for (int y = int(first); y < int(last); ++y) {
            if ((y - int(first)) % 32 == 0 && (stop.load() || (cancelled && cancelled()))) {
                stop.store(true);
                return;
            }
            const double sy = (y + 0.5) * scaleY - 0.5;
            const int cy = int(std::lround(sy));
            const cv::Vec3b* p = picture.ptr<cv::Vec3b>(y);
            float* o = out.ptr<float>(y);
            for (int x = 0; x < picture.cols; ++x) {
                const double sx = (x + 0.5) * scale - 0.5;
                const int cx = int(std::lround(sx));
                float sum = 0.0f;
                float weights = 0.0f;
                for (int j = -1; j <= 1; ++j) {
                    const int yy = std::clamp(cy + j, 0, sh - 1);
                    const float wy = std::max(0.0f, 1.5f - float(std::abs(yy - sy)));
                    const cv::Vec3b* s = small.ptr<cv::Vec3b>(yy);
                    const float* d = disparity.ptr<float>(yy);
                    for (int i = -1; i <= 1; ++i) {
                        const int xx = std::clamp(cx + i, 0, sw - 1);
                        const float wx = std::max(0.0f, 1.5f - float(std::abs(xx - sx)));
                        const int diff =
                            std::abs(p[x][0] - s[xx][0]) + std::abs(p[x][1] - s[xx][1]) + std::abs(p[x][2] - s[xx][2]);
                        const float w = wx * wy * colourWeight[size_t(diff)] + 1e-6f;
                        sum += w * d[xx];
                        weights += w;
                    }
                }
                o[x] = float(sum / weights * factor);
            }
        }
    });
    return stop.load() ? cv::Mat() : out;
}
} // namespace

PairDisparity::Result PairDisparity::compute(const cv::Mat& left, const cv::Mat& right, double minDisparity,
                                             double maxDisparity, const Cancel& cancelled)
{
    const double scale = std::min(1.0, double(MATCH_WIDTH) / left.cols);
    cv::Mat smallLeft = left;
    cv::Mat smallRight = right;
    if (scale < 1.0) {
        cv::resize(left, smallLeft, cv::Size(), scale, scale, cv::INTER_AREA);
        cv::resize(right, smallRight, cv::Size(), scale, scale, cv::INTER_AREA);
    }
    const int width = smallLeft.cols;
    // Features miss parts of a scene (a smooth near surface): the range reaches a little past them.
    const int margin = std::max(8, width / 40);
    int low = int(std::floor(minDisparity * scale)) - margin;
    int high = int(std::ceil(maxDisparity * scale)) + margin;
    // Nothing can be matched beyond half the picture.
    low = std::max(low, -width / 2);
    high = std::min(std::max(high, low + 16), width / 2);
    const int disparities = roundUp16(std::max(16, high - low));

    // The right picture's disparity is the left one's of the mirrored pair.
    cv::Mat flippedLeft, flippedRight;
    cv::flip(smallLeft, flippedLeft, 1);
    cv::flip(smallRight, flippedRight, 1);
    cv::Mat leftRaw(smallLeft.size(), CV_32F), flippedRaw(smallLeft.size(), CV_32F);
    const int bands = (smallLeft.rows + kBandRows - 1) / kBandRows;
    std::atomic<bool> stop{false};
    ParallelBands::run(uint64_t(2 * bands), 1, [&](uint64_t first, uint64_t last) {
        for (uint64_t job = first; job < last; ++job) {
            const int band = int(job / 2);
            if (job % 2 == 0)
                matchBands(smallLeft, smallRight, low, disparities, leftRaw, cancelled, stop, band);
            else
                matchBands(flippedRight, flippedLeft, low, disparities, flippedRaw, cancelled, stop, band);
        }
    });
    if (stop.load())
        return Result{};
    cv::Mat rightRaw;
    cv::flip(flippedRaw, rightRaw, 1);

    cv::Mat leftChecked, rightChecked;
    crossCheck(leftRaw, rightRaw, leftChecked, rightChecked);
    dropIslands(leftChecked);
    dropIslands(rightChecked);
    const float fallback = float(low + margin);
    fillFromBackground(leftChecked, fallback);
    fillFromBackground(rightChecked, fallback);
    // Single wrong matches that passed the check.
    cv::medianBlur(leftChecked, leftChecked, 5);
    cv::medianBlur(rightChecked, rightChecked, 5);
    if (cancelled && cancelled())
        return Result{};

    Result result;
    if (scale >= 1.0) {
        result.left = leftChecked;
        result.right = rightChecked;
        return result;
    }
    result.left = upsample(leftChecked, smallLeft, left, double(left.cols) / width, cancelled);
    if (result.left.empty())
        return Result{};
    result.right = upsample(rightChecked, smallRight, right, double(left.cols) / width, cancelled);
    if (result.right.empty())
        return Result{};
    return result;
}
