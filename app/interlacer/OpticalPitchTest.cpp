/*
 * Draws a print for comparing lens pitches: an alignment frame over the whole canvas, then ten
 * labelled strips composited on top from first pitch to last. Frame and strips are each interlaced
 * as a single row and scaled to their height afterwards, which keeps the interlacing work to one
 * row apiece. The shared status controller is consulted before the frame and before each strip, so
 * a cancel takes effect between those steps.
 */
#include "OpticalPitchTest.h"

#include "AlignmentImageProvider.h"
#include "CamerasArray.h"
#include "ImageWeightMatrix.h"
#include "Interlacer.h"
#include "LensAngle.h"
#include "PixelRounding.h"
#include "PixelSubdivisionMatrix.h"
#include "SphericalLightField.h"

#include "Status.h"
#include "StatusController.h"

#include <QObject>

#include <cmath>
#include <cstdio>

namespace {
// The layout in generate() depends on this count: 51 height units are 10 strips of 4, 9 gaps of 1
// and an edge of 1 at top and bottom. The divisor 9.0 of the pitch step is the count less one.
// Change all three together.
const int kStrips = 10;
} // namespace

OpticalPitchTest::OpticalPitchTest(double pitchStart, double pitchEnd, ColorImageProvider::Type type)
    : m_statusController(std::make_shared<StatusController>()), m_pitchStart(pitchStart), m_pitchEnd(pitchEnd),
      m_type(type)
{
}

void OpticalPitchTest::setStatusController(std::shared_ptr<StatusController> controller)
{
    if (controller)
        m_statusController = std::move(controller);
}

// Reports the interruption itself, so a caller that gets true only has to return.
bool OpticalPitchTest::reportIfInterrupted()
{
    if (!m_statusController->isInterrupted())
        return false;
    m_statusController->setStatus(
        StatusBuilder::builder()->setMessage(QObject::tr("Interrupted")).setState(Status::INTERRUPTED).build());
    return true;
}

void OpticalPitchTest::generate(Canvas& canvas)
{
    if (reportIfInterrupted())
        return;

    const uint32_t width = canvas.getWidth();
    const uint32_t height = canvas.getHeight();
    const double hres = canvas.getHorizontalResolution();
    const double vres = canvas.getVerticalResolution();

    m_statusController->setStatus(StatusBuilder::builder()
                                      ->setIndeterminate(false)
                                      .setInterruptable(true)
                                      .setDescription(QObject::tr("Pitch Test"))
                                      .setMessage(QObject::tr("Generating vertical alignment bars"))
                                      .setState(Status::RUNNING)
                                      .setValue(100)
                                      .build());

    {
        // The block releases the full-size frame before the strips are made.
        Canvas frame(width, 1, hres, vres);
        generateAlignmentFrame(frame);
        frame.scale(width, height);
        canvas.composite(frame, 0, 0);
    }

    // For a canvas 5100 high, h is 400: strips are 400 tall, the left edge and gaps are 100, and
    // the tops run 100, 600, up to 4600, which leaves 100 below the last strip.
    const double h = 4.0 * height / 51.0;
    const uint32_t stripHeight = toPixels(h);
    const uint32_t fontSize = stripHeight / 3;
    const uint32_t stripWidth = toPixels(width - 2.0 * (h / 4.0));
    const uint32_t left = toPixels(h / 4.0);
    // Ten strips span nine steps, so the last one lands on the end pitch: 0.010 to 0.019 gives
    // steps of 0.001.
    const double pitchStep = (m_pitchEnd - m_pitchStart) / 9.0;
    // Kept as a double and rounded only when a strip is placed, so rounding errors do not add up
    // down the canvas.
    double top = h / 4.0;

    for (int s = 0; s < kStrips; ++s) {
        if (reportIfInterrupted())
            return;
        // Sent before the strip is drawn: the value goes from 10 to 100, and 100 means the last
        // strip is in progress.
        m_statusController->setStatus(StatusBuilder::builder()
                                          ->setIndeterminate(false)
                                          .setInterruptable(true)
                                          .setDescription(QObject::tr("Pitch Test"))
                                          .setMessage(QObject::tr("Generating strip %1 of %2").arg(s + 1).arg(kStrips))
                                          .setState(Status::RUNNING)
                                          .setValue(static_cast<unsigned char>((s + 1) * 100 / kStrips))
                                          .build());

        const double pitch = m_pitchStart + s * pitchStep;
        Canvas bar(stripWidth, 1, hres, vres);
        genetatePitchBar(bar, pitch);
        bar.scale(stripWidth, stripHeight);

        char label[64];
        // The label is the reciprocal, in lenses per inch: a pitch of 0.02 in prints as 50.000. It
        // is drawn after scaling, otherwise the text would be stretched with the row.
        std::snprintf(label, sizeof label, "%.3f", 1.0 / pitch);
        bar.setFontSize(fontSize);
        bar.annotate(QString::fromLatin1(label), 0, 0, stripWidth, stripHeight);

        canvas.composite(bar, left, toPixels(top));
        top = top + 1.25 * h;
    }
}

void OpticalPitchTest::generateAlignmentFrame(Canvas& frame)
{
    const uint32_t width = frame.getWidth();
    const double hres = frame.getHorizontalResolution();
    const double mean = (m_pitchStart + m_pitchEnd) * 0.5;
    const double distance = std::round(width * hres) / hres;

    // The provider and the cameras must be given the same view count. No status controller is
    // passed on, so a cancel waits until this call returns.
    Interlacer interlacer(frame, Window<unsigned int>(0, 0, width, frame.getHeight()),
                          std::make_unique<ImageWeightMatrix>(width),
                          std::make_unique<AlignmentImageProvider>(m_count, width, frame.getHeight()),
                          std::make_unique<SphericalLightField>(mean, kLensAngle, distance),
                          std::make_unique<CamerasArray>(m_count, kLensAngle, distance, 0));
    interlacer.setPixelSubdivisionMatrix(std::make_unique<PixelSubdivisionMatrix>(1, 4));
    interlacer.interlace();
}

void OpticalPitchTest::genetatePitchBar(Canvas& bar, double pitch)
{
    const uint32_t width = bar.getWidth();
    const double hres = bar.getHorizontalResolution();
    const double distance = std::round(width * hres) / hres;

    auto lightField = std::make_unique<SphericalLightField>(pitch, kLensAngle, distance);
    // Has to be set before the light field is moved into the interlacer, which leaves this pointer
    // null. A distance of 4000 gives an offset of -2000; the alignment frame sets none.
    lightField->setCellOffset(-0.5 * distance, 0.0);
    Interlacer interlacer(bar, Window<unsigned int>(0, 0, width, bar.getHeight()),
                          std::make_unique<ImageWeightMatrix>(width),
                          std::make_unique<ColorImageProvider>(m_count, width, bar.getHeight(), m_type),
                          std::move(lightField), std::make_unique<CamerasArray>(m_count, kLensAngle, distance, 0));
    interlacer.setPixelSubdivisionMatrix(std::make_unique<PixelSubdivisionMatrix>(1, 4));
    interlacer.interlace();
}
