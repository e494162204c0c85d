#include "SimulationVideoData.h"

SimulationVideoData::SimulationVideoData()
    : m_format(VideoFormat::WEBM), m_resolution(VideoResolution::RES_720P), m_backAndForthEnabled(true),
      m_renderingType(ImageRenderingType::SINGLE_IMAGE), m_noFlippingEnabled(false), m_autoFramesEnabled(true)
{
}

SimulationVideoData::~SimulationVideoData() = default;

void SimulationVideoData::setFormat(VideoFormat const& format)
{
    if (m_format.value() == format.value()) {
        return;
    }
    m_format = format;
    emit formatChanged();
    emit saveRequest();
}

void SimulationVideoData::setResolution(VideoResolution const& resolution)
{
    if (m_resolution.value() == resolution.value()) {
        return;
    }
    m_resolution = resolution;
    emit resolutionChanged();
    emit saveRequest();
}

void SimulationVideoData::setBackAndForthEnabled(bool backAndForthEnabled)
{
    if (m_backAndForthEnabled == backAndForthEnabled) {
        return;
    }
    m_backAndForthEnabled = backAndForthEnabled;
    emit backAndForthEnabledChanged();
    emit saveRequest();
}

void SimulationVideoData::setRenderingType(ImageRenderingType const& renderingType)
{
    if (m_renderingType.value() == renderingType.value()) {
        return;
    }
    m_renderingType = renderingType;
    emit renderingTypeChanged();
    emit saveRequest();
}

void SimulationVideoData::setNoFlippingEnabled(bool noFlippingEnabled)
{
    if (m_noFlippingEnabled == noFlippingEnabled) {
        return;
    }
    m_noFlippingEnabled = noFlippingEnabled;
    emit noFlippingEnabledChanged();
    emit saveRequest();
}

void SimulationVideoData::setAutoFramesEnabled(bool autoFramesEnabled)
{
    if (m_autoFramesEnabled == autoFramesEnabled) {
        return;
    }
    m_autoFramesEnabled = autoFramesEnabled;
    emit autoFramesEnabledChanged();
    emit saveRequest();
}

void SimulationVideoData::setFrames(QString const& frames)
{
    if (m_frames == frames) {
        return;
    }
    m_frames = frames;
    emit framesChanged();
    emit saveRequest();
}
