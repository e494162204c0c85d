/*
 * Hands each new text to RecordSetter::assign() together with its field and its own change signal,
 * so the setters hold no logic of their own. The texts are neither parsed nor range-checked here.
 */
#include "DepthOfFieldData.h"

#include "RecordSetter.h"

DepthOfFieldData::DepthOfFieldData() {}

DepthOfFieldData::~DepthOfFieldData() = default;

void DepthOfFieldData::setOpticalPitch(QString const& opticalPitch)
{
    RecordSetter::assign(this, m_opticalPitch, opticalPitch, &DepthOfFieldData::opticalPitchChanged);
}

void DepthOfFieldData::setHorizontalResolution(QString const& horizontalResolution)
{
    RecordSetter::assign(this, m_horizontalResolution, horizontalResolution,
                         &DepthOfFieldData::horizontalResolutionChanged);
}

void DepthOfFieldData::setAngleOfView(QString const& angleOfView)
{
    RecordSetter::assign(this, m_angleOfView, angleOfView, &DepthOfFieldData::angleOfViewChanged);
}
