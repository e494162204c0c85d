/*
 * Computes four automatic sweeps once, in the constructor, and afterwards just chooses among them:
 * updateAutoFrames() copies the one that fits the rendering type and the no-flipping option into
 * m_current. The options themselves live in the project's video record, so the getters and setters
 * go straight to it, and its change signals are passed on to the form. The two setters that affect
 * the choice of sweep write to the record first and then choose anew. videoParams() hands out
 * m_current or, for a typed frame count, an even sweep from the same start angle.
 */
#include "SimulationVideoViewModel.h"

#include "Config.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "SimulationVideoViewModelValidator.h"
#include "VideoUtils.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"

#include "Angles.h"
#include "LensUtils.h"

#include <algorithm>
#include <cmath>

SimulationVideoViewModel::SimulationVideoViewModel(std::shared_ptr<ProjectData> project, QObject* parent)
    : QObject(parent), m_video(project->simulation()->simulationVideo())
{
    // Signal to signal: a change in the record reaches the form from here, which is why the
    // setters below do not emit these signals themselves.
    SimulationVideoData* video = m_video.get();
    connect(video, &SimulationVideoData::formatChanged, this, &SimulationVideoViewModel::formatChanged);
    connect(video, &SimulationVideoData::resolutionChanged, this, &SimulationVideoViewModel::resolutionChanged);
    connect(video, &SimulationVideoData::backAndForthEnabledChanged, this,
            &SimulationVideoViewModel::backAndForthEnabledChanged);
    connect(video, &SimulationVideoData::renderingTypeChanged, this, &SimulationVideoViewModel::renderingTypeChanged);
    connect(video, &SimulationVideoData::noFlippingEnabledChanged, this,
            &SimulationVideoViewModel::noFlippingEnabledChanged);
    connect(video, &SimulationVideoData::autoFramesEnabledChanged, this,
            &SimulationVideoViewModel::autoFramesEnabledChanged);
    connect(video, &SimulationVideoData::framesChanged, this, &SimulationVideoViewModel::framesChanged);

    // A stored value that is no number or lies outside the form's 1 to 4 never makes an infinite step.
    const SessionSettings settings(Config::getSettingsFile());
    const int framesPerDegree = SettingsKeys::boundedValue(settings, SettingsKeys::FRAMES_PER_DEGREE_SETTING);

    SimulationData const& simulation = *project->simulation();
    PrintData const& print = *project->print();
    const double distance = simulation.interlacingDistance().toDouble();
    // Radians from here on; the project keeps the angle in degrees.
    const double angleOfView = simulation.angleOfView().toDouble() * RADIANS_PER_DEGREE;
    // Text that is no number counts as 0 side pictures.
    const unsigned int sidePictures = print.image()->sideImagesToBlend().toUInt(nullptr, 10);
    const unsigned int pictures = static_cast<unsigned int>(print.image()->files()->size());

    const double noFlipping = LensUtils::nonFlippingAngle(angleOfView, pictures, sidePictures);
    const double eyes = VideoUtils::eyesAngle(VideoUtils::STANDARD_EYES_DISTANCE, distance);
    // Radians from one frame to the next: a setting of 2 gives half a degree, about 0.0087. The
    // 1.0 keeps the division from being done in integers.
    const double step = (1.0 / framesPerDegree) * RADIANS_PER_DEGREE;
    // The whole angle with its sign dropped, so -40 and 40 degrees make the same sweep.
    const double whole = 2.0 * std::fabs(angleOfView * 0.5);

    m_single = VideoUtils::videoParams(whole, step);
    m_singleNoFlipping = VideoUtils::videoParams(noFlipping, step);
    // The anaglyph sweeps also take the angle between the eyes, since each of their frames needs
    // two camera positions.
    m_anaglyph = VideoUtils::anaglyphVideoParams(whole, step, eyes);
    m_anaglyphNoFlipping = VideoUtils::anaglyphVideoParams(noFlipping, step, eyes);
    // Has to come last, as it picks from the four sweeps stored above.
    updateAutoFrames();
}

