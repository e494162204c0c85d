#pragma once

#include "VideoParams.h"
#include "data/ImageRenderingType.h"
#include "data/VideoFormat.h"
#include "data/VideoResolution.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ProjectData;
class SimulationVideoData;

// Between the video form and the project's video record: passes the options through and adds the four automatic
// sweeps (single or anaglyph, whole angle of view or the angle without flipping), computed once from the project
// and the "framesPerDegree" setting when the dialog opens.
class SimulationVideoViewModel : public QObject
{
    Q_OBJECT

public:
    explicit SimulationVideoViewModel(std::shared_ptr<ProjectData> project, QObject* parent = nullptr);
    ~SimulationVideoViewModel() override;

    VideoFormat format() const;
    void setFormat(VideoFormat const& format);
    VideoResolution resolution() const;
    void setResolution(VideoResolution const& resolution);
    bool isBackAndForthEnabled() const;
    void setBackAndForthEnabled(bool enabled);
    ImageRenderingType renderingType() const;
    void setRenderingType(ImageRenderingType const& type);
    QString frames() const;
    void setFrames(QString const& frames);
    bool isNoFlippingEnabled() const;
    void setNoFlippingEnabled(bool enabled);
    bool isAutoFramesEnabled() const;
    void setAutoFramesEnabled(bool enabled);

    int autoFrames() const;
    VideoParams videoParams() const;
    // The check's messages; empty when the form may be accepted.
    QStringList validate() const;

    void updateAutoFrames();

signals:
    void formatChanged();
    void resolutionChanged();
    void backAndForthEnabledChanged();
    void renderingTypeChanged();
    void noFlippingEnabledChanged();
    void autoFramesEnabledChanged();
    void framesChanged();
    void autoFramesChanged();

private:
    std::shared_ptr<SimulationVideoData> m_video;
    VideoParams m_single;
    VideoParams m_singleNoFlipping;
    VideoParams m_anaglyph;
    VideoParams m_anaglyphNoFlipping;
    VideoParams m_current;
};
