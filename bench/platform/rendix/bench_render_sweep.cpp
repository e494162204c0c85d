// Every frame of a video sweep equally clean? A 6 x 4 inch print (720 ppi, 60 lpi, six pictures of a 3D scene per
// lens) swept as the video job sweeps it (the whole angle of view, 2 frames a degree) for angles of view of 30 and
// 40 degrees, at 1080p and 360p, the default 20 samples. Of each sweep a reduced set of frames is rendered: both
// ends (the turning points of a back-and-forth video), the frames next to them, the quarter points and the middle.
// Each is compared with a render of 500 samples a pixel, taken uniformly: RMS in grey levels and PSNR, the worst
// frame against the median one, what the denoiser makes of the frame, and the seconds a frame takes on the cores
// the process may use (run_sweep_bench.sh runs it under taskset -c 0 and taskset -c 0-7).
//
// bench_render_sweep [--cache DIR] [--no-quality] [--uniform] [--samples N] [--only 360p|1080p] [--angle 30|40]
//                    [--pair N [--repeat R]] [--check-reference]
//   --cache DIR   keeps the print and the 500-sample references between runs (they cost minutes at 1080p)
//   --no-quality  times the frames only (for the 1-core run); the frames' checksums are printed either way
//   --uniform     every pixel gets the set samples, as the renderer did before it sampled adaptively
//   --pair N      each frame uniform at the set samples and adaptive at N, one right after the other so that both
//                 meet the same load, R times over (3 unless set): seconds and quality of both side by side
//   --check-reference  the 500-sample references' own error: the first and the middle frame at 360p against a
//                 render of 2000 samples
#include "Angles.h"
#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "ImageDenoiser.h"
#include "ImageDifference.h"
#include "ProcessorCount.h"
#include "SphericalLens.h"
#include "TexturedPrint.h"
#include "actions/VideoUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr unsigned short DEFAULT_SAMPLES = 20;
constexpr unsigned short REFERENCE_SAMPLES = 500;
constexpr double PRINT_WIDTH = 6.0;
constexpr double PRINT_HEIGHT = 4.0;
constexpr double LPI = 60.0;
constexpr int DPI = 720;
constexpr int PICTURES = 6;
constexpr double DISTANCE = 20.0;
constexpr double REFRACTIVE_INDEX = 1.57;

struct Options
{
    QString cache;
    bool quality = true;
    bool uniform = false;
    unsigned short samples = DEFAULT_SAMPLES;
    QString only;
    double angle = 0.0;
    unsigned short pair = 0;
    int repeat = 3;
    bool checkReference = false;
};

// The print of bench_video_frame: 12 columns a lens, six pictures of a textured background with a disc in front of
// it, the disc's parallax larger.
QString writePrint(QString const& folder)
{
    const QString path = QDir(folder).filePath("sweep-print.png");
    if (QFileInfo::exists(path))
        return path;
    TexturedPrint::Scene scene;
    scene.width = int(PRINT_WIDTH * DPI);
    scene.height = int(PRINT_HEIGHT * DPI);
    scene.columnsPerLens = DPI / LPI;
    scene.pictures = PICTURES;
    QImage image = TexturedPrint::image(scene);
    image.setDotsPerMeterX(int(DPI / 0.0254));
    image.setDotsPerMeterY(int(DPI / 0.0254));
    image.save(path);
    return path;
}

std::unique_ptr<CyclesRenderer> makeRenderer(QString const& print, double angleOfView, unsigned short samples,
                                             bool uniform)
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(
        REFRACTIVE_INDEX, angleOfView * RADIANS_PER_DEGREE, 1.0 / LPI, DISTANCE);
    renderer->setupScene(std::make_unique<DefaultSceneFactory>(lens, DISTANCE, PRINT_WIDTH, PRINT_HEIGHT, print, 1.0,
                                                               0.0, QColor(Qt::white), QColor(Qt::black)));
    renderer->setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer->setSamples(samples);
    renderer->setAdaptiveSampling(!uniform);
    renderer->render(16, 16); // reads the print before any clock starts
    return renderer;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0);
}

// Root mean square of the channels' differences, in grey levels.
double rms(QImage const& a, QImage const& b)
{
    return std::sqrt(ImageDifference::meanSquaredError(a, b));
}

double psnr(double rmsLevels)
{
    return 20.0 * std::log10(255.0 / std::max(rmsLevels, 1e-9));
}

