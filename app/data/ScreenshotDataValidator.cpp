/*
 * Checks width and height separately, each with its own messages for a missing value, a value that
 * is no number and one out of range.
 */
#include "ScreenshotDataValidator.h"

#include "ScreenshotData.h"

ScreenshotDataValidator::ScreenshotDataValidator(std::shared_ptr<ScreenshotData> const& screenshot, QObject* parent)
    : QObject(parent), m_screenshot(screenshot)
{
}

ScreenshotDataValidator::~ScreenshotDataValidator() = default;

void ScreenshotDataValidator::validate()
{
    if (!m_screenshot) {
        return;
    }
    // Errors from an earlier run must go first, or a corrected size would still be reported.
    m_report.errors.clear();

    SizeData const size = m_screenshot->size();
    // Both ends are meant to be valid, as the message says: 1 and 4000.
    checkInteger(size.width(), 1, 4000, QObject::tr("Width is mandatory."), QObject::tr("Width is not a number."),
                 QObject::tr("Width must be between 1 and 4000 pixels."));
    checkInteger(size.height(), 1, 4000, QObject::tr("Height is mandatory."), QObject::tr("Height is not a number."),
                 QObject::tr("Height must be between 1 and 4000 pixels."));
}
