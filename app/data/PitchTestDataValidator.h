#pragma once

#include "Validator.h"

#include <QObject>

#include <memory>

class PitchTestData;

// Guards a pitch-test print: its pitches, resolutions, size and size in pixels.
class PitchTestDataValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    PitchTestDataValidator(std::shared_ptr<PitchTestData> const& pitchTest, QObject* parent);
    ~PitchTestDataValidator() override;

    void validate() override;

private:
    std::shared_ptr<PitchTestData> m_pitchTest;
};
