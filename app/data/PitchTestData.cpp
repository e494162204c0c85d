#include "PitchTestData.h"

PitchTestData::PitchTestData() : m_type(QStringLiteral("COLOR")) {}

PitchTestData::~PitchTestData() = default;

void PitchTestData::setType(QString const& type)
{
    if (m_type == type) {
        return;
    }
    m_type = type;
    emit typeChanged();
    emit saveRequest();
}

void PitchTestData::setStartPitch(QString const& startPitch)
{
    if (m_startPitch == startPitch) {
        return;
    }
    m_startPitch = startPitch;
    emit startPitchChanged();
    emit saveRequest();
}

void PitchTestData::setEndPitch(QString const& endPitch)
{
    if (m_endPitch == endPitch) {
        return;
    }
    m_endPitch = endPitch;
    emit endPitchChanged();
    emit saveRequest();
}

void PitchTestData::setWidth(QString const& width)
{
    if (m_width == width) {
        return;
    }
    m_width = width;
    emit widthChanged();
    emit saveRequest();
}

void PitchTestData::setHeight(QString const& height)
{
    if (m_height == height) {
        return;
    }
    m_height = height;
    emit heightChanged();
    emit saveRequest();
}

void PitchTestData::setHorizontalResolution(QString const& horizontalResolution)
{
    if (m_horizontalResolution == horizontalResolution) {
        return;
    }
    m_horizontalResolution = horizontalResolution;
    emit horizontalResolutionChanged();
    emit saveRequest();
}

void PitchTestData::setVerticalResolution(QString const& verticalResolution)
{
    if (m_verticalResolution == verticalResolution) {
        return;
    }
    m_verticalResolution = verticalResolution;
    emit verticalResolutionChanged();
    emit saveRequest();
}
