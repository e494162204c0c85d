#include "PitchTestAction.h"

#include "ActionUtils.h"
#include "Config.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "data/PitchTestData.h"
#include "gui/PitchTestWidget.h"
#include "interlacer/ColorImageProvider.h"
#include "interlacer/PitchTestWorker.h"

#include "FileUtils.h"
#include "SimpleDialog.h"
#include "Status.h"
#include "StatusController.h"

#include <QIcon>
#include <QMessageBox>
#include <QThread>

PitchTestAction::PitchTestAction(QWidget* parent)
    : QAction(parent), simulationController(std::make_shared<SimulationController>())
{
    setIcon(QIcon::fromTheme(QStringLiteral("pitch-test")));
    setText(tr("Pitch test..."));
    setStatusTip(tr("Open Pitch Test dialog"));
    connect(this, &QAction::triggered, this, &PitchTestAction::execute);
}

void PitchTestAction::setModel(std::shared_ptr<PitchTestData> const& newModel)
{
    model = newModel;
}

void PitchTestAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    simulationController = std::move(controller);
}

void PitchTestAction::execute()
{
    if (!model)
        return;
    if (!collectData())
        return;
    const QString file = selectOutputFile();
    if (file.isEmpty())
        return;
    createPitchTest(file);
}

bool PitchTestAction::collectData()
{
    auto* form = new PitchTestWidget(nullptr);
    form->setModel(model);
    form->adjustSize();

    // The dialog deletes itself and the form when it closes.
    auto* dialog = new SimpleDialog(form, nullptr);
    dialog->setWindowTitle(tr("Pitch Test"));
    dialog->setWindowIcon(QIcon::fromTheme(QStringLiteral("pitch-test")));
    return dialog->exec() == QDialog::Accepted;
}

QString PitchTestAction::selectOutputFile()
{
    const QString filter = tr("Image (*.png)");
    return FileUtils::getSaveFile(parentWidget(), tr("Select pitch test file name"), Config::getSettingsFile(),
                                  QString::fromLatin1(SettingsKeys::LAST_OPEN_DIR), filter, filter, QString(), {});
}

void PitchTestAction::createPitchTest(const QString& file)
{
    auto statusController = std::make_shared<StatusController>();
    emit simulationController->pause(true);

    // The job's failure, kept until its thread has ended and the waiting dialog is gone.
    auto failure = std::make_shared<QString>();
    auto failed = std::make_shared<bool>(false);
    connect(statusController.get(), &StatusController::status, this, [this, failure, failed](Status status) {
        const Status::State state = status.getState();
        if (state == Status::INTERRUPTED || state == Status::COMPLETED || state == Status::FAILED)
            emit simulationController->pause(false);
        if (state == Status::FAILED) {
            *failed = true;
            *failure = status.getMessage();
        }
    });

    const double startPitch = model->startPitch().toDouble();
    const double endPitch = model->endPitch().toDouble();
    const double horizontalResolution = model->horizontalResolution().toDouble();
    const double verticalResolution = model->verticalResolution().toDouble();
    const double width = model->width().toDouble();
    const double height = model->height().toDouble();

    auto* dialog = ActionUtils::createWaitingDialog(statusController, tr("Generating Pitch Test"),
                                                    QIcon::fromTheme(QStringLiteral("pitch-test")));

    const ColorImageProvider::Type type = model->type() == QLatin1String("BLACK_AND_WHITE")
                                              ? ColorImageProvider::BLACK_AND_WHITE
                                              : ColorImageProvider::COLOR;

    auto* worker = new PitchTestWorker(file, type, 1.0 / startPitch, 1.0 / endPitch, horizontalResolution,
                                       verticalResolution, width, height);
    worker->setStatusController(statusController);

    auto* thread = new QThread;
    worker->moveToThread(thread);

    connect(thread, &QThread::started, worker, &PitchTestWorker::onStarted);
    connect(worker, &PitchTestWorker::finished, thread, &QThread::quit);
    connect(worker, &PitchTestWorker::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, dialog, &QWidget::close);
    // A file that was not written is reported as such, never passed off as done.
    connect(thread, &QThread::finished, this, [this, failure, failed, file] {
        if (*failed) {
            const QString message =
                failure->isEmpty() ? tr("The pitch test could not be written to %1.").arg(file) : *failure;
            QMessageBox::critical(parentWidget(), tr("Error"), message, QMessageBox::Ok);
        }
    });

    dialog->show();
    thread->start(QThread::InheritPriority);
}
