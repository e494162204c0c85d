#include "ImageDenoiser.h"

#include <QCoreApplication>
#include <QDebug>

#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("ImageDenoiser", text);
}
} // namespace

ImageDenoiser::~ImageDenoiser() = default;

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

QImage ImageDenoiser::denoise(const QImage& image) const
{
    if (image.isNull()) {
        report(0, Status::FAILED, tr("There is no image to denoise."));
        return image;
    }
    // OpenCV's colour denoiser expects blue, green, red.
    const QImage source = image.convertToFormat(QImage::Format_BGR888);
    QImage result(source.size(), QImage::Format_BGR888);
    if (source.isNull() || result.isNull()) {
        report(0, Status::FAILED, tr("Not enough memory to denoise the image."));
        return image;
    }
    report(0, Status::RUNNING, tr("Denoising image"));

    const int width = source.width();
    const int height = source.height();
    const cv::Mat in(height, width, CV_8UC3, const_cast<uchar*>(source.constBits()), size_t(source.bytesPerLine()));
    cv::Mat out(height, width, CV_8UC3, result.bits(), size_t(result.bytesPerLine()));
    const int columns = (width + TILE_SIZE - 1) / TILE_SIZE;
    const int rows = (height + TILE_SIZE - 1) / TILE_SIZE;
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
                if (failed || stopped || (m_controller && m_controller->isInterrupted())) {
                    stopped = true;
                    return;
                }
                const int x0 = (tile % columns) * TILE_SIZE;
                const int y0 = (tile / columns) * TILE_SIZE;
                const int x1 = std::min(x0 + TILE_SIZE, width);
                const int y1 = std::min(y0 + TILE_SIZE, height);
                const int ox0 = std::max(0, x0 - OVERLAP);
                const int oy0 = std::max(0, y0 - OVERLAP);
                const int ox1 = std::min(width, x1 + OVERLAP);
                const int oy1 = std::min(height, y1 + OVERLAP);
                try {
                    cv::Mat denoised;
                    cv::fastNlMeansDenoisingColored(in(cv::Rect(ox0, oy0, ox1 - ox0, oy1 - oy0)), denoised, STRENGTH,
                                                    STRENGTH, TEMPLATE_WINDOW, SEARCH_WINDOW);
                    denoised(cv::Rect(x0 - ox0, y0 - oy0, x1 - x0, y1 - y0))
                        .copyTo(out(cv::Rect(x0, y0, x1 - x0, y1 - y0)));
                } catch (const cv::Exception& error) {
                    qCritical().noquote() << "Denoiser failed:" << error.what();
                    failed = true;
                    return;
                }
                const int value = int(qint64(done.fetch_add(1) + 1) * 100 / tiles);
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
    if (stopped)
        return image;
    return result.convertToFormat(QImage::Format_RGB32);
}
