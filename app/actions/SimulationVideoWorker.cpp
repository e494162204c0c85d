/*
 * Runs the whole job in onStarted(): it starts the encoder, then turns the camera, renders and
 * hands over the picture for each frame, and at last finishes the encoder and reports one final
 * status. The first failure text ends the loop and decides the result. Renderer and denoiser
 * report to m_inner, from where JobStep carries their progress to the secondary controller; the
 * encoder reports there directly. Callers who want to watch or cancel the job set their
 * controllers before onStarted(), which does the wiring.
 */
#include "SimulationVideoWorker.h"

#include "JobStep.h"
#include "StereoFrame.h"

#include "CyclesRenderer.h"
#include "ImageDenoiser.h"
#include "Status.h"
#include "StatusController.h"
#include "VideoEncoder.h"

#include <cmath>

// The job begins with controllers of its own, so it can report even if no one sets others.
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
    // The old step was built on the former controller; step() makes one for the new controller
    // when next asked.
    m_step.reset();
}

JobStep& SimulationVideoWorker::step()
{
    if (!m_step)
        m_step = std::make_unique<JobStep>(this, m_inner, m_secondary);
    return *m_step;
}

bool SimulationVideoWorker::isInterrupted() const
{
    return m_primary->isInterrupted();
}

// StereoFrame asks this between its steps: false after a cancel or once the step holds a failure.
bool SimulationVideoWorker::usable()
{
    return !isInterrupted() && !step().failed();
}

void SimulationVideoWorker::report(unsigned char value, QString const& message, int state) const
{
    m_primary->setStatus(StatusBuilder::builder()
                             ->setValue(value)
                             .setMessage(message)
                             .setState(static_cast<Status::State>(state))
                             .build());
}

// Takes the most exact reason there is: the failure kept by the step, then m_error, which the
// joining of an anaglyph fills, then a general sentence. It must not come back empty, because
// onStarted() takes an empty text for success and would go on to finish().
QString SimulationVideoWorker::frameFailure()
{
    if (!step().failure().isEmpty())
        return step().failure();
    return m_error.isEmpty() ? tr("A frame of the video could not be rendered.") : m_error;
}

void SimulationVideoWorker::onStarted()
{
    // A fresh step: nothing a call before the job kept counts for it.
    m_step.reset();
    m_error.clear();
    m_renderer->setStatusController(m_inner);
    m_denoiser->setStatusController(m_inner);
    m_encoder->setStatusController(m_secondary);
    // Passes a cancel on to the controller that renderer and denoiser hold. The loop itself looks
    // at the primary controller just between calls.
    connect(m_primary.get(), &StatusController::interrupted, m_inner.get(), &StatusController::interrupt);

    report(100, tr("Initialization"), Status::IDLE);
    QString failure;
    if (!m_encoder->start())
        failure = m_encoder->errorString();

    // 32 bits, as wide as the count: a 16-bit counter never reaches a count above 65,535.
    const bool single = m_renderingType.value() == ImageRenderingType::SINGLE_IMAGE.value();
    for (unsigned int i = 0; failure.isEmpty() && !isInterrupted() && i < m_frames; ++i) {
        // The bar shows the frames already done, the text the one in work: the third of 8 frames
        // has i = 2 and reports 25.
        report(static_cast<unsigned char>(std::lround(i * 100.0 / m_frames)),
               tr("Rendering image %1 of %2").arg(i + 1).arg(m_frames), Status::IDLE);
        // Worked out from the index each time, so rounding errors do not add up: a start of -0.35
        // and an increment of 0.1 put i = 3 at -0.05.
        m_renderer->setCameraRotation(i * m_angleIncrement + m_startAngle);
        const QImage frame = single ? generateSingleImage() : generateAnaglyph();
        // Asked before the failure check, so that a picture missing because of a cancel is not
        // reported as an error.
        if (isInterrupted())
            break;
        if (step().failed() || frame.isNull()) {
            failure = frameFailure();
            break;
        }
        if (!m_encoder->addFrame(frame))
            failure = m_encoder->errorString();
    }

    // A finished encoder has put the video in place: the job is done, even if a cancel came meanwhile.
    bool written = false;
    bool stopped = false;
    if (failure.isEmpty() && !isInterrupted()) {
        report(100, tr("Final stage"), Status::IDLE);
        written = m_encoder->finish();
        // Without a reason of its own the encoder stopped for the cancel and left the old file as it was.
        if (!written && m_encoder->errorString().isEmpty())
            stopped = true;
        else if (!written)
            failure = m_encoder->errorString();
    }

    if (written)
        report(0, tr("Process completed"), Status::COMPLETED);
    else if (stopped || isInterrupted())
        report(0, tr("Interrupted"), Status::INTERRUPTED);
    else
        report(0, failure, Status::FAILED);
    // Sent after the final status is set, whether the job was completed, interrupted or failed.
    emit finished();
}

QImage SimulationVideoWorker::generateSingleImage()
{
    return StereoFrame::renderSingle(
        step(), *m_renderer, *m_denoiser, m_width, m_height, StereoFrame::denoiserEnabled(),
        [this] { return usable(); }, staticMetaObject);
}

QImage SimulationVideoWorker::generateAnaglyph()
{
    // The frame's angle as set by onStarted(), read before the camera is turned to either eye. The
    // eyes stand half their angle to each side: 0.2 with an eyes' angle of 0.1 gives 0.25 for the
    // left and 0.15 for the right. The camera need not be turned back, as the next frame sets its
    // rotation outright.
    const double base = m_renderer->getCameraRotation();
    const bool denoise = StereoFrame::denoiserEnabled();

    return StereoFrame::render(
        step(), *m_renderer, *m_denoiser, m_width, m_height, base + m_eyesAngle * 0.5, base + m_eyesAngle * -0.5,
        denoise, [this] { return usable(); }, m_renderingType, staticMetaObject, &m_error);
}
