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

// The screenshot job, on a thread of its own: renders once (or twice for an anaglyph), denoises when
// "denoiserEnabled" is set, joins a pair, and writes the file in the format its extension names. The renderer's
// and denoiser's reports are mapped onto the command's controller as one progress of 0 to 100. A failed render,
// denoise or save ends in Status::FAILED with its message, never in "Process completed".
class ScreenshotWorker : public QObject
{
    Q_OBJECT

public:
    ScreenshotWorker(std::unique_ptr<CyclesRenderer> renderer, std::unique_ptr<ImageDenoiser> denoiser,
                     QString const& fileName, unsigned short width, unsigned short height,
                     ImageRenderingType const& renderingType);
    ~ScreenshotWorker() override;

    void setStatusController(std::shared_ptr<StatusController> controller);

    QImage generateSingleImage();
    QImage generateAnaglyph();

public slots:
    void onStarted();

signals:
    void finished();

private:
    bool isInterrupted() const;
    // The mapping of the library calls onto the job's controller, made when first needed.
    JobStep& step();
    bool save(QImage const& image);
    void fail(QString const& message);

    double m_eyeDistance;
    std::shared_ptr<StatusController> m_controller;
    std::shared_ptr<StatusController> m_innerController;
    std::unique_ptr<CyclesRenderer> m_renderer;
    std::unique_ptr<ImageDenoiser> m_denoiser;
    QString m_fileName;
    unsigned short m_width;
    unsigned short m_height;
    ImageRenderingType m_renderingType;
    std::unique_ptr<JobStep> m_step;
    // Why the image could not be made, when the libraries did not say.
    QString m_error;
};
