#pragma once

#include "CyclesRenderer.h"
#include "ImageDenoiser.h"
#include "Status.h"
#include "StatusController.h"
#include "VideoEncoder.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// Stand-ins for the renderer, denoiser and encoder of the export jobs: they record what the job asks of them,
// report the values they are given, and fail or cancel on the call a test names.
struct RenderLog
{
    QList<double> rotations;
    int denoised = 0;
    int started = 0;
    QList<QSize> frames;
    QList<QImage> images;
    int finished = 0;
};

class FakeRenderer : public CyclesRenderer
{
public:
    explicit FakeRenderer(std::shared_ptr<RenderLog> log) : m_log(std::move(log)) {}

    QImage render(unsigned short width, unsigned short height) override
    {
        const int call = m_log->rotations.size();
        m_log->rotations << getCameraRotation();
        cancelledBeforeRender = statusController() && statusController()->isInterrupted();
        if (onRender)
            onRender(call);
        for (unsigned char value : reports)
            send(value, Status::RUNNING, QStringLiteral("rendering"));
        if (call == failOnCall) {
            send(0, Status::FAILED, QStringLiteral("The print picture cannot be read."));
            return QImage();
        }
        QSize size(width, height);
        if (call == otherSizeOnCall)
            size = QSize(width + 1, height);
        if (picture)
            return picture(call, size);
        QImage image(size, QImage::Format_RGB888);
        image.fill(QColor(200, 100, 50));
        return image;
    }

    std::function<void(int)> onRender;
    // What render call number `call` returns; one colour when not set.
    std::function<QImage(int call, QSize size)> picture;
    // Whether the renderer's own controller had been told to stop when the last render began.
    bool cancelledBeforeRender = false;
    QList<unsigned char> reports = {0, 100};
    int failOnCall = -1;
    int otherSizeOnCall = -1;

private:
    void send(unsigned char value, Status::State state, QString const& message)
    {
        if (statusController())
            statusController()->setStatus(StatusBuilder::builder()
                                              ->setValue(value)
                                              .setState(state)
                                              .setMessage(message)
                                              .setDescription(QStringLiteral("Rendering"))
                                              .build());
    }

    std::shared_ptr<RenderLog> m_log;
};

class FakeDenoiser : public ImageDenoiser
{
public:
    explicit FakeDenoiser(std::shared_ptr<RenderLog> log) : m_log(std::move(log)) {}

    QImage denoise(QImage const& image) const override
    {
        ++m_log->denoised;
        if (statusController())
            statusController()->setStatus(
                StatusBuilder::builder()->setValue(100).setState(Status::RUNNING).setDescription("Denoising").build());
        return image.convertToFormat(QImage::Format_RGB32);
    }

private:
    std::shared_ptr<RenderLog> m_log;
};

class FakeEncoder : public VideoEncoder
{
public:
    explicit FakeEncoder(std::shared_ptr<RenderLog> log) : m_log(std::move(log)) {}

    bool start() override
    {
        ++m_log->started;
        return true;
    }
    bool addFrame(QImage const& frame) override
    {
        if (m_log->frames.size() == failOnFrame)
            return fail(QStringLiteral("The disk is full."));
        m_log->frames << frame.size();
        if (keepImages)
            m_log->images << frame;
        return true;
    }
    bool finish() override
    {
        ++m_log->finished;
        return onFinish ? onFinish() : true;
    }

    int failOnFrame = -1;
    bool keepImages = false;
    // In place of a finish that puts the video in place; its result is finish()'s.
    std::function<bool()> onFinish;

private:
    std::shared_ptr<RenderLog> m_log;
};
