// Runs one interlacing job (or a pitch test) end to end on its own thread with an event loop, as the
// interlace command does, and prints the time of each phase, the total and the peak memory.
#include "OndrixInit.h"
#include "PeakMemory.h"
#include "interlacer/InterlacerWorker.h"
#include "interlacer/PhaseTiming.h"
#include "interlacer/PitchTestWorker.h"

#include "StatusController.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace {
// Fixes the order of the printed lines. The texts must equal the names given to addPhase, since a
// phase that is not found prints as 0.000.
const char* const kPhases[] = {"decode", "weights", "accumulation", "registration", "scaling", "writing"};

// Sums seconds per phase name. The mutex guards the map, so phases may be reported from several
// threads while another reads.
class Timing : public PhaseTiming
{
public:
    void addPhase(const char* name, double seconds) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A new name starts at 0.0, so reports of 1.5 and 0.5 seconds under one name give 2.0.
        m_seconds[name] += seconds;
    }
    double seconds(const char* name) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0.0 : found->second;
    }

private:
    // Mutable so that the const seconds() can lock it too.
    mutable std::mutex m_mutex;
    std::map<std::string, double> m_seconds;
};

// A photograph-like picture: smooth colour gradients, fine detail and the picture's number, large.
QImage makePicture(int width, int height, int index, int count)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    // fromHsvF takes a hue from 0 to 1, so fmod wraps it: index 30 gives 0.55 + 0.60 = 1.15, which
    // becomes 0.15.
    sky.setColorAt(0.0, QColor::fromHsvF(std::fmod(0.55 + index * 0.02, 1.0), 0.6, 0.95));
    sky.setColorAt(1.0, QColor::fromHsvF(std::fmod(0.08 + index * 0.01, 1.0), 0.7, 0.45));
    painter.fillRect(image.rect(), sky);
    // Detail: thin lines and rings that move a little from view to view, as a scene does.
    const double shift = width * 0.01 * (index - count / 2.0);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 60; ++k) {
        // The remainders keep hue within 0..359, brightness within 90..249 and pen width within
        // 1..4, and spread them over the 60 shapes without random numbers, so a picture comes out
        // the same each time.
        painter.setPen(QPen(QColor::fromHsv((k * 37) % 360, 160, 90 + (k * 53) % 160), 1 + k % 4));
        // Shapes move by one, two or three times the shift, which imitates different depths. With
        // a width of 1500 and 10 pictures, shift runs from -75 for the first to 60 for the last.
        const double cx = std::fmod(k * 0.173 * width, double(width)) + shift * (1 + k % 3);
        const double cy = std::fmod(k * 0.291 * height, double(height));
        // The radius is 0.02 to 0.11 of the shorter side, so 20 to 110 pixels for 1000.
        const double r = (0.02 + (k % 7) * 0.015) * std::min(width, height);
        painter.drawEllipse(QPointF(cx, cy), r, r);
        painter.drawLine(QPointF(cx - r, cy + r * 1.5), QPointF(cx + r * 2, cy - r));
    }
    QFont font;
    // A third of the height, 333 pixels for 1000; the lower limit keeps the size positive and the
    // number visible in tiny pictures.
    font.setPixelSize(std::max(8, height / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().translated(int(shift * 2), 0), Qt::AlignCenter, QString::number(index + 1));
    // Ends painting before the image is handed on, since the painter still refers to it.
    painter.end();
    return image;
}

