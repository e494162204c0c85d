/*
 * Filters an image tile by tile on several threads and passes progress to a status controller.
 * denoise first picks the filter strength, either the fixed parameter or one scaled from
 * estimateNoise, and skips the filter when the measured noise is below the floor. Workers read
 * padded tiles from one shared image and write just the unpadded cores into another, so pixel
 * writes need no lock. Shared flags let a failure or an interruption hold back the tiles not yet
 * begun; the caller then gets the input back.
 */
#include "ImageDenoiser.h"

#include <QCoreApplication>
#include <QDebug>

#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("ImageDenoiser", text);
}
} // namespace

ImageDenoiser::~ImageDenoiser() = default;

// Set this before denoise starts, because the workers read the pointer without a lock. With no
// controller the filter runs unreported and cannot be interrupted.
void ImageDenoiser::setStatusController(std::shared_ptr<StatusController> controller)
{
    m_controller = std::move(controller);
}

void ImageDenoiser::report(unsigned char value, Status::State state, const QString& message) const
{
    if (!m_controller)
        return;
    m_controller->setStatus(StatusBuilder::builder()
                                ->setValue(value)
                                .setMessage(message)
                                .setDescription(tr("Denoising"))
                                .setInterruptable(true)
                                .setIndeterminate(false)
                                .setState(state)
                                .build());
}

double ImageDenoiser::estimateNoise(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The mask needs a neighbour on every side. A smaller image counts as noiseless, which with
    // the default floor means it is not filtered.
    if (grey.width() < 3 || grey.height() < 3)
        return 0.0;
    // |L| of the 3 x 3 mask (1 -2 1 / -2 4 -2 / 1 -2 1), whose response to white noise of deviation s has the
    // deviation 6 s; the median of |L| over 0.6745 is that deviation for Gaussian noise. Counted in a histogram.
    std::vector<quint32> histogram(256 * 16 + 1, 0);
    quint64 count = 0;
    for (int y = 1; y + 1 < grey.height(); ++y) {
        const uchar* up = grey.constScanLine(y - 1);
        const uchar* row = grey.constScanLine(y);
        const uchar* down = grey.constScanLine(y + 1);
        for (int x = 1; x + 1 < grey.width(); ++x) {
            const int l = up[x - 1] - 2 * up[x] + up[x + 1] - 2 * row[x - 1] + 4 * row[x] - 2 * row[x + 1] +
                          down[x - 1] - 2 * down[x] + down[x + 1];
            // The positive weights add up to 8, so the largest response is 8 * 255 = 2040, well
            // inside the 4097 bins.
            ++histogram[std::min<std::size_t>(std::size_t(std::abs(l)), histogram.size() - 1)];
            ++count;
        }
    }
    quint64 seen = 0;
    std::size_t median = 0;
    for (; median < histogram.size(); ++median) {
        seen += histogram[median];
        // Stops at the first bin that brings the running count to half of all responses. A median
        // of 17 gives 17 / 0.6745 / 6 = 4.2 grey levels, just above the default floor of 4; 16
        // gives 3.95 and stays below it.
        if (seen * 2 >= count)
            break;
    }
    return double(median) / 0.6745 / 6.0;
}

