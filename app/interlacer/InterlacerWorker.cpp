/*
 * Runs one interlacing job from parameter checks to the written PNG. onStarted() wraps run(),
 * turns an exception into a failed status and then emits finished(), so that signal follows
 * success, failure and cancel alike. Inside run() the cheap checks come first, then a canvas as
 * tall as the first picture is filled, the registration margin is laid over it, and the file is
 * written, stretched to print height if asked. Each early return reports its final status first,
 * and the shared status controller carries both those reports and the cancel request.
 */
#include "InterlacerWorker.h"

#include "Canvas.h"
#include "InterlacerFactory.h"
#include "JobValues.h"
#include "PhaseTiming.h"
#include "PixelRounding.h"
#include "PixelSubdivisionMatrix.h"
#include "RegistrationInterlacerFactory.h"

#include "ImageHeader.h"
#include "ParallelBands.h"
#include "StatusController.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <vector>

namespace {
// Registration views interlaced into the margin band.
constexpr uint16_t kRegistrationViews = 101;
} // namespace

InterlacerWorker::InterlacerWorker(const QVector<QString>& inputImages, const QString& outputFile, double opticalPitch,
                                   double horizontalResolution, double verticalResolution, double width, double height,
                                   bool stretchEnabled, LayoutOption layout, double marginWidth, double marginHeight,
                                   double transitionWeight, TransitionCurve::Type transitionType, bool bokehEnabled,
                                   uint16_t sideImagesToBlend)
    : m_inputImages(inputImages), m_outputFile(outputFile), m_opticalPitch(opticalPitch),
      m_horizontalResolution(horizontalResolution), m_verticalResolution(verticalResolution),
      m_width(toPixels(horizontalResolution * width)), m_height(toPixels(verticalResolution * height)),
      m_stretchEnabled(stretchEnabled), m_layout(layout), m_marginWidth(marginWidth), m_marginHeight(marginHeight),
      m_transitionWeight(transitionWeight), m_transitionType(transitionType), m_bokehEnabled(bokehEnabled),
      m_sideImagesToBlend(sideImagesToBlend), m_statusController(std::make_shared<StatusController>())
{
}

void InterlacerWorker::setStatusController(std::shared_ptr<StatusController> controller)
{
    // A null controller is ignored and the one made in the constructor stays, because report() and
    // the cancel checks use the pointer without testing it.
    if (controller)
        m_statusController = std::move(controller);
}

void InterlacerWorker::report(const Status& status)
{
    m_statusController->setStatus(status);
}

void InterlacerWorker::reportInterrupted()
{
    report(StatusBuilder::builder()->setMessage(tr("Interrupted")).setState(Status::INTERRUPTED).build());
}

void InterlacerWorker::fail(const QString& message)
{
    report(StatusBuilder::builder()->setMessage(message).setState(Status::FAILED).build());
}

