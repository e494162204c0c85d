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
class SimulationController;
class StatusController;
class Validator;

// Steps that several commands take the same way.
class ActionUtils
{
public:
    // Runs the check and shows its messages, one a line, in an error box; true when there are none.
    static bool validateOrShowErrors(Validator& validator, QWidget* parent);
    // Shows the messages, one a line, in one error box over parent; true when there are none.
    static bool showErrors(QStringList const& errors, QWidget* parent);

    // Asks for the project file to write; empty when the user cancels.
    static QString askProjectFileName(QWidget* parent);
    // Writes the project under fileName (".ondrix" added when missing) and marks it saved under that name.
    // On failure the user is told and the project keeps its old name and state.
    static bool writeProject(ProjectData& project, QString& fileName, QWidget* parent);

    // A modal, parentless window that shows a job's progress; it deletes itself when closed.
    static SimpleDialog* createWaitingDialog(std::shared_ptr<StatusController> const& controller, QString const& title,
                                             QIcon const& icon);
    // The same window around another progress widget.
    static SimpleDialog* createJobDialog(QWidget* progress, QString const& title, QIcon const& icon);

    // Shows a form in a modal, parentless dialog of that title and icon until the user closes it;
    // the dialog deletes itself and the form. True when the user accepted it.
    static bool runFormDialog(QWidget* form, QString const& title, QIcon const& icon);

    // Pauses the viewport now and lets it render again at each report that ends the job, however it ended;
    // `viewport` is asked for the viewport's controller each time, as the command may have been given another.
    static void pauseViewportDuringJob(StatusController& job, QObject* context,
                                       std::function<SimulationController*()> const& viewport);

    // A new thread, not started yet, that runs the worker's onStarted when it starts and ends after the worker's
    // finished; worker and thread delete themselves then. The window and the command line run jobs through it.
    template <class Worker> static QThread* moveToJobThread(Worker* worker)
    {
        auto* thread = new QThread;
        worker->moveToThread(thread);
        QObject::connect(thread, &QThread::started, worker, &Worker::onStarted);
        QObject::connect(worker, &Worker::finished, thread, &QThread::quit);
        QObject::connect(worker, &Worker::finished, worker, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        return thread;
    }

    // Shows the waiting dialog and runs the worker (its onStarted slot and finished signal) on a thread of its
    // own: the thread ends after the worker's finished, worker and thread delete themselves, and the dialog
    // closes with the thread. Then the first failure the controller reported, if any, is shown over parent
    // (fallbackFailure when it came without a message); context ends that report with it.
    template <class Worker>
    static void runJob(Worker* worker, std::shared_ptr<StatusController> const& controller, QWidget* dialog,
                       QObject* context, QWidget* parent, QString const& fallbackFailure)
    {
        QThread* thread = moveToJobThread(worker);
        QObject::connect(thread, &QThread::finished, dialog, &QWidget::close);
        reportFailureAtEnd(thread, controller, context, parent, fallbackFailure);
        dialog->show();
        thread->start(QThread::InheritPriority);
    }

private:
    static void reportFailureAtEnd(QThread* thread, std::shared_ptr<StatusController> const& controller,
                                   QObject* context, QWidget* parent, QString const& fallbackFailure);
};
