/*
 * Feeds ImageDenoiser with pictures made in code and checks by numbers how far the pixels stray
 * from grey and which status reports come. The input is the same on each run, so the limits can be
 * fixed. Tests about reports go through recordDenoise(), which attaches a StatusController and
 * collects what it sends during denoise(); the others call denoise() directly.
 */
#include "TestSupport.h"

#include "ImageDenoiser.h"
#include "StatusController.h"

#include <cmath>
#include <mutex>

namespace {
// Grey 128 with a fixed, evenly spread pattern of +-24 (a hash of the pixel, never random).
QImage noisyGrey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned numbers wrap on overflow by definition, so the hash does not depend on the
            // platform. h % 49 is 0 to 48 and v therefore 104 to 152; pixel (0, 0) hashes to 0 and
            // gets 104.
            std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            const int v = 128 + int(h % 49) - 24;
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return image;
}

// Root mean square distance from 128, not from the picture's own mean, so a shift in brightness
// counts as well. Green is enough, since the input is grey.
double deviationFromGrey(const QImage& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += std::pow(qGreen(image.pixel(x, y)) - 128.0, 2);
    return std::sqrt(sum / (image.width() * image.height()));
}

QVector<Status> recordDenoise(ImageDenoiser& denoiser, const std::shared_ptr<StatusController>& controller,
                              const QImage& input, QImage& output)
{
    std::mutex mutex;
    QVector<Status> reports;
    // A direct connection runs the lambda in whichever thread sends the report, hence the mutex.
    QObject::connect(
        controller.get(), &StatusController::status, controller.get(),
        [&](Status status) {
            std::lock_guard<std::mutex> lock(mutex);
            reports.append(status);
        },
        Qt::DirectConnection);
    denoiser.setStatusController(controller);
    output = denoiser.denoise(input);
    // The lambda refers to the local mutex and reports while the caller's controller lives on, so
    // it must be cut off before the return. This drops all receivers of the signal.
    QObject::disconnect(controller.get(), &StatusController::status, nullptr, nullptr);
    return reports;
}
} // namespace

class DenoiserTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsSizeAndLowersNoise_data();
    void keepsSizeAndLowersNoise();
    void reportsPerTileWithoutEndState();
    void interruptedReturnsAtOnce();
    void nullImageFails();
    void cleanImageIsLeftAlone();
};

void DenoiserTest::keepsSizeAndLowersNoise_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("one pixel") << 1 << 1;
    QTest::newRow("thin strip across tiles") << 300 << 5;
    QTest::newRow("odd sizes over several tiles") << 257 << 300;
}

void DenoiserTest::keepsSizeAndLowersNoise()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage input = noisyGrey(width, height);
    const QImage output = ImageDenoiser().denoise(input);
    QCOMPARE(output.size(), input.size());
    if (width * height > 100) {
        QVERIFY2(deviationFromGrey(output) < 0.5 * deviationFromGrey(input),
                 qPrintable(QString("%1 from %2").arg(deviationFromGrey(output)).arg(deviationFromGrey(input))));
        // No seams: the tile borders (column 256) are as smooth as the inside.
        if (width > ImageDenoiser::TILE_SIZE) {
            // Two columns on each side of the border, 254 to 257, at width 300; at width 257 only
            // three are left.
            const int first = ImageDenoiser::TILE_SIZE - 2;
            const QImage seam = output.copy(first, 0, std::min(4, width - first), height);
            QVERIFY(deviationFromGrey(seam) < 0.5 * deviationFromGrey(input));
        }
    }
}

void DenoiserTest::reportsPerTileWithoutEndState()
{
    // 3 x 2 tiles.
    ImageDenoiser denoiser;
    auto controller = std::make_shared<StatusController>();
    QImage output;
    const QVector<Status> reports = recordDenoise(denoiser, controller, noisyGrey(600, 300), output);
    QCOMPARE(reports.size(), 1 + 6);
    QCOMPARE(int(reports.first().getValue()), 0);
    QCOMPARE(int(reports.last().getValue()), 100);
    for (int i = 0; i < reports.size(); ++i) {
        QCOMPARE(reports[i].getState(), Status::RUNNING);
        if (i > 0)
            QVERIFY(reports[i].getValue() > reports[i - 1].getValue());
    }
}

void DenoiserTest::interruptedReturnsAtOnce()
{
    ImageDenoiser denoiser;
    auto controller = std::make_shared<StatusController>();
    controller->interrupt();
    QImage output;
    const QVector<Status> reports = recordDenoise(denoiser, controller, noisyGrey(2000, 2000), output);
    QCOMPARE(output.size(), QSize(2000, 2000));
    // An empty list passes too: the interrupt may come before any report, but 100 must not be
    // reached.
    for (const Status& status : reports)
        QVERIFY(status.getValue() < 100);
}

void DenoiserTest::nullImageFails()
{
    ImageDenoiser denoiser;
    auto controller = std::make_shared<StatusController>();
    // Starts as a real picture, so the null result has to come from denoise().
    QImage output(1, 1, QImage::Format_RGB32);
    const QVector<Status> reports = recordDenoise(denoiser, controller, QImage(), output);
    QVERIFY(output.isNull());
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().getState(), Status::FAILED);
}

// A render with fine detail and little noise (the lens sheet at the default samples) would only be blurred:
// it comes back as it was, and the measured noise tells the two cases apart.
void DenoiserTest::cleanImageIsLeftAlone()
{
    // Stripes three pixels wide with hard edges, which the estimate must not take for noise.
    QImage detail(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < detail.height(); ++y)
        for (int x = 0; x < detail.width(); ++x)
            detail.setPixel(x, y, (x / 3) % 2 ? qRgb(200, 60, 40) : qRgb(40, 90, 200));
    QVERIFY(ImageDenoiser::estimateNoise(detail) < 1.0);
    QCOMPARE(ImageDenoiser().denoise(detail), detail);

    const QImage noisy = noisyGrey(300, 200);
    const double noise = ImageDenoiser::estimateNoise(noisy);
    // An even spread over -24 to 24 has a standard deviation of sqrt((49 * 49 - 1) / 12), about
    // 14.1; the limits leave room on both sides.
    QVERIFY2(noise > 8.0 && noise < 20.0, qPrintable(QString::number(noise)));
    QVERIFY(ImageDenoiser().denoise(noisy) != noisy);
}

ONDRIX_TEST_MAIN(DenoiserTest)
#include "tst_denoiser.moc"
