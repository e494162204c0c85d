#include "SimulationVideoWorker.h"

#include "JobStep.h"
#include "StereoFrame.h"

#include "CyclesRenderer.h"
#include "ImageDenoiser.h"
#include "Status.h"
#include "StatusController.h"
#include "VideoEncoder.h"

#include <cmath>

SimulationVideoWorker::SimulationVideoWorker(std::unique_ptr<CyclesRenderer> renderer,
                                             std::unique_ptr<ImageDenoiser> denoiser,
                                             std::unique_ptr<VideoEncoder> encoder, double startAngle,
                                             double angleIncrement, unsigned int frames, double eyesAngle,
                                             unsigned short width, unsigned short height,
                                             ImageRenderingType const& renderingType)
    : m_primary(std::make_shared<StatusController>()), m_secondary(std::make_shared<StatusController>()),
      m_inner(std::make_shared<StatusController>()), m_renderer(std::move(renderer)), m_denoiser(std::move(denoiser)),
      m_encoder(std::move(encoder)), m_startAngle(startAngle), m_angleIncrement(angleIncrement), m_frames(frames),
      m_eyesAngle(eyesAngle), m_width(width), m_height(height), m_renderingType(renderingType)
{
}

SimulationVideoWorker::~SimulationVideoWorker() = default;

void SimulationVideoWorker::setPrimaryStatusController(std::shared_ptr<StatusController> controller)
{
    m_primary = std::move(controller);
}

void SimulationVideoWorker::setSecondaryStatusController(std::shared_ptr<StatusController> controller)
{
    m_secondary = std::move(controller);
}

bool SimulationVideoWorker::isInterrupted() const
{
    return m_primary->isInterrupted();
}

bool SimulationVideoWorker::usable() const
{
    return !isInterrupted() && !m_step->failed();
}

void SimulationVideoWorker::report(unsigned char value, QString const& message, int state) const
{
    m_primary->setStatus(StatusBuilder::builder()
                             ->setValue(value)
                             .setMessage(message)
                             .setState(static_cast<Status::State>(state))
                             .build());
}

QString SimulationVideoWorker::frameFailure() const
{
    if (!m_step->failure().isEmpty())
        return m_step->failure();
    return m_error.isEmpty() ? tr("A frame of the video could not be rendered.") : m_error;
}

void SimulationVideoWorker::onStarted()
{
    m_step = std::make_unique<JobStep>(this, *m_inner, *m_secondary);
    m_renderer->setStatusController(m_inner);
    m_denoiser->setStatusController(m_inner);
    m_encoder->setStatusController(m_secondary);
    connect(m_primary.get(), &StatusController::interrupted, m_inner.get(), &StatusController::interrupt);

    report(100, tr("Initialization"), Status::IDLE);
    QString failure;
    if (!m_encoder->start())
        failure = m_encoder->errorString();

    // 32 bits, as wide as the count: a 16-bit counter never reaches a count above 65,535.
    const bool single = m_renderingType.value() == ImageRenderingType::SINGLE_IMAGE.value();
    for (unsigned int i = 0; failure.isEmpty() && !isInterrupted() && i < m_frames; ++i) {
        report(static_cast<unsigned char>(std::lround(i * 100.0 / m_frames)),
               tr("Rendering image %1 of %2").arg(i + 1).arg(m_frames), Status::IDLE);
        m_renderer->setCameraRotation(i * m_angleIncrement + m_startAngle);
        const QImage frame = single ? generateSingleImage() : generateAnaglyph();
        if (isInterrupted())
            break;
        if (m_step->failed() || frame.isNull()) {
            failure = frameFailure();
            break;
        }
        if (!m_encoder->addFrame(frame))
            failure = m_encoder->errorString();
    }

    if (failure.isEmpty() && !isInterrupted()) {
        report(100, tr("Final stage"), Status::IDLE);
        if (!m_encoder->finish() && !isInterrupted())
            failure = m_encoder->errorString();
    }

    if (isInterrupted())
        report(0, tr("Interrupted"), Status::INTERRUPTED);
    else if (!failure.isEmpty())
        report(0, failure, Status::FAILED);
    else
        report(0, tr("Process completed"), Status::COMPLETED);
    emit finished();
}

QImage SimulationVideoWorker::generateSingleImage()
{
    return StereoFrame::renderSingle(*m_step, *m_renderer, *m_denoiser, m_width, m_height,
                                     StereoFrame::denoiserEnabled(), [this] { return usable(); });
}

QImage SimulationVideoWorker::generateAnaglyph()
{
    const double base = m_renderer->getCameraRotation();
    const bool denoise = StereoFrame::denoiserEnabled();

    return StereoFrame::render(
        *m_step, *m_renderer, *m_denoiser, m_width, m_height, base + m_eyesAngle * 0.5, base + m_eyesAngle * -0.5,
        denoise, [this] { return usable(); }, m_renderingType, &m_error);
}
