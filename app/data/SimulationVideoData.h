/*
 * Keeps the choices for a video export, each with a getter, a setter and a change signal. As a
 * QObject it cannot be copied, so SimulationData shares it by pointer and
 * SimulationVideoDataSerializer returns a newly built one.
 */
#pragma once

#include "ImageRenderingType.h"
#include "VideoFormat.h"
#include "VideoResolution.h"

#include <QObject>
#include <QString>

#include <memory>

// Settings of the video export.
class SimulationVideoData : public QObject
{
    Q_OBJECT

public:
    SimulationVideoData();
    ~SimulationVideoData() override;

    VideoFormat format() const { return m_format; }
    VideoResolution resolution() const { return m_resolution; }
    bool isBackAndForthEnabled() const { return m_backAndForthEnabled; }
    ImageRenderingType renderingType() const { return m_renderingType; }
    bool isNoFlippingEnabled() const { return m_noFlippingEnabled; }
    bool isAutoFramesEnabled() const { return m_autoFramesEnabled; }
    // Kept as text, so it may be empty or not numeric and has to be parsed before use.
    QString frames() const { return m_frames; }

    void setFormat(VideoFormat const& format);
    void setResolution(VideoResolution const& resolution);
    void setBackAndForthEnabled(bool backAndForthEnabled);
    void setRenderingType(ImageRenderingType const& renderingType);
    void setNoFlippingEnabled(bool noFlippingEnabled);
    void setAutoFramesEnabled(bool autoFramesEnabled);
    void setFrames(QString const& frames);

signals:
    void saveRequest();
    void formatChanged();
    void resolutionChanged();
    void backAndForthEnabledChanged();
    void renderingTypeChanged();
    void noFlippingEnabledChanged();
    void autoFramesEnabledChanged();
    void framesChanged();

private:
    VideoFormat m_format;
    VideoResolution m_resolution;
    // The plain flags have no start value here; the constructor sets them.
    bool m_backAndForthEnabled;
    ImageRenderingType m_renderingType;
    bool m_noFlippingEnabled;
    bool m_autoFramesEnabled;
    QString m_frames;
};