SimulationVideoViewModel::~SimulationVideoViewModel() = default;

VideoFormat SimulationVideoViewModel::format() const
{
    return m_video->format();
}

void SimulationVideoViewModel::setFormat(VideoFormat const& format)
{
    m_video->setFormat(format);
}

VideoResolution SimulationVideoViewModel::resolution() const
{
    return m_video->resolution();
}

void SimulationVideoViewModel::setResolution(VideoResolution const& resolution)
{
    m_video->setResolution(resolution);
}

bool SimulationVideoViewModel::isBackAndForthEnabled() const
{
    return m_video->isBackAndForthEnabled();
}

void SimulationVideoViewModel::setBackAndForthEnabled(bool enabled)
{
    m_video->setBackAndForthEnabled(enabled);
}

ImageRenderingType SimulationVideoViewModel::renderingType() const
{
    return m_video->renderingType();
}

void SimulationVideoViewModel::setRenderingType(ImageRenderingType const& type)
{
    if (type.value() == m_video->renderingType().value())
        return;
    // The record must hold the new type before the sweep is chosen: updateAutoFrames() reads it
    // from there, not from an argument.
    m_video->setRenderingType(type);
    updateAutoFrames();
}

QString SimulationVideoViewModel::frames() const
{
    return m_video->frames();
}

void SimulationVideoViewModel::setFrames(QString const& frames)
{
    m_video->setFrames(frames);
}

bool SimulationVideoViewModel::isNoFlippingEnabled() const
{
    return m_video->isNoFlippingEnabled();
}

void SimulationVideoViewModel::setNoFlippingEnabled(bool enabled)
{
    if (enabled == m_video->isNoFlippingEnabled())
        return;
    // Written before the choice for the same reason as the rendering type.
    m_video->setNoFlippingEnabled(enabled);
    updateAutoFrames();
}

bool SimulationVideoViewModel::isAutoFramesEnabled() const
{
    return m_video->isAutoFramesEnabled();
}

void SimulationVideoViewModel::setAutoFramesEnabled(bool enabled)
{
    m_video->setAutoFramesEnabled(enabled);
}

int SimulationVideoViewModel::autoFrames() const
{
    return m_current.frames();
}

VideoParams SimulationVideoViewModel::videoParams() const
{
    if (m_video->isAutoFramesEnabled())
        return m_current;
    // Text that is no number becomes 0 frames here; validate() is where the typed count is
    // checked.
    const int frames = m_video->frames().toInt(nullptr, 10);
    const double start = m_current.startAngle();
    // The typed frames are spread evenly over twice the start angle: a start of -0.35 and 8 frames
    // give 0.7 / 7 = 0.1 per frame, so the last one stands at 0.35. The lower bound of 1 keeps a
    // single frame from dividing by zero.
    return VideoParams(start, std::fabs(2.0 * start) / std::max(frames - 1, 1), frames);
}

QStringList SimulationVideoViewModel::validate() const
{
    // Made for this one call; it reads the options back through this object's public getters.
    SimulationVideoViewModelValidator validator(this);
    validator.validate();
    return validator.getErrors().errors;
}

void SimulationVideoViewModel::updateAutoFrames()
{
    const bool single = m_video->renderingType().value() == ImageRenderingType::SINGLE_IMAGE.value();
    VideoParams const& candidate = m_video->isNoFlippingEnabled() ? (single ? m_singleNoFlipping : m_anaglyphNoFlipping)
                                                                  : (single ? m_single : m_anaglyph);
    if (candidate.frames() == m_current.frames())
        return;
    // Stored before the signal goes out, so that a slot asking for autoFrames() gets the new
    // count.
    m_current = candidate;
    emit autoFramesChanged();
}