QImage ImageDenoiser::denoise(const QImage& image) const
{
    if (image.isNull()) {
        report(0, Status::FAILED, tr("There is no image to denoise."));
        return image;
    }
    // OpenCV's colour denoiser expects blue, green, red.
    const QImage source = image.convertToFormat(QImage::Format_BGR888);
    if (source.isNull()) {
        report(0, Status::FAILED, tr("Not enough memory to denoise the image."));
        return image;
    }
    report(0, Status::RUNNING, tr("Denoising image"));
    // A fixed strength makes the measurement needless, and the floor then does not apply either.
    const double noise = m_parameters.strength > 0.0f ? 0.0 : estimateNoise(source);
    if (m_parameters.strength <= 0.0f && noise < m_parameters.noiseFloor) {
        report(100, Status::RUNNING, tr("Denoising image"));
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage result(source.size(), QImage::Format_BGR888);
    if (result.isNull()) {
        report(0, Status::FAILED, tr("Not enough memory to denoise the image."));
        return image;
    }

    const int width = source.width();
    const int height = source.height();
    // Both matrices are headers over the QImages' own memory, so the images must outlive them. The
    // stride is passed because QImage pads rows to four bytes: 5 pixels take 15 bytes but the row
    // has 16.
    const cv::Mat in(height, width, CV_8UC3, const_cast<uchar*>(source.constBits()), size_t(source.bytesPerLine()));
    cv::Mat out(height, width, CV_8UC3, result.bits(), size_t(result.bytesPerLine()));
    const int tileSize = std::max(32, m_parameters.tileSize);
    // Rounded up so that a partial tile covers the rest: 600 pixels at tile size 256 give 855 /
    // 256 = 3 columns, the last 88 wide.
    const int columns = (width + tileSize - 1) / tileSize;
    const int rows = (height + tileSize - 1) / tileSize;
    // Both windows' half sizes together stay inside the overlap, so tiles join without seams.
    const int searchWindow = std::clamp(m_parameters.searchWindow | 1, 3, 21);
    // Setting the lowest bit makes the window odd, so that it has a centre pixel: 4 becomes 5. At
    // the upper limits the half sizes are 10 + 3 = 13, within the overlap of 16.
    const int templateWindow = std::clamp(m_parameters.templateWindow | 1, 1, 7);
    const float strength =
        m_parameters.strength > 0.0f ? m_parameters.strength : float(m_parameters.strengthPerSigma * noise);
    const int tiles = columns * rows;

    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> stopped{false};
    std::mutex reportMutex;
    int reported = 0;
    // Tiles run side by side on OpenCV's own threads; within one tile the library then works serially.
    cv::parallel_for_(
        cv::Range(0, tiles),
        [&](const cv::Range& range) {
            for (int tile = range.start; tile < range.end; ++tile) {
                // Polled once per tile, so a tile already in the filter is finished first. A
                // failure elsewhere also sets stopped here, which is why failed is tested first
                // after the loop.
                if (failed || stopped || (m_controller && m_controller->isInterrupted())) {
                    stopped = true;
                    return;
                }
                const int x0 = (tile % columns) * tileSize;
                const int y0 = (tile / columns) * tileSize;
                const int x1 = std::min(x0 + tileSize, width);
                const int y1 = std::min(y0 + tileSize, height);
                const int ox0 = std::max(0, x0 - OVERLAP);
                const int oy0 = std::max(0, y0 - OVERLAP);
                const int ox1 = std::min(width, x1 + OVERLAP);
                const int oy1 = std::min(height, y1 + OVERLAP);
                try {
                    cv::Mat denoised;
                    cv::fastNlMeansDenoisingColored(in(cv::Rect(ox0, oy0, ox1 - ox0, oy1 - oy0)), denoised, strength,
                                                    strength, templateWindow, searchWindow);
                    // Cuts the padding off again. The cores do not overlap, so threads write to
                    // separate pixels of the result.
                    denoised(cv::Rect(x0 - ox0, y0 - oy0, x1 - x0, y1 - y0))
                        .copyTo(out(cv::Rect(x0, y0, x1 - x0, y1 - y0)));
                } catch (const cv::Exception& error) {
                    qCritical().noquote() << "Denoiser failed:" << error.what();
                    failed = true;
                    return;
                }
                // fetch_add returns the count before this tile, hence the + 1. Three tiles give
                // 33, 66 and 100; the 64-bit product keeps the multiplication by 100 from
                // overflowing.
                const int value = int(qint64(done.fetch_add(1) + 1) * 100 / tiles);
                // A thread with a lower count may get here after one with a higher count; the lock
                // and the comparison keep the reported values rising.
                std::lock_guard<std::mutex> lock(reportMutex);
                if (value > reported) {
                    reported = value;
                    report(static_cast<unsigned char>(value), Status::RUNNING, tr("Denoising image"));
                }
            }
        },
        tiles);

    if (failed) {
        report(0, Status::FAILED, tr("The image could not be denoised."));
        return image;
    }
    // An interruption is not reported here, and the partly filled result is dropped.
    if (stopped)
        return image;
    return result.convertToFormat(QImage::Format_RGB32);
}
