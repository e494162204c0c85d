#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>

class ProjectData;
class QIcon;
class SimpleDialog;
class StatusController;
class QWidget;
class Validator;

// Steps that several commands take the same way.
class ActionUtils
{
public:
    // Runs the check and shows its messages, one a line, in an error box; true when there are none.
    static bool validateOrShowErrors(Validator& validator, QWidget* parent);

    // Asks for the project file to write; empty when the user cancels.
    static QString askProjectFileName(QWidget* parent);
    // Writes the project under fileName (".ondrix" added when missing) and marks it saved under that name.
    // On failure the user is told and the project keeps its old name and state.
    static bool writeProject(ProjectData& project, QString& fileName, QWidget* parent);

    // A modal, parentless window that shows a job's progress; it deletes itself when closed.
    static SimpleDialog* createWaitingDialog(std::shared_ptr<StatusController> const& controller, QString const& title,
                                             QIcon const& icon);

    // Runs a job worker (slot onStarted(), signal finished()) on a thread of its own: the worker and the thread
    // delete themselves when done, the waiting dialog closes, and then ended runs on context's thread.
    template <typename Worker>
    static void startJob(Worker* worker, QWidget* dialog, QObject* context, std::function<void()> ended = {})
    {
        auto* thread = new QThread;
        worker->moveToThread(thread);
        QObject::connect(thread, &QThread::started, worker, &Worker::onStarted);
        QObject::connect(worker, &Worker::finished, thread, &QThread::quit);
        QObject::connect(worker, &Worker::finished, worker, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, dialog, &QWidget::close);
        if (ended)
            QObject::connect(thread, &QThread::finished, context, ended);
        dialog->show();
        thread->start(QThread::InheritPriority);
    }
};
