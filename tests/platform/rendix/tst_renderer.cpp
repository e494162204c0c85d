/*
 * Renders small scenes through CyclesRenderer and checks the returned images, the reported
 * statuses and the camera settings it accepts. Most tests take a renderer from makeRenderer,
 * change camera or sampling, render, and compare sizes or pixels. Qt Test runs initTestCase before
 * the other slots, and it must succeed because it writes the white picture that most of them
 * print. Tests about progress, failure and interruption attach a StatusController and read back
 * what a Recorder gathered from it. A slot ending in _data supplies the rows that its namesake
 * fetches.
 */
#include "TestSupport.h"

#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "EmptySceneFactory.h"
#include "ProcessorCount.h"
#include "SphericalLens.h"
#include "StatusController.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {
// Lens, scene and camera position share this value so that they agree; negated, it puts the camera
// behind the sheet.
constexpr double DISTANCE = 20.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Collects reports that may arrive from the renderer's threads.
class Recorder
{
public:
    explicit Recorder(const std::shared_ptr<StatusController>& controller)
    {
        // A direct connection runs the lambda in the emitting thread, so a report is stored
        // without an event loop, which the test does not run while render() blocks it. The lambda
        // holds a bare pointer to this recorder and stays connected as long as the controller
        // lives, so no status may be emitted after the recorder is gone.
        QObject::connect(
            controller.get(), &StatusController::status, controller.get(),
            [this](Status status) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_reports.append(status);
            },
            Qt::DirectConnection);
    }
    QVector<Status> reports() const
    {
        // The copy is taken under the lock, so callers walk a snapshot that later reports cannot
        // change.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

private:
    // Mutable because the const reports() has to lock it too.
    mutable std::mutex m_mutex;
    QVector<Status> m_reports;
};
} // namespace

class RendererTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void returnsExactSize_data();
    void returnsExactSize();
    void reportsProgressWithoutEndState();
    void absurdSizeFails();
    void threadsFollowUsableProcessors();
    void stopsWhenInterrupted();
    void unreadableImageFails_data();
    void unreadableImageFails();
    void unusableCameraShowsBackground_data();
    void unusableCameraShowsBackground();
    void zoomStaysInBounds_data();
    void zoomStaysInBounds();
    void frameAroundSheet();
    void reflectionSeesBackground_data();
    void reflectionSeesBackground();
    void framesDoNotCarryOver_data();
    void framesDoNotCarryOver();

private:
    std::unique_ptr<CyclesRenderer> makeRenderer(const QString& image, const QColor& background = Qt::black) const;

    QTemporaryDir m_dir;
    QString m_white;
};

void RendererTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // 40 x 60 pixels have the 2:3 proportions of the sheet that makeRenderer sets up.
    m_white = TestSupport::writeUniformPicture(m_dir.filePath("white.png"), 40, 60, qRgb(255, 255, 255));
}

// Builds a 2 x 3 in sheet in a white 0.2 in frame, with the camera centred in front of it. The
// image path is not checked here: an unreadable one shows only in what render() reports.
std::unique_ptr<CyclesRenderer> RendererTest::makeRenderer(const QString& image, const QColor& background) const
{
    auto renderer = std::make_unique<CyclesRenderer>(nullptr);
    // Refractive index 1.5, an angle of view of 40 degrees in radians (about 0.698) and lenses
    // 1/20 in wide.
    const SphericalLens lens =
        SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 40.0 * 3.141592653589793 / 180.0, 1.0 / 20.0, DISTANCE);
    renderer->setupScene(std::make_unique<DefaultSceneFactory>(lens, DISTANCE, 2.0, 3.0, image, 1.0, 0.2,
                                                               QColor(Qt::white), background));
    renderer->setCameraPosition(Position(0.0, 0.0, DISTANCE));
    return renderer;
}

void RendererTest::returnsExactSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("samples");
    QTest::newRow("one pixel") << 1 << 1 << 1;
    QTest::newRow("0 samples count as 1") << 7 << 3 << 0;
    // 33 and 65 are each one above a multiple of 32, so tiles of 32 pixels, for example, leave a
    // rest of one pixel in both directions.
    QTest::newRow("partial tiles") << 33 << 65 << 2;
}

