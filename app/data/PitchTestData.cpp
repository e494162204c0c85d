/*
 * Stores the inputs of the pitch test as text. Each setter names its field and its change signal
 * and leaves the update to RecordSetter::assign, so the rule for changing a field lives in one
 * place. Numbers are not parsed here; PitchTestDataValidator does that.
 */
#include "PitchTestData.h"

#include "RecordSetter.h"

// Only the type has a starting value; the other texts begin empty.
PitchTestData::PitchTestData() : m_type(QStringLiteral("COLOR")) {}

PitchTestData::~PitchTestData() = default;

void PitchTestData::setType(QString const& type)
{
    RecordSetter::assign(this, m_type, type, &PitchTestData::typeChanged);
}

void PitchTestData::setStartPitch(QString const& startPitch)
{
    RecordSetter::assign(this, m_startPitch, startPitch, &PitchTestData::startPitchChanged);
}

// Not compared with the start pitch, so the two can be set in either order.
void PitchTestData::setEndPitch(QString const& endPitch)
{
    RecordSetter::assign(this, m_endPitch, endPitch, &PitchTestData::endPitchChanged);
}

void PitchTestData::setWidth(QString const& width)
{
    RecordSetter::assign(this, m_width, width, &PitchTestData::widthChanged);
}

void PitchTestData::setHeight(QString const& height)
{
    RecordSetter::assign(this, m_height, height, &PitchTestData::heightChanged);
}

void PitchTestData::setHorizontalResolution(QString const& horizontalResolution)
{
    RecordSetter::assign(this, m_horizontalResolution, horizontalResolution,
                         &PitchTestData::horizontalResolutionChanged);
}

void PitchTestData::setVerticalResolution(QString const& verticalResolution)
{
    RecordSetter::assign(this, m_verticalResolution, verticalResolution, &PitchTestData::verticalResolutionChanged);
}
