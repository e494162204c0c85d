/*
 * Checks the pitch test inputs and collects the error messages in the report. Each value is first
 * checked by itself, so one run can name several bad fields. Only when all of them pass is the
 * print size in pixels calculated and compared with the limit.
 */
#include "PitchTestDataValidator.h"

#include "PitchTestData.h"

#include <cmath>

namespace {
// The largest test print the engine makes, in pixels per side.
constexpr double kMaxPixels = 144000;
} // namespace

PitchTestDataValidator::PitchTestDataValidator(std::shared_ptr<PitchTestData> const& pitchTest, QObject* parent)
    : QObject(parent), m_pitchTest(pitchTest)
{
}

PitchTestDataValidator::~PitchTestDataValidator() = default;

void PitchTestDataValidator::validate()
{
    // Without a record the report is left untouched, so earlier errors remain.
    if (!m_pitchTest) {
        return;
    }
    // Errors of the previous run must go first, since an empty list is what lets the size check
    // below run.
    m_report.errors.clear();

    PitchTestData const& test = *m_pitchTest;
    // The start pitch may lie above the end pitch.
    checkNumber(test.startPitch(), 1, 1000, QObject::tr("Start pitch is mandatory."),
                QObject::tr("Start pitch is not a number."), QObject::tr("Start pitch must be between 1 and 1000."));
    checkNumber(test.endPitch(), 1, 1000, QObject::tr("End pitch is mandatory."),
                QObject::tr("End pitch is not a number."), QObject::tr("End pitch must be between 1 and 1000."));
    checkResolutions(test.horizontalResolution(), test.verticalResolution());
    checkNumber(test.width(), 1, 100, QObject::tr("Width is mandatory."), QObject::tr("Width is not a number."),
                QObject::tr("Width must be between 1 and 100."));
    checkNumber(test.height(), 1, 100, QObject::tr("Height is mandatory."), QObject::tr("Height is not a number."),
                QObject::tr("Height must be between 1 and 100."));
    // The products below parse the texts again without looking for failure, which relies on the
    // checks above.
    if (!m_report.errors.isEmpty()) {
        return;
    }

    // These two are shown as they stand, untranslated.
    if (std::round(test.horizontalResolution().toDouble() * test.width().toDouble()) > kMaxPixels) {
        m_report.errors << QString("Image width cannot exceed %1 pixels.").arg(144000);
    }
    // Tested apart from the width, so both messages can appear. A height of 100 at 1440 gives
    // 144000 and passes; at 1441 it gives 144100 and is refused.
    if (std::round(test.verticalResolution().toDouble() * test.height().toDouble()) > kMaxPixels) {
        m_report.errors << QString("Image height cannot exceed %1 pixels.").arg(144000);
    }
}
