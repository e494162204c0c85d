#pragma once

#include "data/ImageRenderingType.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class CyclesRenderer;
class ImageDenoiser;
class JobStep;
class StatusController;
class VideoEncoder;

// The video job, on a thread of its own: turns the camera through the sweep, renders each frame (a single picture
// or an anaglyph of two eyes), denoises when "denoiserEnabled" is set and hands the frame to the encoder. Frames
// are counted on the primary controller, the steps within a frame and the encoder's reports on the secondary one.
// A failed render, denoise or encode ends the job in Status::FAILED with its message.
class SimulationVideoWorker : public QObject
{
    Q_OBJECT

public:
    SimulationVideoWorker(std::unique_ptr<CyclesRenderer> renderer, std::unique_ptr<ImageDenoiser> denoiser,
                          std::unique_ptr<VideoEncoder> encoder, double startAngle, double angleIncrement,
                          unsigned int frames, double eyesAngle, unsigned short width, unsigned short height,
                          ImageRenderingType const& renderingType);
    ~SimulationVideoWorker() override;

    void setPrimaryStatusController(std::shared_ptr<StatusController> controller);
    void setSecondaryStatusController(std::shared_ptr<StatusController> controller);

    QImage generateSingleImage();
    QImage generateAnaglyph();

public slots:
    void onStarted();

signals:
    void finished();
    void error(QString error);

private:
    bool isInterrupted() const;
    bool usable();
    // The mapping of the library calls onto the secondary controller, made when first needed.
    JobStep& step();
    void report(unsigned char value, QString const& message, int state) const;
    QString frameFailure();

    std::shared_ptr<StatusController> m_primary;
    std::shared_ptr<StatusController> m_secondary;
    std::shared_ptr<StatusController> m_inner;
    std::unique_ptr<CyclesRenderer> m_renderer;
    std::unique_ptr<ImageDenoiser> m_denoiser;
    std::unique_ptr<VideoEncoder> m_encoder;
    double m_startAngle;
    double m_angleIncrement;
    unsigned int m_frames;
    double m_eyesAngle;
    unsigned short m_width;
    unsigned short m_height;
    ImageRenderingType m_renderingType;
    std::unique_ptr<JobStep> m_step;
    QString m_error;
};
