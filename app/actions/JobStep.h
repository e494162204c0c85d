#pragma once

#include "Status.h"
#include "StatusController.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <cmath>

// One call into the renderer, denoiser or encoder inside a job: the library's reports on the inner controller
// become reports of the step's message on the outer one, value v mapped to round(v x factor + offset), and the
// first failure the library reports is kept for the job's own end report.
class JobStep
{
public:
    JobStep(QObject* context, StatusController& inner, StatusController& outer)
        : m_context(context), m_inner(inner), m_outer(outer)
    {
    }

    template <typename Call>
    auto run(QString const& message, double factor, double offset, Call call) -> decltype(call())
    {
        StatusController* outer = &m_outer;
        QObject::connect(
            &m_inner, &StatusController::status, m_context,
            [this, outer, message, factor, offset](Status status) {
                if (status.getState() == Status::FAILED)
                    keepFailure(status.getMessage());
                const long value = std::lround(status.getValue() * factor + offset);
                outer->setStatus(StatusBuilder::builder()
                                     ->setState(status.getState())
                                     .setMessage(message)
                                     .setDescription(status.getDescription())
                                     .setValue(static_cast<unsigned char>(value))
                                     .build());
            },
            Qt::DirectConnection);
        auto result = call();
        QObject::disconnect(&m_inner, nullptr, nullptr, nullptr);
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
    StatusController& m_inner;
    StatusController& m_outer;
    mutable QMutex m_mutex;
    QString m_failure;
    bool m_failed = false;
};