void InterlacerWorker::onStarted()
{
    try {
        run();
    } catch (const std::exception& e) {
        // The image library throws on what it cannot do (memory, pixel cache); the job fails cleanly.
        qCritical() << QString("Interlacing failed") << e.what();
        fail(tr("Interlacing failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    emit finished();
}

void InterlacerWorker::run()
{
    report(StatusBuilder::builder()->setValue(100).setMessage(tr("Initialization")).build());

    // Must come before the first picture is looked up below, since first() needs a non-empty
    // vector.
    if (m_inputImages.isEmpty()) {
        fail(tr("No images to interlace"));
        return;
    }

    // Values no print can be made with would reach integer conversions of the lens geometry.
    switch (JobValues::check(m_opticalPitch, m_horizontalResolution, m_verticalResolution)) {
    case JobValues::Problem::PITCH:
        qCritical() << "Interlacing refused, optical pitch:" << m_opticalPitch << "in";
        fail(tr("Invalid optical pitch."));
        return;
    case JobValues::Problem::RESOLUTION:
        qCritical() << "Interlacing refused, resolution:" << m_horizontalResolution << m_verticalResolution;
        fail(tr("Invalid resolution."));
        return;
    case JobValues::Problem::NONE:
        break;
    }

    // The header alone: the picture is read in full by the interlacer.
    const QSize firstSize = ImageHeader::size(m_inputImages.first());
    // A header without a positive height does not end the job here: the print height stands in for
    // it, and a picture that cannot be read is caught after interlacing through getFailedImage().
    const int readHeight = firstSize.height();
    const uint32_t pictureHeight = readHeight > 0 ? uint32_t(readHeight) : m_height;
    // Pixel columns under one lens, rounded up: 720 PPI with a 0.02 in pitch is 14.4, so 15. With
    // bokeh on, 40 pictures then ask for 40 / 15, about 2.67 subdivisions, before clampCount()
    // turns that into a usable count. The checks above keep the product positive and within an
    // int.
    const int maxImagesPerLens = int(std::ceil(m_horizontalResolution * m_opticalPitch));
    const uint8_t subdivisions =
        m_bokehEnabled ? PixelSubdivisionMatrix::clampCount(double(m_inputImages.size()) / maxImagesPerLens) : 1;

    QString parameters = "Interlacing image with parameters\n";
    parameters += QString("\toutputFile: %1\n").arg(m_outputFile);
    parameters += QString("\tinputImages: %1\n").arg(m_inputImages.size());
    parameters += QString("\topticalPitch: %1 in,\n").arg(m_opticalPitch);
    parameters += QString("\thorizontalResolution: %1 PPI,\n").arg(m_horizontalResolution);
    parameters += QString("\tverticalResolution: %1 PPI,\n").arg(m_verticalResolution);
    parameters += QString("\twidth: %1 pixels,\n").arg(m_width);
    parameters += QString("\theight: %1 pixels,\n").arg(m_height);
    // The log shows -1 when the header gave no height, although the job goes on with the print
    // height.
    parameters += QString("\tpictureHeight: %1 pixels,\n").arg(readHeight > 0 ? readHeight : -1);
    parameters += QString("\tstretchEnabled: %1,\n").arg(m_stretchEnabled ? "true" : "false");
    parameters += QString("\tmarginWidth: %1,\n").arg(m_marginWidth);
    parameters += QString("\tmarginHeight: %1,\n").arg(m_marginHeight);
    parameters += QString("\ttransitionWeight: %1,\n").arg(m_transitionWeight);
    parameters +=
        QString("\ttransitiontype: %1\n").arg(m_transitionType == TransitionCurve::LINEAR ? "LINEAR" : "SMOOTH");
    parameters += QString("\tbokehEnabled: %1\n").arg(m_bokehEnabled ? "true" : "false");
    parameters += QString("\tsideImagesToBlend: %1\n").arg(m_sideImagesToBlend);
    parameters += QString("\tmaxImagesPerLens: %1\n").arg(maxImagesPerLens);
    parameters += QString("\tsubdivisions: %1\n").arg(int(subdivisions));
    qInfo().noquote() << parameters;

    // The first picture alone sizes the canvas: refuse what could never be held, before taking memory.
    if (pictureHeight > MAX_PIXELS) {
        fail(tr("Image height cannot exceed %1 pixels.").arg(MAX_PIXELS));
        return;
    }
    // The print height is limited too, even though the canvas takes the picture height, because a
    // stretched file is written with m_height rows.
    if (m_width > MAX_PIXELS || m_height > MAX_PIXELS) {
        fail(m_width > MAX_PIXELS ? tr("Image width cannot exceed %1 pixels.").arg(MAX_PIXELS)
                                  : tr("Image height cannot exceed %1 pixels.").arg(MAX_PIXELS));
        return;
    }
    if (m_width == 0 || pictureHeight == 0) {
        fail(tr("The print has no pixels"));
        return;
    }

    const uint32_t W = m_width;
    // The pictures fill the whole canvas unless a fitted layout narrows the window below.
    Window<unsigned int> window(0, 0, W, pictureHeight);
    uint32_t mW = 0;
    uint32_t mH = 0;
    if (m_marginWidth > 0 || m_marginHeight > 0) {
        mW = toPixels(m_marginWidth * m_horizontalResolution);
        // Margin rows are counted on the canvas, which has the picture's height and not the
        // print's. A 0.5 in margin at 600 PPI, with 3000 picture rows for a 6000 row print, takes
        // 150 rows here and becomes 300 rows, again 0.5 in, once stretched.
        mH = toPixels(m_marginHeight * (double(pictureHeight) / m_height) * m_verticalResolution);
        // Margins that meet or overlap would leave no picture, so both are dropped even if only
        // one is too large: W = 1000 with mW = 500 ends with no margin at all. This test also
        // keeps the unsigned subtractions for the window from wrapping.
        if (W <= 2 * mW || pictureHeight <= 2 * mH) {
            mW = mH = 0;
        } else if (m_layout.value() == LayoutOption::FIT.value()) {
            // Only this layout shrinks the pictures to the area inside the margins. With other
            // layouts they span the canvas and the registration band later covers their edges.
            window = Window<unsigned int>(mW, mH, W - 2 * mW, pictureHeight - 2 * mH);
        }
    }

    // A cancel that came during the checks spares the canvas (the largest allocation of the job).
    if (m_statusController->isInterrupted()) {
        reportInterrupted();
        return;
    }
    Canvas canvas(W, pictureHeight, m_horizontalResolution, m_verticalResolution);
    {
        // The enclosing block destroys the interlacer, with the weights and provider it owns,
        // before the registration strip and the file writing need memory.
        std::unique_ptr<Interlacer> interlacer = InterlacerFactory::createDefaultInterlacer(
            canvas, window, m_inputImages, m_opticalPitch, m_transitionWeight, m_transitionType, m_sideImagesToBlend,
            subdivisions);
        interlacer->setStatusController(m_statusController);
        interlacer->setPhaseTiming(m_timing);
        // Both sides are widened before multiplying, as a large picture passes 32 bits: 100000 x
        // 50000 is 5,000,000,000 pixels. Without a usable header size the expectation stays unset.
        if (firstSize.width() > 0 && firstSize.height() > 0)
            interlacer->setExpectedPicturePixels(uint64_t(firstSize.width()) * uint64_t(firstSize.height()));
        interlacer->interlace();
        // The index refers to m_inputImages, so the message can name the file. Returning here
        // leaves the output unwritten. A cancel during interlacing is not reported at this point
        // but by the check ahead of writing.
        if (interlacer->getFailedImage() >= 0) {
            fail(tr("Error reading image \"%1\"").arg(m_inputImages[interlacer->getFailedImage()]));
            return;
        }
    }

    if (!m_statusController->isInterrupted() && (m_marginWidth > 0 || m_marginHeight > 0)) {
        PhaseClock clock(m_timing);
        // One row is enough, because the same registration row is copied into every canvas row of
        // the band.
        Canvas registration(W, 1, m_horizontalResolution, m_verticalResolution);
        std::unique_ptr<Interlacer> interlacer = RegistrationInterlacerFactory().createRegistrationInterlacer(
            registration, kRegistrationViews, m_opticalPitch, m_marginWidth);
        interlacer->interlace();
        // The band: rows above mH and below the picture height less mH, columns left of mW and right of W
        // less mW. Each row is set by one thread.
        std::vector<uint32_t> columns(W);
        for (uint32_t x = 0; x < W; ++x)
            columns[x] = x;
        std::vector<Color> row(W);
        registration.getColors(0, columns.data(), W, row.data());
        std::vector<uint32_t> sideColumns;
        std::vector<Color> sides;
        // Collects the columns for rows that keep their picture in the middle: W = 1000 and mW =
        // 100 give columns 0 to 99 and 900 to 999. With mW = 0 both lists stay empty.
        for (uint32_t x = 0; x < W; ++x) {
            if (x < mW || x >= W - mW) {
                sideColumns.push_back(x);
                sides.push_back(row[x]);
            }
        }
        // The column and colour lists are complete before the bands start and are only read inside
        // them, so the threads can share them without a lock.
        ParallelBands::run(pictureHeight, 64, [&](uint64_t first, uint64_t last) {
            for (uint32_t y = uint32_t(first); y < last; ++y) {
                // With 3000 rows and mH = 150 the full-width rows are 0 to 149 and 2850 to 2999.
                // The subtraction cannot wrap, since mH is either 0 or less than half the picture
                // height. When mH is 0 no row qualifies and just the side columns are set.
                if (y < mH || y > pictureHeight - 1 - mH)
                    canvas.setColors(y, columns.data(), W, row.data());
                else
                    canvas.setColors(y, sideColumns.data(), uint32_t(sideColumns.size()), sides.data());
            }
        });
        clock.stop("registration");
    }

    // The stretch is made band by band as the file is written: the print-height picture never exists.
    const bool stretch = m_stretchEnabled && pictureHeight != m_height;
    if (!m_statusController->isInterrupted() && stretch)
        report(StatusBuilder::builder()->setValue(100).setMessage(tr("Scaling image")).build());

    // Covers a cancel from interlacing, registration or the scaling message, before the output
    // file is begun.
    if (m_statusController->isInterrupted()) {
        reportInterrupted();
        return;
    }

    PhaseClock clock(m_timing);
    report(StatusBuilder::builder()->setValue(100).setMessage(tr("Writing image to disk")).build());
    QString error;
    // The row count alone decides the stretch: the canvas keeps the picture height, and a
    // different count makes the writer resample. The callback holds its own reference to the
    // controller and lets a cancel end the writing early, which comes back as CANCELLED and not as
    // a failure.
    const PngWriter::Result written = canvas.write(
        m_outputFile, stretch ? m_height : pictureHeight,
        [controller = m_statusController] { return controller->isInterrupted(); }, &error);
    clock.stop("writing");
    if (written == PngWriter::Result::CANCELLED) {
        reportInterrupted();
        return;
    }
    if (written == PngWriter::Result::FAILED) {
        qCritical() << QString("Error writing image file \"%1\"").arg(m_outputFile) << error;
        fail(tr("Error writing image to disk"));
        return;
    }
    // Emitted only after a successful write, and ahead of both the completed status and
    // finished().
    emit imageSaved(m_outputFile);
    report(StatusBuilder::builder()->setMessage(tr("Process completed")).setState(Status::COMPLETED).build());
}
