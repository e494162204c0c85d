#pragma once

#include "Status.h"
#include "StatusController.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <cmath>
#include <memory>

// One call into the renderer, denoiser or encoder inside a job: the library's reports on the inner controller
// become reports of the step's message on the outer one, value v mapped to round(v x factor + offset), and the
// first failure the library reports is kept for the job's own end report. A failure is passed on with the
// library's reason instead of the step's message: the first failure a command sees is the one it shows.
class JobStep
{
public:
    JobStep(QObject* context, std::shared_ptr<StatusController> inner, std::shared_ptr<StatusController> outer)
        : m_context(context), m_inner(std::move(inner)), m_outer(std::move(outer))
    {
    }

    template <typename Call>
    auto run(QString const& message, double factor, double offset, Call call) -> decltype(call())
    {
        StatusController* outer = m_outer.get();
        QObject::connect(
            m_inner.get(), &StatusController::status, m_context,
            [this, outer, message, factor, offset](Status status) {
                QString shown = message;
                if (status.getState() == Status::FAILED) {
                    keepFailure(status.getMessage());
                    if (!status.getMessage().isEmpty())
                        shown = status.getMessage();
                }
                const long value = std::lround(status.getValue() * factor + offset);
                outer->setStatus(StatusBuilder::builder()
                                     ->setState(status.getState())
                                     .setMessage(shown)
                                     .setDescription(status.getDescription())
                                     .setValue(static_cast<unsigned char>(value))
                                     .build());
            },
            Qt::DirectConnection);
        auto result = call();
        QObject::disconnect(m_inner.get(), nullptr, nullptr, nullptr);
        return result;
    }

    // What the library said when it failed; empty while it has not.
    QString failure() const
    {
        QMutexLocker lock(&m_mutex);
        return m_failure;
    }
    bool failed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_failed;
    }

private:
    // Reports may come from the library's own threads.
    void keepFailure(QString const& message)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_failed)
            m_failure = message;
        m_failed = true;
    }

    QObject* m_context;
    std::shared_ptr<StatusController> m_inner;
    std::shared_ptr<StatusController> m_outer;
    mutable QMutex m_mutex;
    QString m_failure;
    bool m_failed = false;
};
