/*
 * Runs the pitch-test job: it logs the parameters, checks them, draws the test onto a canvas of
 * the print's size and saves it. onStarted() emits finished() after run() returns, whatever the
 * outcome; the outcome itself travels as a status through the controller. The same controller is
 * handed to the generator, so one cancel request reaches both.
 */
#include "PitchTestWorker.h"

#include "Canvas.h"
#include "JobValues.h"
#include "OpticalPitchTest.h"
#include "PixelRounding.h"

#include "Status.h"
#include "StatusController.h"

#include <QDebug>

#include <exception>

PitchTestWorker::PitchTestWorker(const QString& outputFile, const ColorImageProvider::Type& type, double pitchStart,
                                 double pitchEnd, double horizontalResolution, double verticalResolution, double width,
                                 double height)
    : m_outputFile(outputFile), m_type(type), m_pitchStart(pitchStart), m_pitchEnd(pitchEnd),
      m_horizontalResolution(horizontalResolution), m_verticalResolution(verticalResolution),
      m_width(toPixels(horizontalResolution * width)), m_height(toPixels(verticalResolution * height)),
      m_statusController(std::make_shared<StatusController>())
{
}

void PitchTestWorker::setStatusController(std::shared_ptr<StatusController> controller)
{
    // Null is ignored, so report() can rely on a controller being present from construction on.
    if (controller)
        m_statusController = std::move(controller);
}

void PitchTestWorker::report(const Status& status)
{
    m_statusController->setStatus(status);
}

void PitchTestWorker::onStarted()
{
    report(StatusBuilder::builder()->setValue(100).setMessage(tr("Initialization")).build());

    // Each line is filled on its own, so a "%1" inside the output path cannot swallow a later value.
    QString text = QStringLiteral("Creating Pitch Test with parameters\n");
    text += QStringLiteral("\toutputFile: %1\n").arg(m_outputFile);
    text +=
        QStringLiteral("\ttype: %1\n").arg(m_type == ColorImageProvider::BLACK_AND_WHITE ? "black & white" : "color");
    text += QStringLiteral("\tpitchStart: %1 in,\n").arg(m_pitchStart);
    text += QStringLiteral("\tpitchEnd: %1 in,\n").arg(m_pitchEnd);
    text += QStringLiteral("\thorizontalResolution: %1 PPI,\n").arg(m_horizontalResolution);
    text += QStringLiteral("\tverticalResolution: %1 PPI,\n").arg(m_verticalResolution);
    text += QStringLiteral("\twidth: %1 pixels,\n").arg(m_width);
    text += QStringLiteral("\theight: %1 pixels\n").arg(m_height);
    qInfo().noquote() << text;

    // The returned flag is not needed here, since run() reports a final status on each of its
    // exits. It also catches standard exceptions, so finished() still follows them.
    run();
    emit finished();
}

bool PitchTestWorker::run()
{
    // Both ends of the range must be usable lens widths.
    JobValues::Problem problem = JobValues::check(m_pitchStart, m_horizontalResolution, m_verticalResolution);
    // The end pitch is checked only if the start passed, so the first problem found is the one
    // reported: a start of 0.02 with an end of 0 is refused for its pitch. The generator steps
    // evenly between the two ends, so the pitches in between are usable when both ends are.
    if (problem == JobValues::Problem::NONE)
        problem = JobValues::check(m_pitchEnd, m_horizontalResolution, m_verticalResolution);
    if (problem != JobValues::Problem::NONE) {
        const QString message =
            problem == JobValues::Problem::PITCH ? tr("Invalid optical pitch.") : tr("Invalid resolution.");
        qCritical() << "Pitch test refused:" << m_pitchStart << m_pitchEnd << m_horizontalResolution
                    << m_verticalResolution;
        report(StatusBuilder::builder()->setMessage(message).setState(Status::FAILED).build());
        return false;
    }
    try {
        OpticalPitchTest generator(m_pitchStart, m_pitchEnd, m_type);
        // Created inside the try block so that a failed allocation becomes a failed status.
        Canvas canvas(m_width, m_height, m_horizontalResolution, m_verticalResolution);
        // Must precede generate(): until then the generator listens to a controller of its own and
        // would not see this job's cancel.
        generator.setStatusController(m_statusController);
        generator.generate(canvas);

        // generate() returns nothing, so the controller is asked whether it stopped early. A
        // canvas holding only some of its strips is therefore not saved, and neither is a complete
        // one if the cancel came during the last strip.
        if (m_statusController->isInterrupted()) {
            report(StatusBuilder::builder()->setMessage(tr("Interrupted")).setState(Status::INTERRUPTED).build());
            return false;
        }

        // From here on the method no longer looks for a cancel, so the job ends as completed or
        // failed.
        report(StatusBuilder::builder()->setValue(100).setMessage(tr("Writing image to disk")).build());
        // The depth is set before saving so that it applies to the written file.
        canvas.setDepth(8);
        if (!canvas.save(m_outputFile)) {
            report(StatusBuilder::builder()
                       ->setMessage(tr("Error writing image to disk"))
                       .setState(Status::FAILED)
                       .build());
            return false;
        }
        report(StatusBuilder::builder()->setMessage(tr("Process completed")).setState(Status::COMPLETED).build());
        return true;
    } catch (const std::exception& e) {
        // The image library throws on sizes it cannot hold; the job must end with a report, not a crash.
        qCritical() << "Error generating pitch test";
        qCritical() << e.what();
        report(StatusBuilder::builder()
                   ->setMessage(tr("Error generating pitch test: %1").arg(QString::fromLocal8Bit(e.what())))
                   .setState(Status::FAILED)
                   .build());
        return false;
    }
}