void RendererTest::returnsExactSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, samples);
    auto renderer = makeRenderer(m_white);
    renderer->setSamples(static_cast<unsigned short>(samples));
    renderer->setCameraZoom(2.0); // the sheet fills the frame
    const QImage image = renderer->render(static_cast<unsigned short>(width), static_cast<unsigned short>(height));
    QCOMPARE(image.size(), QSize(width, height));
    // The middle of the frame is the print seen through the lenses: bright, not the black background.
    QVERIFY(qGray(image.pixel(width / 2, height / 2)) > 200);

    // The exact size must not depend on the scene, so a second factory is tried; only the size is
    // checked for it.
    CyclesRenderer empty(nullptr);
    empty.setupScene(std::make_unique<EmptySceneFactory>());
    QCOMPARE(empty.render(static_cast<unsigned short>(width), static_cast<unsigned short>(height)).size(),
             QSize(width, height));
}

void RendererTest::reportsProgressWithoutEndState()
{
    auto renderer = makeRenderer(m_white);
    auto controller = std::make_shared<StatusController>();
    Recorder recorder(controller);
    renderer->setStatusController(controller);
    renderer->setSamples(2);
    renderer->render(200, 150);

    const QVector<Status> reports = recorder.reports();
    // Checked before first() and last(), which need a non-empty list. Three reports mean at least
    // one besides the first and the last.
    QVERIFY(reports.size() >= 3);
    QCOMPARE(int(reports.first().getValue()), 0);
    QCOMPARE(int(reports.last().getValue()), 100);
    for (int i = 0; i < reports.size(); ++i) {
        // This covers the report of 100 as well: the renderer itself never announces an end state
        // after a successful frame.
        QCOMPARE(reports[i].getState(), Status::RUNNING);
        QVERIFY(!reports[i].getDescription().isEmpty());
        if (i > 0)
            QVERIFY(reports[i].getValue() >= reports[i - 1].getValue());
    }
}

void RendererTest::absurdSizeFails()
{
    auto renderer = makeRenderer(m_white);
    auto controller = std::make_shared<StatusController>();
    Recorder recorder(controller);
    renderer->setStatusController(controller);
    // The largest size the parameters can carry: 65535 x 65535 is about 4.29 billion pixels, or 17
    // GB at 4 bytes each. The result must be a null image, not a smaller one.
    QVERIFY(renderer->render(65535, 65535).isNull());
    // A single report means that the failure comes before any progress is announced.
    QCOMPARE(recorder.reports().size(), 1);
    QCOMPARE(recorder.reports().first().getState(), Status::FAILED);
}

// A process held to one processor (taskset, a container's CPU set) renders with one thread, not one per core of
// the machine.
void RendererTest::threadsFollowUsableProcessors()
{
#ifdef Q_OS_LINUX
    cpu_set_t all;
    CPU_ZERO(&all);
    QCOMPARE(sched_getaffinity(0, sizeof(all), &all), 0);
    int first = 0;
    // Processor 0 may be outside the permitted set, so the first permitted one is searched for.
    // The loop ends because a running thread has at least one.
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
    // Both counts are stored and compared only after the old affinity is back. A failing QCOMPARE
    // returns at once and would leave the following tests confined to one processor.
    const int held = ProcessorCount::usable();
    const int renderThreads = CyclesRenderer(nullptr).getThreadCount();
    QCOMPARE(sched_setaffinity(0, sizeof(all), &all), 0);
    QCOMPARE(held, 1);
    QCOMPARE(renderThreads, 1);
    QCOMPARE(CyclesRenderer(nullptr).getThreadCount(), CPU_COUNT(&all));
#else
    QSKIP("processor affinity is read on Linux only");
#endif
}

void RendererTest::stopsWhenInterrupted()
{
    // So many samples that an uninterrupted render would take minutes.
    auto renderer = makeRenderer(m_white);
    auto controller = std::make_shared<StatusController>();
    Recorder recorder(controller);
    renderer->setStatusController(controller);
    renderer->setSamples(65535);
    // The lambda captures the shared pointer by value, so the controller outlives the thread's use
    // of it.
    std::thread canceller([controller]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        controller->interrupt();
    });
    const QImage image = renderer->render(160, 120);
    // Must come before the checks: if one returned early with the thread unjoined, its destructor
    // would terminate the program.
    canceller.join();
    QCOMPARE(image.size(), QSize(160, 120));
    for (const Status& status : recorder.reports()) {
        // A value below 100 shows that the render was cut short, and RUNNING that an interruption
        // does not count as a failure.
        QVERIFY(status.getValue() < 100);
        QCOMPARE(status.getState(), Status::RUNNING);
    }

    // Already interrupted: returns at once.
    renderer->render(160, 120);
}

