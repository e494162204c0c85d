#pragma once

#include "Status.h"

#include <QObject>

#include <atomic>

// Shared by a command, its waiting widget and its worker: carries the reports as a signal
// and the user's cancel as an atomic flag the worker polls.
class StatusController : public QObject
{
    Q_OBJECT

public:
    StatusController() = default;

    bool isInterrupted() const { return m_interrupted.load(); }
    void setStatus(Status status);

public slots:
    void interrupt();

signals:
    void status(Status status);
    void interrupted();

private:
    std::atomic<bool> m_interrupted{false};
};
