#pragma once

#include "StatusController.h"

#include <QImage>
#include <QString>

#include <memory>

// Receives the frames of a video one at a time: start() once, addFrame() per frame in order, finish() once after
// the last. Each call returns false when the output cannot be written; errorString() then says why, and the same
// message has gone to the status controller in state FAILED. An encoder deleted before finish() leaves nothing
// half-written at the user's path.
class VideoEncoder
{
public:
    VideoEncoder() = default;
    VideoEncoder(VideoEncoder const&) = delete;
    VideoEncoder& operator=(VideoEncoder const&) = delete;
    virtual ~VideoEncoder();

    void setStatusController(std::shared_ptr<StatusController> controller);

    virtual bool start() = 0;
    virtual bool addFrame(QImage const& frame) = 0;
    virtual bool finish() = 0;

    QString errorString() const { return m_error; }

protected:
    void report(unsigned char value, QString const& message, Status::State state = Status::RUNNING) const;
    // Records the error, reports it as FAILED and returns false, so a failing call can end with it.
    bool fail(QString const& message);
    // Fails unless the folder the file goes into exists and may be written.
    bool checkTargetFolder(QString const& file);
    bool isInterrupted() const { return m_controller && m_controller->isInterrupted(); }

private:
    std::shared_ptr<StatusController> m_controller;
    QString m_error;
};
