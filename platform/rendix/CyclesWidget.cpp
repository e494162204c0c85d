/*
 * Shares the work between the GUI thread and one render thread. Setters and mouse events change
 * the camera, size or sample count under m_mutex and raise m_generation; renderLoop() copies that
 * state, traces without the lock, and adds one sample per pixel to its own sums after each pass. A
 * picture is published only if the generation is still the same, and a queued call then repaints
 * the widget. The thread runs from the constructor to the destructor, but sleeps until render()
 * makes the scene active.
 */
#include "CyclesWidget.h"

#include "ProcessorCount.h"
#include "TileRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// A fifth of a degree: a drag of 100 pixels turns the camera by 20 degrees, about 0.349 radians.
constexpr double RADIANS_PER_PIXEL = 0.2 * 3.141592653589793 / 180.0;
constexpr double ZOOM_STEP = 1.25;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int WHEEL_STEP = 120;
} // namespace

CyclesWidget::CyclesWidget(QWidget* parent) : QWidget(parent)
{
    m_camera.position = Position(0.0, 0.0, 20.0);
    // Device pixels, not widget units: an 800 x 600 widget at a ratio of 1.5 is traced at 1200 x
    // 900.
    m_size = size() * devicePixelRatioF();
    // Started last, because the loop reads the camera and size set above.
    m_thread = std::thread(&CyclesWidget::renderLoop, this);
}

CyclesWidget::~CyclesWidget()
{
    {
        // The lock is needed although m_quit is atomic: set between the loop's test and its sleep,
        // the flag would miss its wake-up and join() would hang. It is released before join(), as
        // the loop needs it to leave.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CyclesWidget::restart()
{
    // Callers hold m_mutex, so the new generation appears together with the state it stands for.
    ++m_generation;
    m_wake.notify_all();
}

void CyclesWidget::setupScene(std::unique_ptr<SceneFactory> factory)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Shared, so the render thread can go on using its copy of the old factory after this
        // replacement.
        m_factory = std::shared_ptr<SceneFactory>(std::move(factory));
        // Counted apart from the generation, so a camera change does not build the scene again.
        ++m_factoryVersion;
        m_active = false;
        m_display = QImage();
        m_displaySamples = 0;
        restart();
    }
    update();
}

void CyclesWidget::render()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_active = true;
    restart();
}

void CyclesWidget::setSamples(unsigned short samples)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples = samples;
    restart();
}

void CyclesWidget::setCameraRotation(double rotation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_camera.rotation = rotation;
    restart();
}

double CyclesWidget::getCameraRotation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_camera.rotation;
}

void CyclesWidget::setCameraPosition(const Position& position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_camera.position = position;
    restart();
}

Position CyclesWidget::getCameraPosition() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_camera.position;
}

void CyclesWidget::setCameraZoom(double zoom)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_camera.zoom = RenderCamera::acceptedZoom(zoom, m_camera.zoom);
    restart();
}

double CyclesWidget::getCameraZoom() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_camera.zoom;
}

bool CyclesWidget::isPaused() const
{
    return m_paused.load();
}

QImage CyclesWidget::currentFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_display;
}

unsigned int CyclesWidget::currentSamples() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_displaySamples;
}

void CyclesWidget::pause(bool paused)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The generation stays the same, so a pause between passes keeps the samples gathered so
        // far; one that breaks off a pass loses them.
        m_paused = paused;
    }
    m_wake.notify_all();
}

