/*
 * These are the steps the commands share: showing check messages, asking for and writing the
 * project file, building dialogs and tying a job's status reports to the window. A job goes
 * through createWaitingDialog and then runJob, which calls reportFailureAtEnd before it starts the
 * thread, so the connections exist before the first report. Nothing is kept here between calls;
 * what a running job still needs is held by the lambdas connected to its signals.
 */
#include "ActionUtils.h"

#include "Config.h"
#include "FileUtils.h"
#include "SettingsKeys.h"
#include "SimpleDialog.h"
#include "SimulationController.h"
#include "Status.h"
#include "StatusController.h"
#include "WaitingWidget.h"
#include "data/DataSerializer.h"
#include "data/ProjectData.h"
#include "data/Validator.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QObject>

#include <optional>

bool ActionUtils::validateOrShowErrors(Validator& validator, QWidget* parent)
{
    validator.validate();
    return showErrors(validator.getErrors().errors, parent);
}

bool ActionUtils::showErrors(QStringList const& errors, QWidget* parent)
{
    // True means the caller may go on, so an empty list opens no box.
    if (errors.isEmpty())
        return true;
    QString text;
    for (const QString& error : errors)
        text += error + "\n";
    QMessageBox::critical(parent, QObject::tr("Error"), text, QMessageBox::Ok);
    return false;
}

QString ActionUtils::askProjectFileName(QWidget* parent)
{
    const QString filter = QObject::tr("Ondrix Project (*.ondrix)");
    return FileUtils::getSaveFile(parent, QObject::tr("Save Project"), Config::getSettingsFile(),
                                  SettingsKeys::LAST_OPEN_DIR, filter, filter, QString(), {});
}

bool ActionUtils::writeProject(ProjectData& project, QString& fileName, QWidget* parent)
{
    // fileName is the caller's own string, so the suffix stays in it even when the write fails:
    // "a" becomes "a.ondrix". An empty name would become ".ondrix", so a cancelled file dialog
    // must be handled before this call.
    if (!fileName.endsWith(".ondrix"))
        fileName += ".ondrix";
    QFile file(fileName);
    if (!DataSerializer::saveProject(project, file)) {
        QMessageBox::critical(parent, QObject::tr("Error"), QObject::tr("Error saving project!"), QMessageBox::Ok);
        return false;
    }
    project.setFileName(fileName);
    project.setSaved(true);
    return true;
}

SimpleDialog* ActionUtils::createWaitingDialog(std::shared_ptr<StatusController> const& controller,
                                               QString const& title, QIcon const& icon)
{
    auto* waitingWidget = new WaitingWidget(nullptr);
    waitingWidget->setStatusController(controller);
    return createJobDialog(waitingWidget, title, icon);
}

SimpleDialog* ActionUtils::createJobDialog(QWidget* progress, QString const& title, QIcon const& icon)
{
    auto* dialog = new SimpleDialog(progress, nullptr);
    // CustomizeWindowHint turns off the default title bar controls and WindowTitleHint brings back
    // the title alone, so the window offers no close button while the job runs.
    dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(icon);
    // runJob opens the window with show(), which does not block; without this flag the user could
    // go on working in the other windows during the job.
    dialog->setModal(true);
    return dialog;
}

bool ActionUtils::runFormDialog(QWidget* form, QString const& title, QIcon const& icon)
{
    auto* dialog = new SimpleDialog(form, nullptr);
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(icon);
    // exec() blocks in its own event loop until the dialog is closed. The dialog deletes itself,
    // so neither it nor the form may be used after this line.
    return dialog->exec() == QDialog::Accepted;
}

// Call this before the job starts, so that its end report cannot come before the connection. The
// function given must not return null, as its result is used at once.
void ActionUtils::pauseViewportDuringJob(StatusController& job, QObject* context,
                                         std::function<SimulationController*()> const& viewport)
{
    emit viewport()->pause(true);
    // The lambda keeps its own copy of viewport, so the caller's function object may be gone by
    // the time the job ends.
    QObject::connect(&job, &StatusController::status, context, [viewport](Status status) {
        const Status::State state = status.getState();
        if (state == Status::INTERRUPTED || state == Status::COMPLETED || state == Status::FAILED)
            emit viewport()->pause(false);
    });
}

void ActionUtils::reportFailureAtEnd(QThread* thread, std::shared_ptr<StatusController> const& controller,
                                     QObject* context, QWidget* parent, QString const& fallbackFailure)
{
    // The first failure is the cause; later reports of the same job follow from it.
    auto failure = std::make_shared<std::optional<QString>>();
    // The optional tells two cases apart: no value means no failure was reported, while an empty
    // string means a failure without a message, for which the fallback text is shown.
    QObject::connect(controller.get(), &StatusController::status, context, [failure](Status status) {
        if (status.getState() == Status::FAILED && !failure->has_value())
            *failure = status.getMessage();
    });
    // A file that was not written is reported as such, never passed off as done.
    QObject::connect(thread, &QThread::finished, context, [failure, parent, fallbackFailure] {
        if (!failure->has_value())
            return;
        const QString message = failure->value().isEmpty() ? fallbackFailure : failure->value();
        QMessageBox::critical(parent, QObject::tr("Error"), message, QMessageBox::Ok);
    });
}
