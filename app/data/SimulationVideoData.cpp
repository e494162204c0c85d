/*
 * Gives the video export its starting values and routes each change through RecordSetter::assign,
 * which receives the object, the field, the new value and the field's signal.
 */
#include "SimulationVideoData.h"

#include "RecordSetter.h"

// The frames text starts empty, with automatic frames on. The format and resolution defaults are
// copied from static constants defined in other source files, so no object may be built during
// static initialisation, when those may not exist yet.
SimulationVideoData::SimulationVideoData()
    : m_format(VideoFormat::WEBM), m_resolution(VideoResolution::RES_720P), m_backAndForthEnabled(true),
      m_renderingType(ImageRenderingType::SINGLE_IMAGE), m_noFlippingEnabled(false), m_autoFramesEnabled(true)
{
}

SimulationVideoData::~SimulationVideoData() = default;

void SimulationVideoData::setFormat(VideoFormat const& format)
{
    // Field and signal must be a matching pair: the signals have the same type, so another field's
    // signal would compile but notify the wrong listeners.
    RecordSetter::assign(this, m_format, format, &SimulationVideoData::formatChanged);
}

void SimulationVideoData::setResolution(VideoResolution const& resolution)
{
    RecordSetter::assign(this, m_resolution, resolution, &SimulationVideoData::resolutionChanged);
}

void SimulationVideoData::setBackAndForthEnabled(bool backAndForthEnabled)
{
    RecordSetter::assign(this, m_backAndForthEnabled, backAndForthEnabled,
                         &SimulationVideoData::backAndForthEnabledChanged);
}

void SimulationVideoData::setRenderingType(ImageRenderingType const& renderingType)
{
    RecordSetter::assign(this, m_renderingType, renderingType, &SimulationVideoData::renderingTypeChanged);
}

void SimulationVideoData::setNoFlippingEnabled(bool noFlippingEnabled)
{
    RecordSetter::assign(this, m_noFlippingEnabled, noFlippingEnabled, &SimulationVideoData::noFlippingEnabledChanged);
}

void SimulationVideoData::setAutoFramesEnabled(bool autoFramesEnabled)
{
    RecordSetter::assign(this, m_autoFramesEnabled, autoFramesEnabled, &SimulationVideoData::autoFramesEnabledChanged);
}

void SimulationVideoData::setFrames(QString const& frames)
{
    RecordSetter::assign(this, m_frames, frames, &SimulationVideoData::framesChanged);
}
