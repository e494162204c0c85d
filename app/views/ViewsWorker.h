#pragma once

#include "ViewsJob.h"

#include <QObject>
#include <QStringList>

#include <memory>

class Status;
class StatusController;

// The views job on its own thread: reads the pictures, makes the views and writes them, reporting every step
// through the status controller and polling its cancel. Ends COMPLETED (viewsSaved first), FAILED with the
// reason, or INTERRUPTED; only a completed job leaves view files.
class ViewsWorker : public QObject
{
    Q_OBJECT

public:
    explicit ViewsWorker(ViewsJob job);

    void setStatusController(std::shared_ptr<StatusController> controller);

public slots:
    void onStarted();

signals:
    void finished();
    // The written files, in view order.
    void viewsSaved(QStringList files);

private:
    void run();
    void report(const Status& status);
    void fail(const QString& message);

    ViewsJob m_job;
    std::shared_ptr<StatusController> m_statusController;
};
