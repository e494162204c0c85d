#include "StereoBaseData.h"

StereoBaseData::StereoBaseData() {}

StereoBaseData::~StereoBaseData() = default;

void StereoBaseData::setAngleOfView(QString const& angleOfView)
{
    if (m_angleOfView == angleOfView) {
        return;
    }
    m_angleOfView = angleOfView;
    emit angleOfViewChanged();
    emit saveRequest();
}

void StereoBaseData::setTargetDistance(QString const& targetDistance)
{
    if (m_targetDistance == targetDistance) {
        return;
    }
    m_targetDistance = targetDistance;
    emit targetDistanceChanged();
    emit saveRequest();
}
