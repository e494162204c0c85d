/*
 * Runs one screenshot from start to final status: onStarted links the controllers, renders one
 * image or a stereo pair, saves it and emits finished. Two controllers are in play: the renderer
 * and denoiser report to the inner one, JobStep carries that over to the outer one, and a cancel
 * travels the other way. Failures are collected in the step or in m_error and turned into a status
 * at the end.
 */
#include "ScreenshotWorker.h"

#include "ImageFiles.h"
#include "JobStep.h"
#include "StereoFrame.h"

#include "CyclesRenderer.h"
#include "ImageDenoiser.h"
#include "Position.h"
#include "Status.h"
#include "StatusController.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

ScreenshotWorker::ScreenshotWorker(std::unique_ptr<CyclesRenderer> renderer, std::unique_ptr<ImageDenoiser> denoiser,
                                   QString const& fileName, unsigned short width, unsigned short height,
                                   ImageRenderingType const& renderingType)
    : m_eyeDistance(5.0), m_controller(std::make_shared<StatusController>()),
      m_innerController(std::make_shared<StatusController>()), m_renderer(std::move(renderer)),
      m_denoiser(std::move(denoiser)), m_fileName(fileName), m_width(width), m_height(height),
      m_renderingType(renderingType)
{
}

// Defined here because the unique_ptr members need the complete types of JobStep, CyclesRenderer
// and ImageDenoiser, which the header only declares.
ScreenshotWorker::~ScreenshotWorker() = default;

void ScreenshotWorker::setStatusController(std::shared_ptr<StatusController> controller)
{
    m_controller = std::move(controller);
    // A step already made still reports to the old controller; dropping it makes the next call of
    // step build one for the new controller.
    m_step.reset();
}

JobStep& ScreenshotWorker::step()
{
    if (!m_step)
        m_step = std::make_unique<JobStep>(this, m_innerController, m_controller);
    return *m_step;
}

bool ScreenshotWorker::isInterrupted() const
{
    return m_controller->isInterrupted();
}

void ScreenshotWorker::fail(QString const& message)
{
    m_controller->setStatus(StatusBuilder::builder()->setMessage(message).setState(Status::FAILED).build());
}

void ScreenshotWorker::onStarted()
{
    // A fresh step: nothing a call before the job kept counts for it.
    m_step.reset();
    m_error.clear();
    m_renderer->setStatusController(m_innerController);
    m_denoiser->setStatusController(m_innerController);
    // Connected before the check below, so that a cancel arriving between the two is still passed
    // on.
    connect(m_controller.get(), &StatusController::interrupted, m_innerController.get(), &StatusController::interrupt);
    // A cancel that came before the thread started has no signal left to pass on.
    if (isInterrupted())
        m_innerController->interrupt();

    const QImage image = m_renderingType.value() == ImageRenderingType::SINGLE_IMAGE.value() ? generateSingleImage()
                                                                                             : generateAnaglyph();
    // Interruption is tested first: a cancelled render may also leave a null image, and that must
    // not be reported as a failure.
    if (isInterrupted()) {
        m_controller->setStatus(
            StatusBuilder::builder()->setMessage(tr("Interrupted")).setState(Status::INTERRUPTED).build());
    } else if (step().failed() || image.isNull()) {
        // The most specific reason wins: the step's message, then m_error, then the general text.
        QString message = step().failure();
        if (message.isEmpty())
            message = m_error.isEmpty() ? tr("The screenshot could not be rendered.") : m_error;
        fail(message);
    } else {
        m_controller->setStatus(
            StatusBuilder::builder()->setValue(100).setMessage(tr("Writing image to disk")).build());
        // When save returns false it has already set the failed status, so nothing is added here.
        if (save(image))
            m_controller->setStatus(
                StatusBuilder::builder()->setMessage(tr("Process completed")).setState(Status::COMPLETED).build());
    }
    // Emitted after success, failure and interruption alike, and after the final status has been
    // set.
    emit finished();
}

bool ScreenshotWorker::save(QImage const& image)
{
    const QString path = QFileInfo(m_fileName).absoluteFilePath();
    const QByteArray format = ImageFiles::formatOf(path);
    // Tested before writing, so an extension without a writer gets a message that names it.
    if (!ImageFiles::canWrite(format)) {
        fail(tr("Pictures of type \"%1\" cannot be written.").arg(QFileInfo(path).suffix()));
        return false;
    }
    QString error;
    if (ImageFiles::write(image, path, format, &error))
        return true;
    fail(tr("The screenshot could not be written to %1: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

QImage ScreenshotWorker::generateSingleImage()
{
    // No angle is passed: the picture is taken with the camera as the renderer already holds it.
    return StereoFrame::renderSingle(
        step(), *m_renderer, *m_denoiser, m_width, m_height, StereoFrame::denoiserEnabled(),
        [this] { return !isInterrupted() && !step().failed(); }, staticMetaObject);
}

QImage ScreenshotWorker::generateAnaglyph()
{
    const bool denoise = StereoFrame::denoiserEnabled();
    const Position position = m_renderer->getCameraPosition();
    const double rotation = m_renderer->getCameraRotation();
    // Half the angle between the eyes, seen from the sheet: at a distance of 50 it is atan(2.5 /
    // 50), about 0.05 radians or 2.9 degrees. One view is turned by plus half and the other by
    // minus half around the camera's rotation.
    const double half = std::atan(m_eyeDistance * 0.5 / position.z());
    auto usable = [this] { return !isInterrupted() && !step().failed(); };

    return StereoFrame::render(step(), *m_renderer, *m_denoiser, m_width, m_height, rotation + half, rotation - half,
                               denoise, usable, m_renderingType, staticMetaObject, &m_error);
}
