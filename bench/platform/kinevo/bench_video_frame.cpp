// One video frame as the video job makes it: render at the default 20 samples, denoise, encode, for a 6 x 4 inch
// print at 720p and 1080p, on the cores the process may use (run it under taskset to compare 1 and 8 cores; see
// run_video_bench.sh). Then the denoiser's worth: PSNR of the raw and the denoised 20-sample frame against a
// 500-sample reference of the same frame, and the denoiser's milliseconds per megapixel.
#include "Angles.h"
#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "ImageDenoiser.h"
#include "ImageDifference.h"
#include "ProcessorCount.h"
#include "SphericalLens.h"
#include "TexturedPrint.h"
#include "WebmVideoEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Writes one interlaced print into a temporary folder, then times rendering, denoising and
// encoding of frames that show it. The print's path goes to the frame and quality functions, which
// build their renderers through makeRenderer, so that loading the print stays out of the timed
// renders. Encoding is timed twice, on rendered frames and on synthetic ones. The temporary folder
// has to outlive all these calls, since the print and the videos lie in it.
constexpr unsigned short DEFAULT_SAMPLES = 20;
constexpr unsigned short REFERENCE_SAMPLES = 500;
constexpr double PRINT_WIDTH = 6.0;
constexpr double PRINT_HEIGHT = 4.0;
constexpr double LPI = 60.0;
constexpr int DPI = 720;
constexpr int PICTURES = 6;

using TexturedPrint::valueNoise;

// An interlaced print as the interlacer writes it: 720 pixels per inch, 12 columns a lens, six pictures of a 3D
// scene (a textured background and a disc in front of it, the disc's parallax larger) behind each lens.
QString writePrint(QTemporaryDir const& dir)
{
    // 6 x 4 inches at 720 pixels per inch make 4320 x 2880 pixels, and 720 / 60 gives 12 columns a
    // lens, two for each of the six pictures.
    const int width = int(PRINT_WIDTH * DPI);
    const int height = int(PRINT_HEIGHT * DPI);
    const double columnsPerLens = DPI / LPI;
    TexturedPrint::Scene scene;
    scene.width = width;
    scene.height = height;
    scene.columnsPerLens = columnsPerLens;
    scene.pictures = PICTURES;
    // A flip print: six unrelated pictures, so neighbouring strips differ as much as they can.
    const bool flip = qEnvironmentVariable("BENCH_PRINT") == QLatin1String("flip");
    // The flip image starts with undefined pixels, so the loop below has to write every one of
    // them.
    QImage image = flip ? QImage(width, height, QImage::Format_RGB32) : TexturedPrint::image(scene);
    if (flip) {
        const QRgb hues[PICTURES] = {qRgb(230, 40, 40),  qRgb(40, 200, 60),  qRgb(40, 60, 220),
                                     qRgb(240, 230, 60), qRgb(220, 60, 220), qRgb(60, 220, 230)};
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The column's place within its lens picks the picture: column 17 is 5 columns
                // into its lens, 5 / 12 * 6 = 2.5, so picture 2. The remainder stays below 12,
                // which keeps the index within the six hues.
                const int picture = int(std::fmod(x, columnsPerLens) / columnsPerLens * PICTURES);
                // Each picture reads the noise 500 units further along x, so the strips differ in
                // brightness pattern as well as in hue.
                const double n = valueNoise(x + picture * 500.0, y, 30.0);
                row[x] =
                    qRgb(int(qRed(hues[picture]) * n), int(qGreen(hues[picture]) * n), int(qBlue(hues[picture]) * n));
            }
        }
    }
    image.setDotsPerMeterX(int(DPI / 0.0254));
    image.setDotsPerMeterY(int(DPI / 0.0254));
    const QString path = dir.filePath("print.png");
    image.save(path);
    return path;
}

// Callers add the rotation they need. The distance of 20 appears in the lens, the scene and the
// camera position and has to change in all three together, or the lens is focused for another
// distance than the camera's.
std::unique_ptr<CyclesRenderer> makeRenderer(QString const& print, unsigned short samples)
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    const SphericalLens lens =
        SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, 30.0 * RADIANS_PER_DEGREE, 1.0 / LPI, 20.0);
    renderer->setupScene(std::make_unique<DefaultSceneFactory>(lens, 20.0, PRINT_WIDTH, PRINT_HEIGHT, print, 1.0, 0.0,
                                                               QColor(Qt::white), QColor(Qt::black)));
    renderer->setCameraPosition(Position(0.0, 0.0, 20.0));
    renderer->setSamples(samples);
    renderer->render(16, 16); // reads the print before any clock starts
    return renderer;
}

double seconds(QElapsedTimer const& timer)
{
    return timer.nsecsElapsed() * 1e-9;
}