void CyclesWidget::renderLoop()
{
    const int threads = ProcessorCount::usable();
    std::shared_ptr<SceneFactory> factory;
    std::shared_ptr<const RenderScene> scene;
    quint64 factoryVersion = 0;
    // Differs from the initial m_generation of 0, so the first active scene counts as a change.
    quint64 generation = ~quint64(0);
    unsigned int passes = 0;
    unsigned int target = 1;
    std::vector<float> sums;

    for (;;) {
        CameraState camera;
        QSize size;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&]() {
                return m_quit || (!m_paused && m_active && (generation != m_generation || passes < target));
            });
            if (m_quit)
                return;
            if (generation != m_generation) {
                generation = m_generation;
                passes = 0;
            }
            if (factoryVersion != m_factoryVersion) {
                factoryVersion = m_factoryVersion;
                factory = m_factory;
                scene.reset();
            }
            camera = m_camera;
            size = m_size;
            target = std::max<unsigned int>(1, m_samples);
        }

        // Built outside the lock, since a factory may read a large image file and the GUI thread
        // must not wait for it.
        if (!scene)
            scene = factory ? factory->createScene() : std::make_shared<RenderScene>();
        const int width = size.width();
        const int height = size.height();
        TileRenderer::Pass pass;
        pass.scene = scene.get();
        pass.frame = RenderCamera::frame(camera, *scene, width, height);

        QImage image;
        if (width <= 0 || height <= 0) {
            // Counts as complete, so the loop sleeps until the next change instead of spinning.
            passes = target;
        } else if (!scene->hasPrint || !pass.frame.valid) {
            // Nothing to trace: an empty scene shows the widget's own background, a broken one its background colour.
            if (!scene->error.isEmpty() || scene->sheetWidth > 0.0) {
                image = QImage(width, height, QImage::Format_RGB32);
                const glm::vec3& c = scene->backgroundColor;
                image.fill(QColor::fromRgbF(c.r, c.g, c.b));
            }
            passes = target;
        } else {
            if (passes == 0) {
                try {
                    sums.assign(std::size_t(width) * height * 3, 0.0f);
                } catch (const std::bad_alloc&) {
                    passes = target; // shows nothing rather than failing
                    continue;
                }
            }
            pass.width = width;
            pass.height = height;
            // Passes continue the sample numbering: the third pass traces sample 2 and adds it to
            // samples 0 and 1.
            pass.firstSample = passes;
            pass.samples = 1;
            pass.sums = sums.data();
            const auto interrupted = [this, generation]() {
                return m_quit.load(std::memory_order_relaxed) || m_paused.load(std::memory_order_relaxed) ||
                       m_generation.load(std::memory_order_relaxed) != generation;
            };
            if (!TileRenderer::run(pass, threads, interrupted, {})) {
                // A broken pass leaves partial sums: start the accumulation again.
                passes = 0;
                continue;
            }
            ++passes;
            image = TileRenderer::toImage(sums, width, height, passes);
        }

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A change may arrive after the pass has ended. Publishing now would bring back an old
            // view, or a scene that setupScene() has just cleared.
            if (generation != m_generation)
                continue;
            m_display = image;
            m_displaySamples = image.isNull() ? 0 : passes;
        }
        // Widgets may be updated only on the GUI thread. With this as context, Qt drops the queued
        // call if the widget is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                update();
                emit frameRendered();
            },
            Qt::QueuedConnection);
    }
}

void CyclesWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // After a resize the previous picture is stretched to the new rectangle until a pass of the
    // new size arrives.
    const QImage image = currentFrame();
    if (image.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(rect(), image);
}

void CyclesWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_size = size() * devicePixelRatioF();
    restart();
}

void CyclesWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMouse = event->pos();
    m_dragButton = event->button();
    event->accept();
}

void CyclesWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragButton == Qt::NoButton)
        return;
    const QPoint delta = event->pos() - m_lastMouse;
    m_lastMouse = event->pos();
    if (delta.isNull())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_dragButton == Qt::LeftButton) {
            // Dragging to the right pulls the print's face to the right, as if grabbing it: the camera goes round to
            // the left.
            m_camera.rotation -= delta.x() * RADIANS_PER_PIXEL;
        } else {
            const Position& p = m_camera.position;
            // Scales with distance and zoom: at 20 inches and zoom 1 a pixel moves 0.02 inches, at
            // zoom 2 half of that.
            const double inchesPerPixel = std::abs(p.z()) * 0.001 / m_camera.zoom;
            // The camera moves against the drag so the print follows the mouse; y has the other
            // sign because widget y grows downwards.
            m_camera.position = Position(p.x() - delta.x() * inchesPerPixel, p.y() + delta.y() * inchesPerPixel, p.z());
        }
        restart();
    }
    // Emitted after unlocking: a directly connected slot that calls a getter would otherwise
    // deadlock on m_mutex.
    emit sceneChanged();
}

void CyclesWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the drag.
    if (event->button() == m_dragButton)
        m_dragButton = Qt::NoButton;
}

void CyclesWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Touchpads send fractions of a notch: they add up to whole steps, and a turn back starts afresh.
    const int delta = event->angleDelta().y();
    if ((delta > 0 && m_wheelRemainder < 0) || (delta < 0 && m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += delta;
    // Division truncates towards zero, so both directions behave alike: 300 gives 2 steps and
    // leaves 60, -300 gives -2 and leaves -60.
    const int steps = m_wheelRemainder / WHEEL_STEP;
    if (steps == 0)
        return;
    m_wheelRemainder -= steps * WHEEL_STEP;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double zoom = RenderCamera::acceptedZoom(m_camera.zoom * std::pow(ZOOM_STEP, steps), m_camera.zoom);
        // At a bound the camera stays where it is: nothing to render again, nothing to report.
        if (zoom == m_camera.zoom)
            return;
        m_camera.zoom = zoom;
        restart();
    }
    emit sceneChanged();
}
