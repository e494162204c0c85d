/*
 * Passes each input of the calculator to RecordSetter::assign along with its field and signal;
 * both texts start out empty.
 */
#include "StereoBaseData.h"

#include "RecordSetter.h"

StereoBaseData::StereoBaseData() {}

StereoBaseData::~StereoBaseData() = default;

void StereoBaseData::setAngleOfView(QString const& angleOfView)
{
    RecordSetter::assign(this, m_angleOfView, angleOfView, &StereoBaseData::angleOfViewChanged);
}

void StereoBaseData::setTargetDistance(QString const& targetDistance)
{
    RecordSetter::assign(this, m_targetDistance, targetDistance, &StereoBaseData::targetDistanceChanged);
}
