/*
 * Sends an encoder's progress and failures to one optional status controller. checkTargetFolder()
 * ends in fail() and fail() in report(), so a failure anywhere takes the same path.
 */
#include "VideoEncoder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::setStatusController(std::shared_ptr<StatusController> controller)
{
    m_controller = std::move(controller);
}

void VideoEncoder::report(unsigned char value, QString const& message, Status::State state) const
{
    // Without a controller reports are dropped, but fail() still records and logs its message.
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

bool VideoEncoder::checkTargetFolder(QString const& file)
{
    // The absolute path makes a bare "clip.png" check the current directory.
    const QFileInfo folder(QFileInfo(file).absolutePath());
    if (folder.isDir() && folder.isWritable())
        return true;
    return fail(QCoreApplication::translate("VideoEncoder", "The folder %1 cannot be written.")
                    .arg(QDir::toNativeSeparators(folder.filePath())));
}

bool VideoEncoder::fail(QString const& message)
{
    // The first message is kept, as it is nearest the cause; later ones are still logged and
    // reported.
    if (m_error.isEmpty())
        m_error = message;
    qCritical().noquote() << "Video encoder:" << message;
    report(0, message, Status::FAILED);
    return false;
}