void RendererTest::unreadableImageFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << "missing.png";
    QTest::newRow("text named png") << "text.png";
    QTest::newRow("no file name") << "";
}

void RendererTest::unreadableImageFails()
{
    QFETCH(QString, file);
    QFile text(m_dir.filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    // An empty name becomes a null path, since filePath() would turn it into the path of the
    // directory.
    const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
    auto renderer = makeRenderer(path, QColor(10, 20, 30));
    auto controller = std::make_shared<StatusController>();
    Recorder recorder(controller);
    renderer->setStatusController(controller);
    const QImage image = renderer->render(20, 10);

    // Unlike an absurd size, an unreadable picture still gives a full-size image, showing the
    // background where the print would be.
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(image.pixel(10, 5), qRgb(10, 20, 30));
    const QVector<Status> reports = recorder.reports();
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().getState(), Status::FAILED);
    QVERIFY(reports.last().getMessage().contains(path));
}

void RendererTest::unusableCameraShowsBackground_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("z");
    QTest::newRow("rotation not a number") << NaN << 0.0 << DISTANCE;
    QTest::newRow("infinite position") << 0.0 << INF << DISTANCE;
    QTest::newRow("camera on the sheet") << 0.0 << 0.0 << 0.0;
    QTest::newRow("camera behind the sheet") << 0.0 << 0.0 << -DISTANCE;
}

void RendererTest::unusableCameraShowsBackground()
{
    QFETCH(double, rotation);
    QFETCH(double, x);
    QFETCH(double, z);
    // This background differs from the white print, the white frame and plain black, so neither a
    // visible sheet nor a blank image can pass.
    auto renderer = makeRenderer(m_white, QColor(10, 20, 30));
    renderer->setCameraRotation(rotation);
    renderer->setCameraPosition(Position(x, 0.0, z));
    const QImage image = renderer->render(12, 8);
    QCOMPARE(image.size(), QSize(12, 8));
    for (int y = 0; y < image.height(); ++y)
        for (int column = 0; column < image.width(); ++column)
            QCOMPARE(image.pixel(column, y), qRgb(10, 20, 30));
    // NaN is unequal to itself, hence isnan. The getter must return the unusable value rather than
    // a replacement.
    if (std::isnan(rotation))
        QVERIFY(std::isnan(renderer->getCameraRotation())); // the rotation set last
}

void RendererTest::zoomStaysInBounds_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");
    // The limits are read from a renderer, so the rows follow if they change; the "inside" row
    // needs 2.0 to stay between them.
    CyclesRenderer bounds(nullptr);
    QTest::newRow("zero") << 0.0 << bounds.getCameraMinZoom();
    QTest::newRow("negative") << -3.0 << bounds.getCameraMinZoom();
    QTest::newRow("inside") << 2.0 << 2.0;
    QTest::newRow("too large") << 1e9 << bounds.getCameraMaxZoom();
    // 1.0 is the zoom of a new renderer, as makeRenderer sets none.
    QTest::newRow("not a number keeps the zoom") << NaN << 1.0;
}

void RendererTest::zoomStaysInBounds()
{
    QFETCH(double, requested);
    QFETCH(double, expected);
    auto renderer = makeRenderer(m_white);
    renderer->setCameraZoom(requested);
    QCOMPARE(renderer->getCameraZoom(), expected);
    QCOMPARE(renderer->render(8, 8).size(), QSize(8, 8));
}

void RendererTest::frameAroundSheet()
{
    // Sheet 2 x 3 in with a 0.2 in frame; at zoom 1 a square image spans 1.1 x the frame's height.
    CyclesRenderer renderer(nullptr);
    const SphericalLens lens = SphericalLens::lensWithOptimalFocusOnBackPlane(1.5, 0.7, 1.0 / 20.0, DISTANCE);
    // Print, frame and background have three different colours, so a pixel tells which of them it
    // hit.
    renderer.setupScene(std::make_unique<DefaultSceneFactory>(lens, DISTANCE, 2.0, 3.0, m_white, 1.0, 0.2,
                                                              QColor(200, 100, 50), QColor(0, 0, 255)));
    renderer.setCameraPosition(Position(0.0, 0.0, DISTANCE));
    renderer.setSamples(2);
    const QImage image = renderer.render(34, 34);
    // The frame is 3 + 2 x 0.2 = 3.4 in high, so the image spans 3.74 in and a pixel 0.11 in. Row
    // 0 covers 1.87 to 1.76 in above the centre, outside the frame's edge at 1.7. Row 2 covers
    // 1.65 to 1.54 in, within the bar from 1.5 to 1.7. Rows 33 and 31 mirror them below.
    QCOMPARE(image.pixel(17, 0), qRgb(0, 0, 255));    // above the frame
    QCOMPARE(image.pixel(17, 2), qRgb(200, 100, 50)); // the frame's upper bar
    QCOMPARE(image.pixel(17, 33), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(17, 31), qRgb(200, 100, 50));
    QVERIFY(qGreen(image.pixel(17, 17)) > 200); // the white print through the lenses
}

