/*
 * Turns a scene and a camera into one image per render() call. setupScene() keeps the factory, the
 * first render() after it builds the scene, and later calls reuse that scene with the current
 * camera, sample and thread settings. Size, memory and scene errors are checked before tracing;
 * then the adaptive or the fixed-count path fills m_buffers, which outlive the call, and converts
 * them to a QImage. Progress and interruption go through the status controller when there is one.
 */
#include "CyclesRenderer.h"

#include "EmptySceneFactory.h"
#include "ProcessorCount.h"
#include "TileRenderer.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <new>

CyclesRenderer::CyclesRenderer(QObject* parent) : QObject(parent), m_threads(ProcessorCount::usable())
{
    // The same start as the viewport's: 20 inches in front of the print.
    m_camera.position = Position(0.0, 0.0, 20.0);
}

CyclesRenderer::~CyclesRenderer() = default;

void CyclesRenderer::setupScene(std::unique_ptr<SceneFactory> factory)
{
    // A null factory is accepted: render() then builds an empty scene. Dropping m_scene is what
    // makes the new factory take effect.
    m_factory = std::move(factory);
    m_scene.reset();
}

void CyclesRenderer::setCameraZoom(double zoom)
{
    m_camera.zoom = RenderCamera::acceptedZoom(zoom, m_camera.zoom);
}

void CyclesRenderer::setCameraRotation(double rotation)
{
    m_camera.rotation = rotation;
}

void CyclesRenderer::setCameraPosition(const Position& position)
{
    m_camera.position = position;
}

void CyclesRenderer::setSamples(unsigned short samples)
{
    m_samples = samples;
}

void CyclesRenderer::setThreadCount(int threads)
{
    m_threads = std::max(1, threads);
}

void CyclesRenderer::setStatusController(std::shared_ptr<StatusController> controller)
{
    m_controller = std::move(controller);
}

void CyclesRenderer::report(unsigned char value, Status::State state, const QString& message) const
{
    if (!m_controller)
        return;
    m_controller->setStatus(StatusBuilder::builder()
                                ->setValue(value)
                                .setMessage(message)
                                .setDescription(tr("Rendering"))
                                .setInterruptable(true)
                                .setIndeterminate(false)
                                .setState(state)
                                .build());
}

QImage CyclesRenderer::render(unsigned short width, unsigned short height)
{
    if (width == 0 || height == 0)
        return QImage();
    // Widened before multiplying, since 65535 x 65535 overflows an int. The limit is 33554432
    // pixels, so 8192 x 4096 just passes and one more row is refused.
    if (qint64(width) * height > MAX_PIXELS) {
        report(0, Status::FAILED, tr("An image of %1 x %2 pixels is too large to render.").arg(width).arg(height));
        return QImage();
    }
    QImage blank(width, height, QImage::Format_RGB32);
    if (blank.isNull()) {
        report(0, Status::FAILED, tr("Not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height));
        return blank;
    }
    report(0, Status::RUNNING, tr("Rendering image"));

    // A scene with an error is kept as well, so later calls report the same failure until
    // setupScene() is called again.
    if (!m_scene)
        m_scene = m_factory ? m_factory->createScene() : EmptySceneFactory().createScene();
    const RenderScene& scene = *m_scene;
    const QColor background =
        QColor::fromRgbF(scene.backgroundColor.r, scene.backgroundColor.g, scene.backgroundColor.b);
    // Tested before hasPrint, because a scene that failed can lack a print too and would then be
    // reported as complete.
    if (!scene.error.isEmpty()) {
        qWarning().noquote() << scene.error;
        blank.fill(background);
        report(0, Status::FAILED, scene.error);
        return blank;
    }

    TileRenderer::Pass pass;
    pass.scene = &scene;
    pass.frame = RenderCamera::frame(m_camera, scene, width, height);
    // With nothing to trace the background is the proper result, hence 100 and not FAILED.
    if (!scene.hasPrint || !pass.frame.valid) {
        blank.fill(background);
        report(100, Status::RUNNING, tr("Rendering image"));
        return blank;
    }
    const unsigned int samples = std::max<unsigned int>(1, m_samples);

    const std::shared_ptr<StatusController> controller = m_controller;
    std::mutex reportMutex;
    // Written under the lock, read first without it: most tiles move no whole percent, and the threads should not
    // queue for it.
    std::atomic<int> reported{0};
    const auto interrupted = [&controller]() { return controller && controller->isInterrupted(); };
    const auto progress = [&](qint64 done, qint64 total) {
        // Rounds down: 1 of 3 gives 33. The lower bound on total avoids a division by zero.
        const int value = int(done * 100 / std::max<qint64>(1, total));
        // 100 is held back until the image has been converted.
        if (value >= 100 || value <= reported.load(std::memory_order_relaxed))
            return;
        // The value is compared again under the lock: if 41 and 42 both pass the first test and 42
        // gets in first, 41 is dropped.
        std::lock_guard<std::mutex> lock(reportMutex);
        // Reports leave in order even though tiles finish on several threads.
        if (value > reported.load(std::memory_order_relaxed)) {
            reported.store(value, std::memory_order_relaxed);
            report(static_cast<unsigned char>(value), Status::RUNNING, tr("Rendering image"));
        }
    };
    const QString noMemory = tr("Not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height);

    bool finished = false;
    QImage image;
    if (m_adaptive) {
        TileRenderer::Adaptive adaptive;
        adaptive.scene = &scene;
        adaptive.frame = pass.frame;
        adaptive.width = width;
        adaptive.height = height;
        adaptive.samples = samples;
        TileRenderer::Accumulation& accumulation = m_buffers;
        try {
            finished = TileRenderer::runAdaptive(adaptive, accumulation, m_threads, interrupted, progress);
        } catch (const std::bad_alloc&) {
            // Gives back what the buffers held, so the next call starts from empty ones.
            m_buffers = TileRenderer::Accumulation();
            report(0, Status::FAILED, noMemory);
            blank.fill(background);
            return blank;
        }
        image = TileRenderer::toImage(accumulation, width, height, m_threads);
    } else {
        pass.width = width;
        pass.height = height;
        pass.samples = samples;
        TileRenderer::Buffer<float>& sums = m_buffers.sums;
        try {
            sums.clear();
            sums.resize(std::size_t(width) * height * 3);
        } catch (const std::bad_alloc&) {
            m_buffers = TileRenderer::Accumulation();
            report(0, Status::FAILED, noMemory);
            blank.fill(background);
            return blank;
        }
        // The buffer may still hold the last frame, and tracing adds to what is there.
        TileRenderer::clear(sums.data(), width, height, m_threads);
        pass.sums = sums.data();
        finished = TileRenderer::run(pass, m_threads, interrupted, progress);
        image = TileRenderer::toImage(sums.data(), width, height, pass.samples, m_threads);
    }
    if (finished)
        report(100, Status::RUNNING, tr("Rendering image"));
    return image;
}
