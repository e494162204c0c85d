// Path tracer and denoiser figures: camera samples per second at 1280 x 720 on 1 and 8 threads, the time a
// cancelled render takes to return, the denoiser's milliseconds per megapixel and the viewport's CPU while paused.
#include "Angles.h"
#include "CyclesRenderer.h"
#include "CyclesWidget.h"
#include "DefaultSceneFactory.h"
#include "ImageDenoiser.h"
#include "SphericalLens.h"
#include "StatusController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <thread>

namespace {
// Runs four measurements one after another on a synthetic print: rendering speed, the delay of a
// cancel, denoising and the CPU use of a paused widget. The first three build fresh renderers
// through makeRenderer, while the last drives a real widget by processing Qt's events by hand. The
// print is shared by all of them, so its temporary folder has to stay until the end.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// A 4 x 6 inch print at 300 pixels per inch, 60 lenses per inch, five pictures per cell.
QString writePrint(const QTemporaryDir& dir)
{
    QImage image(1200, 1800, QImage::Format_RGB32);
    const QRgb colors[5] = {qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(230, 220, 40),
                            qRgb(200, 40, 200)};
    // A lens covers 300 / 60 = 5 columns, one per picture. Squares of 100 pixels alternate: at x =
    // 103, y = 0 the sum is odd and the pixel takes color 3, at y = 100 it is even and nearly
    // white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 100 + y / 100) % 2 ? colors[x % 5] : qRgb(250, 250, 250));
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    const QString path = dir.filePath("print.png");
    image.save(path);
    return path;
}

std::unique_ptr<CyclesRenderer> makeRenderer(const QString& print, int threads, unsigned short samples)
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    const SphericalLens lens =
        SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 40.0 * RADIANS_PER_DEGREE, 1.0 / 60.0, 20.0);
    renderer->setupScene(std::make_unique<DefaultSceneFactory>(lens, 20.0, 4.0, 6.0, print, 1.0, 0.25,
                                                               QColor(Qt::white), QColor(40, 40, 40)));
    renderer->setCameraPosition(Position(0.0, 0.0, 20.0));
    renderer->setCameraRotation(0.1);
    renderer->setCameraZoom(2.5); // the sheet fills the frame: every sample meets a lenticule
    renderer->setThreadCount(threads);
    renderer->setSamples(samples);
    renderer->render(16, 16); // reads the print before the clock starts
    return renderer;
}

// Counts the samples set, not a number read back: 1280 x 720 x 16 is 14,745,600, so 2 s would give
// about 7.4 million a second. Starting from a double keeps large counts from overflowing int.
double samplesPerSecond(const QString& print, int threads, unsigned short samples)
{
    auto renderer = makeRenderer(print, threads, samples);
    QElapsedTimer timer;
    timer.start();
    renderer->render(WIDTH, HEIGHT);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return double(WIDTH) * HEIGHT * samples / seconds;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString print = writePrint(dir);

    // Both runs have two samples per thread, 2 on one and 16 on eight, so perfect scaling would
    // make them last equally long.
    const double one = samplesPerSecond(print, 1, 2);
    const double eight = samplesPerSecond(print, 8, 16);
    std::printf("render_camera_samples_per_second_1_thread %.0f samples/s\n", one);
    std::printf("render_camera_samples_per_second_8_threads %.0f samples/s\n", eight);
    std::printf("render_speedup_8_over_1 %.2f x\n", eight / one);

    {
        // With 2000 samples a pixel the render has far to go when the interrupt comes. If it ended
        // by itself before that, the latency would come out negative.
        auto renderer = makeRenderer(print, 8, 2000);
        auto controller = std::make_shared<StatusController>();
        renderer->setStatusController(controller);
        QElapsedTimer timer;
        qint64 cancelledAt = 0;
        std::thread canceller([&]() {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancelledAt = timer.nsecsElapsed();
            controller->interrupt();
        });
        timer.start();
        renderer->render(WIDTH, HEIGHT);
        // Taken before the join, so that waiting for the other thread does not count. The join
        // still has to come before cancelledAt is read, as that thread writes it.
        const qint64 returnedAt = timer.nsecsElapsed();
        canceller.join();
        std::printf("render_cancel_latency %.2f ms\n", (returnedAt - cancelledAt) * 1e-6);
    }

    {
        auto renderer = makeRenderer(print, 8, 1);
        const QImage noisy = renderer->render(WIDTH, HEIGHT);
        ImageDenoiser denoiser;
        QElapsedTimer timer;
        timer.start();
        const QImage clean = denoiser.denoise(noisy);
        const double ms = timer.nsecsElapsed() * 1e-6;
        std::printf("denoise_ms_per_megapixel %.1f ms/Mpx\n", ms / (double(WIDTH) * HEIGHT * 1e-6));
        if (clean.size() != noisy.size())
            std::printf("denoise_size_mismatch 1 error\n");
    }

    {
        const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 1.0 / 60.0, 20.0);
        CyclesWidget widget(nullptr);
        widget.resize(640, 360);
        widget.show();
        // A count this high keeps the render unfinished at the pause; a finished one would look
        // just as idle.
        widget.setSamples(60000);
        widget.setCameraPosition(Position(0.0, 0.0, 20.0));
        widget.setupScene(std::make_unique<DefaultSceneFactory>(lens, 20.0, 4.0, 6.0, print, 1.0, 0.25,
                                                                QColor(Qt::white), QColor(40, 40, 40)));
        widget.render();
        QElapsedTimer wait;
        wait.start();
        // No event loop runs here, so events are processed by hand until two samples are in. After
        // 10 s the measurement goes on regardless.
        while (widget.currentSamples() < 2 && wait.elapsed() < 10000)
            app.processEvents(QEventLoop::AllEvents, 10);
        widget.pause(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        timespec cpuStart, cpuEnd;
        // This clock adds up the CPU time of all threads of the process, so eight busy threads
        // would read about 800 percent. The main thread sleeps meanwhile.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        QElapsedTimer timer;
        timer.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        // The nanosecond part may be negative and the sum still holds: from 1.9 s to 2.1 s it is 1
        // - 0.8 = 0.2 s.
        const double cpu = (cpuEnd.tv_sec - cpuStart.tv_sec) + (cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-9;
        std::printf("viewport_cpu_while_paused %.2f percent_of_one_core\n",
                    100.0 * cpu / (timer.nsecsElapsed() * 1e-9));
    }
    return 0;
}
