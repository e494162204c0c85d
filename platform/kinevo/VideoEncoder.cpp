#include "VideoEncoder.h"

#include <QCoreApplication>
#include <QDebug>

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::setStatusController(std::shared_ptr<StatusController> controller)
{
    m_controller = std::move(controller);
}

void VideoEncoder::report(unsigned char value, QString const& message, Status::State state) const
{
    if (!m_controller)
        return;
    m_controller->setStatus(StatusBuilder::builder()
                                ->setValue(value)
                                .setMessage(message)
                                .setDescription(QCoreApplication::translate("VideoEncoder", "Encoding"))
                                .setInterruptable(true)
                                .setState(state)
                                .build());
}

bool VideoEncoder::fail(QString const& message)
{
    if (m_error.isEmpty())
        m_error = message;
    qCritical().noquote() << "Video encoder:" << message;
    report(0, message, Status::FAILED);
    return false;
}