// Returns the paths in view order, as view_001.jpg, view_002.jpg and so on. All names are set
// before the parallel part, where each task handles one index, and the call returns after the last
// picture is saved.
QVector<QString> generatePictures(const QString& folder, int count, int width, int height)
{
    QVector<QString> files(count);
    QVector<int> indices(count);
    for (int i = 0; i < count; ++i) {
        indices[i] = i;
        files[i] = QDir(folder).filePath(QString("view_%1.jpg").arg(i + 1, 3, 10, QChar('0')));
    }
    QtConcurrent::blockingMap(indices, [&](int i) { makePicture(width, height, i, count).save(files[i], "JPEG", 92); });
    return files;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The GUI variant of the application object is needed because painting text uses Qt's font
    // system, also off screen.
    QGuiApplication app(argc, argv);
    OndrixInit::initialize();

    QCommandLineParser parser;
    parser.setApplicationDescription("Runs one interlacing job end to end; lengths in inches.");
    parser.addHelpOption();
    // Adds an option that takes a value. Qt expects the description before the value's name, the
    // reverse of this helper's order; options added directly without a value name are plain
    // switches.
    auto valueOption = [&parser](const char* name, const char* value, const char* help) {
        parser.addOption(QCommandLineOption(name, help, value));
    };
    valueOption("generate", "N", "Write N test pictures first and interlace them.");
    valueOption("source", "WxH", "Size of the generated pictures.");
    valueOption("pictures-into", "DIR", "Write the generated pictures into DIR and keep them.");
    valueOption("lpi", "F", "Lenses per inch (60).");
    valueOption("hres", "F", "Horizontal printer resolution (720).");
    valueOption("vres", "F", "Vertical printer resolution (720).");
    valueOption("width", "F", "Print width (6).");
    valueOption("height", "F", "Print height (4).");
    valueOption("margin-width", "F", "Margin width (0).");
    valueOption("margin-height", "F", "Margin height (0).");
    valueOption("layout", "FIT|CROP", "Layout (FIT).");
    valueOption("weight", "F", "Transition weight (1).");
    valueOption("type", "SMOOTH|LINEAR", "Transition type (LINEAR).");
    parser.addOption(QCommandLineOption("bokeh", "Subdivide pixels for bokeh."));
    valueOption("side", "N", "Side pictures to blend (0).");
    parser.addOption(QCommandLineOption("stretch", "Stretch the result to the print height."));
    valueOption("output", "FILE", "Keep the print in this file.");
    parser.addOption(QCommandLineOption("pitch-test", "Run the pitch test instead."));
    valueOption("start-lpi", "F", "First strip's lenses per inch.");
    valueOption("end-lpi", "F", "Last strip's lenses per inch.");
    parser.addOption(QCommandLineOption("bw", "Black-and-white pitch test."));
    valueOption("cancel-after", "S", "Cancel the job S seconds after its start and time how long it takes to end.");
    parser.addPositionalArgument("PICTURE", "Pictures to interlace, in order.", "[PICTURE...]");
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(app);

    auto number = [&parser](const char* name, double fallback) {
        return parser.isSet(name) ? parser.value(name).toDouble() : fallback;
    };
    const double lpi = number("lpi", 60);
    const double hres = number("hres", 720);
    const double vres = number("vres", 720);
    const double width = number("width", 6);
    const double height = number("height", 4);

    // Deleted with its contents when main() returns, so generated pictures and the print survive
    // only if pictures-into or output puts them elsewhere.
    QTemporaryDir work;
    QVector<QString> pictures;
    for (const QString& file : parser.positionalArguments())
        pictures.append(file);
    // Generated pictures replace any that were named on the command line.
    if (parser.isSet("generate")) {
        const QStringList size = parser.value("source").split('x');
        const int sourceWidth = size.value(0, "1500").toInt();
        const int sourceHeight = size.value(1, "1000").toInt();
        const QString folder = parser.isSet("pictures-into") ? parser.value("pictures-into") : work.path();
        QDir().mkpath(folder);
        pictures = generatePictures(folder, parser.value("generate").toInt(), sourceWidth, sourceHeight);
    }
    const QString output = parser.isSet("output") ? parser.value("output") : work.filePath("print.png");

    auto controller = std::make_shared<StatusController>();
    Status::State lastState = Status::IDLE;
    QString lastMessage;
    // With app as the context object, a status emitted on another thread is queued to the main
    // thread. The two variables are therefore touched by one thread only and need no lock.
    QObject::connect(controller.get(), &StatusController::status, &app, [&](Status status) {
        lastState = status.getState();
        lastMessage = status.getMessage();
    });

    Timing timing;
    QThread thread;
    QObject* worker = nullptr;
    if (parser.isSet("pitch-test")) {
        // Lenses per inch become a pitch in inches: 60 gives 0.01667 and 62 gives 0.01613. Both
        // kinds of worker are wired alike, from the thread's start to onStarted and from finished
        // to the thread's quit.
        auto* pitchTest = new PitchTestWorker(
            output, parser.isSet("bw") ? ColorImageProvider::BLACK_AND_WHITE : ColorImageProvider::COLOR,
            1.0 / number("start-lpi", 60), 1.0 / number("end-lpi", 62), hres, vres, width, height);
        pitchTest->setStatusController(controller);
        QObject::connect(&thread, &QThread::started, pitchTest, &PitchTestWorker::onStarted);
        QObject::connect(pitchTest, &PitchTestWorker::finished, &thread, &QThread::quit);
        worker = pitchTest;
    } else {
        // Only the exact word CROP selects CROP; any other text, or none, means FIT. The
        // transition type falls back to LINEAR in the same way.
        const LayoutOption layout = parser.value("layout") == "CROP" ? LayoutOption::CROP : LayoutOption::FIT;
        const TransitionCurve::Type type =
            parser.value("type") == "SMOOTH" ? TransitionCurve::SMOOTH : TransitionCurve::LINEAR;
        auto* job =
            new InterlacerWorker(pictures, output, 1.0 / lpi, hres, vres, width, height, parser.isSet("stretch"),
                                 layout, number("margin-width", 0), number("margin-height", 0), number("weight", 1),
                                 type, parser.isSet("bokeh"), uint16_t(number("side", 0)));
        job->setStatusController(controller);
        job->setPhaseTiming(&timing);
        QObject::connect(&thread, &QThread::started, job, &InterlacerWorker::onStarted);
        QObject::connect(job, &InterlacerWorker::finished, &thread, &QThread::quit);
        worker = job;
    }
    // Has to happen before the thread starts, so that onStarted runs there and not on the main
    // thread. The worker has no owner, and main() deletes it.
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, &app, &QCoreApplication::quit);

    // Placed after the pictures are generated and right before the job, so the peak printed later
    // is meant for the job alone.
    PeakMemory::reset();
    QElapsedTimer clock;
    QElapsedTimer sinceCancel;
    double cancelLatency = -1;
    QString messageAtCancel;
    // Seconds become milliseconds, 1.5 giving 1500. The timer can fire only once app.exec() runs.
    if (parser.isSet("cancel-after"))
        QTimer::singleShot(int(number("cancel-after", 0) * 1000), &app, [&] {
            // The clock starts before interrupt(), so the latency covers the whole reaction, and
            // the message is copied first because later reports overwrite lastMessage.
            sinceCancel.start();
            messageAtCancel = lastMessage;
            controller->interrupt();
        });
    QObject::connect(&thread, &QThread::finished, &app, [&] {
        // Not valid until the cancel has come; a job that ends earlier leaves the latency at -1.
        if (sinceCancel.isValid())
            cancelLatency = sinceCancel.nsecsElapsed() / 1e9;
    });
    clock.start();
    thread.start();
    app.exec();
    // After this the worker's code no longer runs on any thread, which the delete below depends
    // on.
    thread.wait();
    const double total = clock.nsecsElapsed() / 1e9;
    QCoreApplication::processEvents(); // the last queued reports
    delete worker;

    // A pitch test is not given the timing object, so its phases all print 0.000.
    for (const char* phase : kPhases)
        std::printf("phase %s %.3f\n", phase, timing.seconds(phase));
    std::printf("total %.3f\n", total);
    std::printf("peak_rss_kb %ld\n", PeakMemory::kilobytes());
    if (parser.isSet("cancel-after")) {
        // The report that was showing when the cancel came, how long the job took to end, and whether
        // anything reached the output path.
        std::printf("cancelled_during %s\n", qPrintable(messageAtCancel));
        std::printf("cancel_latency %.3f\n", cancelLatency);
        std::printf("output_exists %d\n", QFile::exists(output) ? 1 : 0);
        // A cancelled run succeeds only if the job reports INTERRUPTED and left no file at the
        // output path; a job that completed before the cancel returns 1.
        return lastState == Status::INTERRUPTED && !QFile::exists(output) ? 0 : 1;
    }
    // Also catches IDLE, the starting value, when no report came at all.
    if (lastState != Status::COMPLETED) {
        std::fprintf(stderr, "job ended with state %d: %s\n", int(lastState), qPrintable(lastMessage));
        return 1;
    }
    return 0;
}
