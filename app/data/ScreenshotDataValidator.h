/*
 * Declares a check of the screenshot settings that is run by calling validate().
 */
#pragma once

#include "Validator.h"

#include <QObject>

#include <memory>

class ScreenshotData;

// Guards the screenshot size in pixels.
class ScreenshotDataValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    ScreenshotDataValidator(std::shared_ptr<ScreenshotData> const& screenshot, QObject* parent);
    ~ScreenshotDataValidator() override;

    void validate() override;

private:
    // Shared ownership keeps the record alive as long as the validator exists.
    std::shared_ptr<ScreenshotData> m_screenshot;
};