// Takes 255 as the peak, so a mean squared error of 6.5025 gives 65025 / 6.5025 = 10000 and 40 dB.
// Identical pictures divide by zero in floating point and give infinity.
double psnr(QImage const& a, QImage const& b)
{
    const double mse = ImageDifference::meanSquaredError(a, b);
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Renders and denoises two frames, from -5 and +5 degrees, and alternates them to feed the encoder
// 24, so each encoded frame differs from the one before it.
void frameFigures(QString const& print, QTemporaryDir const& dir, char const* name, int width, int height)
{
    auto renderer = makeRenderer(print, DEFAULT_SAMPLES);
    ImageDenoiser denoiser;
    constexpr int RENDERED = 2;
    constexpr int ENCODED = 24;
    std::vector<QImage> frames;
    double render = 0.0;
    double denoise = 0.0;
    for (int i = 0; i < RENDERED; ++i) {
        renderer->setCameraRotation((-5.0 + 10.0 * i) * RADIANS_PER_DEGREE);
        QElapsedTimer timer;
        timer.start();
        const QImage raw = renderer->render(width, height);
        render += seconds(timer);
        timer.restart();
        frames.push_back(denoiser.denoise(raw));
        denoise += seconds(timer);
    }
    WebmVideoEncoder encoder(dir.filePath(QStringLiteral("%1.webm").arg(name)), width, height, 24, false,
                             dir.filePath(QStringLiteral("encoder-%1").arg(name)));
    QElapsedTimer timer;
    timer.start();
    encoder.start();
    for (int i = 0; i < ENCODED; ++i)
        encoder.addFrame(frames[i % RENDERED]);
    // The clock covers start and finish as well as the frames, so the encode time per frame holds
    // a 24th of that overhead.
    encoder.finish();
    const double encode = seconds(timer) / ENCODED;
    render /= RENDERED;
    denoise /= RENDERED;
    const double total = render + denoise + encode;
    std::printf("%s_render_seconds_per_frame %.3f s\n", name, render);
    std::printf("%s_denoise_seconds_per_frame %.3f s\n", name, denoise);
    std::printf("%s_encode_seconds_per_frame %.3f s\n", name, encode);
    std::printf("%s_total_seconds_per_frame %.3f s\n", name, total);
    std::printf("%s_encode_share %.1f %%\n", name, 100.0 * encode / total);
    // Dividing by the megapixels makes the sizes comparable: 1280 x 720 is 0.9216 Mpx, so 0.050 s
    // comes to 54 ms/Mpx.
    std::printf("%s_denoise_ms_per_megapixel %.0f ms/Mpx\n", name, denoise * 1000.0 / (width * height * 1e-6));
    std::fflush(stdout);
}

// The encoder alone on a synthetic picture that moves from frame to frame: milliseconds per frame.
void encoderFigures(QTemporaryDir const& dir, char const* name, int width, int height)
{
    constexpr int FRAMES = 24;
    // The base is 24 * 8 = 192 pixels wider than a frame, so the window can move 8 pixels per
    // frame; the last one starts at column 184 and still ends inside.
    QImage base(width + FRAMES * 8, height, QImage::Format_RGB32);
    for (int y = 0; y < base.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(base.scanLine(y));
        for (int x = 0; x < base.width(); ++x) {
            const double n = valueNoise(x, y, 7.0);
            row[x] = qRgb(int(40 + 200 * n), int(80 + 120 * valueNoise(x, y, 50.0)), int(200 - 150 * n));
        }
    }
    // The frames are cut before the clock starts, so only encoding is timed. They are held
    // together: at 3840 x 2160 one takes about 33 MB and all 24 about 800 MB.
    std::vector<QImage> frames;
    for (int i = 0; i < FRAMES; ++i)
        frames.push_back(base.copy(i * 8, 0, width, height));
    // The only- prefix keeps these files apart from those of frameFigures, which uses the same
    // names in the same folder.
    WebmVideoEncoder encoder(dir.filePath(QStringLiteral("only-%1.webm").arg(name)), width, height, 24, false,
                             dir.filePath(QStringLiteral("encoder-only-%1").arg(name)));
    QElapsedTimer timer;
    timer.start();
    encoder.start();
    for (QImage const& frame : frames)
        encoder.addFrame(frame);
    encoder.finish();
    std::printf("%s_encode_only_ms_per_frame %.1f ms\n", name, timer.nsecsElapsed() * 1e-6 / FRAMES);
    std::fflush(stdout);
}

// Both renderers get the same rotation, because any difference in view would count as error in the
// PSNR. The reference picture also serves each row of the sweep.
void qualityFigures(QString const& print)
{
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 360;
    auto reference = makeRenderer(print, REFERENCE_SAMPLES);
    const unsigned short samples = qEnvironmentVariableIsSet("BENCH_SAMPLES")
                                       ? static_cast<unsigned short>(qEnvironmentVariableIntValue("BENCH_SAMPLES"))
                                       : DEFAULT_SAMPLES;
    auto renderer = makeRenderer(print, samples);
    reference->setCameraRotation(3.0 * RADIANS_PER_DEGREE);
    renderer->setCameraRotation(3.0 * RADIANS_PER_DEGREE);
    const QImage truth = reference->render(WIDTH, HEIGHT);
    const QImage raw = renderer->render(WIDTH, HEIGHT);
    const QImage denoised = ImageDenoiser().denoise(raw);
    const QString save = qEnvironmentVariable("BENCH_SAVE_FOLDER");
    // The folder has to exist already, as QImage::save creates no folders.
    if (!save.isEmpty()) {
        truth.save(save + "/reference.png");
        raw.save(save + "/raw.png");
        denoised.save(save + "/denoised.png");
    }
    const double rawPsnr = psnr(raw, truth);
    const double denoisedPsnr = psnr(denoised, truth);
    std::printf("quality_raw_20_samples_psnr %.2f dB\n", rawPsnr);
    std::printf("quality_denoised_20_samples_psnr %.2f dB\n", denoisedPsnr);
    // Both values are measured against the same reference: 28 dB raw and 33 dB denoised give a
    // gain of 5 dB, and a negative gain means the denoiser moved the frame away from the
    // reference.
    std::printf("quality_denoiser_gain %.2f dB\n", denoisedPsnr - rawPsnr);
    std::printf("quality_estimated_noise %.2f grey levels\n", ImageDenoiser::estimateNoise(raw));

    if (!qEnvironmentVariableIsSet("BENCH_DENOISER_SWEEP"))
        return;
    // Settings side by side: the gain on the quality frame, the time on a 1080p frame.
    auto big = makeRenderer(print, DEFAULT_SAMPLES);
    const QImage frame = big->render(1920, 1080);
    // The inner braces of the table fill the parameters by position, so the order of the values is
    // tied to the order of the members. The last row takes the denoiser's defaults and so follows
    // them when they change.
    struct Row
    {
        const char* name;
        ImageDenoiser::Parameters parameters;
    };
    // strength, per sigma, noise floor, template, search, tile; "was" is the setting before the tuning.
    const Row rows[] = {
        {"was_fixed_h7_t7_s15", {7.0f, 1.0f, 0.0f, 7, 15, 256}},
        {"fixed_h3_t7_s15", {3.0f, 1.0f, 0.0f, 7, 15, 256}},
        {"fixed_h2_t5_s11", {2.0f, 1.0f, 0.0f, 5, 11, 256}},
        {"adaptive_k0.5_t5_s11_no_floor", {0.0f, 0.5f, 0.0f, 5, 11, 256}},
        {"adaptive_k1_t5_s11_no_floor", {0.0f, 1.0f, 0.0f, 5, 11, 256}},
        {"adaptive_k1.5_t5_s11_no_floor", {0.0f, 1.5f, 0.0f, 5, 11, 256}},
        {"adaptive_k1_t3_s9_no_floor", {0.0f, 1.0f, 0.0f, 3, 9, 256}},
        {"adaptive_k1_t7_s21_no_floor", {0.0f, 1.0f, 0.0f, 7, 21, 256}},
        {"adaptive_k1_t5_s11_tile128_no_floor", {0.0f, 1.0f, 0.0f, 5, 11, 128}},
        {"adaptive_k1_t5_s11_tile512_no_floor", {0.0f, 1.0f, 0.0f, 5, 11, 512}},
        {"now_adaptive_k1_t5_s11_floor4", ImageDenoiser::Parameters()},
    };
    for (Row const& row : rows) {
        ImageDenoiser denoiser;
        denoiser.setParameters(row.parameters);
        // The gain comes from the small quality frame and is found before the clock starts, so
        // only the 1080p frame is timed.
        const double gain = psnr(denoiser.denoise(raw), truth) - rawPsnr;
        QElapsedTimer timer;
        timer.start();
        denoiser.denoise(frame);
        const double ms = timer.nsecsElapsed() * 1e-6 / (1920 * 1080 * 1e-6);
        std::printf("sweep %s gain %.2f dB, %.0f ms/Mpx\n", row.name, gain, ms);
        std::fflush(stdout);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the variable has to be
    // set before that. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString print = writePrint(dir);
    const bool quality = !app.arguments().contains(QStringLiteral("--no-quality"));
    std::printf("cores %d\n", ProcessorCount::usable());
    frameFigures(print, dir, "720p", 1280, 720);
    frameFigures(print, dir, "1080p", 1920, 1080);
    encoderFigures(dir, "720p", 1280, 720);
    encoderFigures(dir, "1080p", 1920, 1080);
    encoderFigures(dir, "2160p", 3840, 2160);
    if (quality)
        qualityFigures(print);
    return 0;
}
