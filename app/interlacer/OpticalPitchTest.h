#pragma once

#include "Canvas.h"
#include "ColorImageProvider.h"

#include <cstdint>
#include <memory>

class StatusController;

// Draws the pitch-test print: ten labelled strips interlaced at pitches from start to end, laid
// over an alignment frame interlaced at their mean. Pitches in inches per lens.
class OpticalPitchTest
{
public:
    OpticalPitchTest(double pitchStart, double pitchEnd, ColorImageProvider::Type type);

    void setStatusController(std::shared_ptr<StatusController> controller);

    // A cancel is seen through the controller; the strips drawn before it stay on the canvas.
    void generate(Canvas& canvas);
    void generateAlignmentFrame(Canvas& frame);
    void genetatePitchBar(Canvas& bar, double pitch);

private:
    bool reportIfInterrupted();

    std::shared_ptr<StatusController> m_statusController;
    uint16_t m_count = 100;
    double m_pitchStart;
    double m_pitchEnd;
    ColorImageProvider::Type m_type;
};
