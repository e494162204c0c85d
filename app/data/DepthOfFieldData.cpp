#include "DepthOfFieldData.h"

DepthOfFieldData::DepthOfFieldData() {}

DepthOfFieldData::~DepthOfFieldData() = default;

void DepthOfFieldData::setOpticalPitch(QString const& opticalPitch)
{
    if (m_opticalPitch == opticalPitch) {
        return;
    }
    m_opticalPitch = opticalPitch;
    emit opticalPitchChanged();
    emit saveRequest();
}

void DepthOfFieldData::setHorizontalResolution(QString const& horizontalResolution)
{
    if (m_horizontalResolution == horizontalResolution) {
        return;
    }
    m_horizontalResolution = horizontalResolution;
    emit horizontalResolutionChanged();
    emit saveRequest();
}

void DepthOfFieldData::setAngleOfView(QString const& angleOfView)
{
    if (m_angleOfView == angleOfView) {
        return;
    }
    m_angleOfView = angleOfView;
    emit angleOfViewChanged();
    emit saveRequest();
}