void RendererTest::reflectionSeesBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("rotation");
    QTest::newRow("black, head on") << QColor(Qt::black) << 0.0;
    QTest::newRow("red, head on") << QColor(Qt::red) << 0.0;
    QTest::newRow("red, turned") << QColor(Qt::red) << 0.3;
}

void RendererTest::reflectionSeesBackground()
{
    QFETCH(QColor, background);
    QFETCH(double, rotation);
    auto renderer = makeRenderer(m_white, background);
    renderer->setCameraZoom(4.0);
    renderer->setCameraRotation(rotation);
    renderer->setSamples(4);
    const QImage image = renderer->render(16, 16);
    // For index 1.5 and light meeting the surface head on, Fresnel's formula gives ((1.5 - 1) /
    // (1.5 + 1))^2 = 4 percent reflection. Black and red both have no green, so the mirrored share
    // pulls green below the print's 255.
    const QRgb pixel = image.pixel(8, 8);
    // A few percent of the light is the background mirrored by the lens surface, the rest the white print.
    QVERIFY2(qGreen(pixel) < 253 && qGreen(pixel) > 200, qPrintable(QString::number(qGreen(pixel))));
    QCOMPARE(qGreen(pixel), qBlue(pixel));
    // A red background adds its mirrored share to the red channel alone, whereas a black one
    // leaves the pixel grey.
    if (background == QColor(Qt::red))
        QVERIFY(qRed(pixel) > qGreen(pixel) + 3);
    else
        QCOMPARE(qRed(pixel), qGreen(pixel));
}

// The renderer keeps a frame's buffers for the next: a frame after a smaller or larger one is the same as from a
// renderer that rendered nothing before.
void RendererTest::framesDoNotCarryOver_data()
{
    QTest::addColumn<bool>("adaptive");
    QTest::newRow("adaptive") << true;
    QTest::newRow("uniform") << false;
}

void RendererTest::framesDoNotCarryOver()
{
    QFETCH(bool, adaptive);
    const QString print = TestSupport::writeUniformPicture(m_dir.filePath("blue.png"), 40, 60, qRgb(60, 110, 170));
    // Renderers made here have equal settings, so they can differ only in what they rendered
    // before.
    const auto prepared = [&]() {
        auto renderer = makeRenderer(print);
        renderer->setAdaptiveSampling(adaptive);
        renderer->setSamples(4);
        renderer->setCameraZoom(2.0);
        return renderer;
    };
    auto renderer = prepared();
    const QImage first = renderer->render(150, 100);
    renderer->setCameraRotation(0.2);
    const QImage smaller = renderer->render(90, 60);
    renderer->setCameraRotation(0.0);
    // The first repeat follows a smaller frame, the second one of equal size. Both must match the
    // first image pixel for pixel, so the rotation is set back beforehand.
    QCOMPARE(renderer->render(150, 100), first);
    QCOMPARE(renderer->render(150, 100), first);

    auto fresh = prepared();
    fresh->setCameraRotation(0.2);
    // The opposite direction: the small frame came after a larger one and must equal that of a
    // renderer without a past.
    QCOMPARE(smaller, fresh->render(90, 60));
    // Equal images could all be blank, so the middle pixel must also show roughly the print's blue
    // of 170.
    QVERIFY(qBlue(first.pixel(75, 50)) > 120 && qBlue(first.pixel(75, 50)) < 220);
}

// As the Q_OBJECT class is defined in a .cpp file, moc's output has to be included after it, or
// its meta-object code would be missing at link time.
ONDRIX_TEST_MAIN(RendererTest)
#include "tst_renderer.moc"