QByteArray checksum(QImage const& image)
{
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int row = 0; row < x.height(); ++row)
        hash.addData(reinterpret_cast<const char*>(x.constScanLine(row)), x.width() * 4);
    return hash.result().toHex().left(12);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<int> chosenFrames(int frames)
{
    std::vector<int> chosen = {0, 1, frames / 4, frames / 2, (3 * frames) / 4, frames - 2, frames - 1};
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

QImage reference(Options const& options, QString const& print, double angleOfView, int frame, double rotation,
                 int width, int height)
{
    const QString path = QDir(options.cache)
                             .filePath(QStringLiteral("ref-%1deg-%2x%3-frame%4-%5.png")
                                           .arg(angleOfView)
                                           .arg(width)
                                           .arg(height)
                                           .arg(frame)
                                           .arg(REFERENCE_SAMPLES));
    QImage image(path);
    if (!image.isNull())
        return image;
    auto renderer = makeRenderer(print, angleOfView, REFERENCE_SAMPLES, true);
    renderer->setCameraRotation(rotation);
    image = renderer->render(width, height);
    image.save(path);
    return image;
}

void sweep(Options const& options, QString const& print, double angleOfView, char const* name, int width, int height)
{
    const VideoParams params = VideoUtils::videoParams(angleOfView * RADIANS_PER_DEGREE, 0.5 * RADIANS_PER_DEGREE);
    auto renderer = makeRenderer(print, angleOfView, options.samples, options.uniform);
    std::vector<double> psnrs;
    std::vector<double> rmss;
    std::vector<double> times;
    double worstRms = 0.0;
    for (int frame : chosenFrames(params.frames())) {
        const double rotation = params.startAngle() + frame * params.angleIncrement();
        renderer->setCameraRotation(rotation);
        QElapsedTimer timer;
        timer.start();
        const QImage image = renderer->render(width, height);
        const double seconds = timer.nsecsElapsed() * 1e-9;
        times.push_back(seconds);
        std::printf("%ddeg_%s frame %2d of %d (%+6.2f deg) %.3f s sha1 %s", int(angleOfView), name, frame,
                    params.frames(), rotation / RADIANS_PER_DEGREE, seconds, checksum(image).constData());
        if (options.quality) {
            const QImage truth = reference(options, print, angleOfView, frame, rotation, width, height);
            const double error = rms(image, truth);
            if (qEnvironmentVariableIsSet("BENCH_SAVE_FOLDER"))
                image.save(QDir(qEnvironmentVariable("BENCH_SAVE_FOLDER"))
                               .filePath(QStringLiteral("%1deg-%2-frame%3.png").arg(angleOfView).arg(name).arg(frame)));
            QElapsedTimer denoiseTimer;
            denoiseTimer.start();
            const QImage denoised = ImageDenoiser().denoise(image);
            const double denoiseSeconds = denoiseTimer.nsecsElapsed() * 1e-9;
            const double denoisedError = rms(denoised, truth);
            std::printf("  rms %.3f psnr %.2f dB  denoised rms %.3f psnr %.2f dB (%.3f s)  noise estimate %.2f", error,
                        psnr(error), denoisedError, psnr(denoisedError), denoiseSeconds,
                        ImageDenoiser::estimateNoise(image));
            psnrs.push_back(psnr(error));
            rmss.push_back(error);
            worstRms = std::max(worstRms, error);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%ddeg_%s median_seconds_per_frame %.3f s\n", int(angleOfView), name, median(times));
    if (options.quality) {
        const double worst = *std::min_element(psnrs.begin(), psnrs.end());
        const double mid = median(psnrs);
        std::printf("%ddeg_%s median_psnr %.2f dB worst_psnr %.2f dB worst_vs_median_gap %.2f dB median_rms %.3f "
                    "worst_rms %.3f grey levels\n",
                    int(angleOfView), name, mid, worst, mid - worst, median(rmss), worstRms);
    }
    std::fflush(stdout);
}
// Uniform at the set count against adaptive at a lower one, frame by frame, alternating so that a change in the
// machine's load meets both.
void pairSweep(Options const& options, QString const& print, double angleOfView, char const* name, int width,
               int height)
{
    const VideoParams params = VideoUtils::videoParams(angleOfView * RADIANS_PER_DEGREE, 0.5 * RADIANS_PER_DEGREE);
    auto uniform = makeRenderer(print, angleOfView, options.samples, true);
    auto adaptive = makeRenderer(print, angleOfView, options.pair, false);
    std::vector<double> ratios;
    for (int round = 0; round < options.repeat; ++round) {
        std::vector<double> uniformTimes;
        std::vector<double> adaptiveTimes;
        std::vector<double> uniformRms;
        std::vector<double> adaptiveRms;
        for (int frame : chosenFrames(params.frames())) {
            const double rotation = params.startAngle() + frame * params.angleIncrement();
            QImage images[2];
            for (int which = 0; which < 2; ++which) {
                CyclesRenderer& renderer = which == 0 ? *uniform : *adaptive;
                renderer.setCameraRotation(rotation);
                QElapsedTimer timer;
                timer.start();
                images[which] = renderer.render(width, height);
                (which == 0 ? uniformTimes : adaptiveTimes).push_back(timer.nsecsElapsed() * 1e-9);
            }
            if (options.quality && round == 0) {
                const QImage truth = reference(options, print, angleOfView, frame, rotation, width, height);
                uniformRms.push_back(rms(images[0], truth));
                adaptiveRms.push_back(rms(images[1], truth));
            }
        }
        const double u = median(uniformTimes);
        const double a = median(adaptiveTimes);
        ratios.push_back(a / u);
        std::printf("%ddeg_%s pair round %d (load %s) median seconds per frame: uniform %u %.3f s, adaptive %u "
                    "%.3f s, adaptive/uniform %.3f\n",
                    int(angleOfView), name, round + 1, qPrintable(loadAverage()), options.samples, u, options.pair, a,
                    a / u);
        if (!uniformRms.empty())
            std::printf("%ddeg_%s pair median_rms uniform %.3f adaptive %.3f worst_rms uniform %.3f adaptive %.3f "
                        "grey levels\n",
                        int(angleOfView), name, median(uniformRms), median(adaptiveRms),
                        *std::max_element(uniformRms.begin(), uniformRms.end()),
                        *std::max_element(adaptiveRms.begin(), adaptiveRms.end()));
        std::fflush(stdout);
    }
    std::printf("%ddeg_%s pair adaptive/uniform median of rounds %.3f\n", int(angleOfView), name, median(ratios));
    std::fflush(stdout);
}

// How far the 500-sample references themselves lie from renders of four times as many samples.
void checkReferences(Options const& options, QString const& print)
{
    constexpr unsigned short FINER = 2000;
    for (double angle : {30.0, 40.0}) {
        if (options.angle > 0.0 && angle != options.angle)
            continue;
        const VideoParams params = VideoUtils::videoParams(angle * RADIANS_PER_DEGREE, 0.5 * RADIANS_PER_DEGREE);
        auto renderer = makeRenderer(print, angle, FINER, true);
        for (int frame : {0, params.frames() / 2}) {
            const double rotation = params.startAngle() + frame * params.angleIncrement();
            renderer->setCameraRotation(rotation);
            const QImage finer = renderer->render(640, 360);
            const double error = rms(reference(options, print, angle, frame, rotation, 640, 360), finer);
            std::printf("%ddeg_360p frame %d reference %u vs %u samples rms %.3f grey levels psnr %.2f dB\n",
                        int(angle), frame, REFERENCE_SAMPLES, FINER, error, psnr(error));
            std::fflush(stdout);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cache") && i + 1 < args.size())
            options.cache = args[++i];
        else if (args[i] == QLatin1String("--no-quality"))
            options.quality = false;
        else if (args[i] == QLatin1String("--uniform"))
            options.uniform = true;
        else if (args[i] == QLatin1String("--samples") && i + 1 < args.size())
            options.samples = static_cast<unsigned short>(args[++i].toUInt());
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            options.only = args[++i];
        else if (args[i] == QLatin1String("--angle") && i + 1 < args.size())
            options.angle = args[++i].toDouble();
        else if (args[i] == QLatin1String("--pair") && i + 1 < args.size())
            options.pair = static_cast<unsigned short>(args[++i].toUInt());
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            options.repeat = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--check-reference"))
            options.checkReference = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    QTemporaryDir temporary;
    if (options.cache.isEmpty())
        options.cache = temporary.path();
    QDir().mkpath(options.cache);
    const QString print = writePrint(options.cache);
    std::printf("cores %d samples %u %s\n", ProcessorCount::usable(), options.samples,
                options.uniform ? "uniform" : "adaptive");
    if (options.checkReference) {
        checkReferences(options, print);
        return 0;
    }
    const auto run = options.pair > 0 ? pairSweep : sweep;
    for (double angle : {30.0, 40.0}) {
        if (options.angle > 0.0 && angle != options.angle)
            continue;
        if (options.only.isEmpty() || options.only == QLatin1String("360p"))
            run(options, print, angle, "360p", 640, 360);
        if (options.only.isEmpty() || options.only == QLatin1String("1080p"))
            run(options, print, angle, "1080p", 1920, 1080);
    }
    return 0;
}
