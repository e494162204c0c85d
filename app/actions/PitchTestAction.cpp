/*
 * Takes the user from the pitch-test form to a printed test image. execute runs three steps in
 * order, form, output file and job, and a cancel in either of the first two ends it with nothing
 * started. All three work on the same record, taken once at the start. check and createWorker are
 * static and need no window, so a test can also be made without the form.
 */
#include "PitchTestAction.h"

#include "ActionUtils.h"
#include "Config.h"
#include "SettingsKeys.h"
#include "SimulationController.h"
#include "data/PitchTestData.h"
#include "data/PitchTestDataValidator.h"
#include "gui/PitchTestWidget.h"
#include "interlacer/ColorImageProvider.h"
#include "interlacer/PitchTestWorker.h"

#include "FileUtils.h"
#include "SimpleDialog.h"
#include "Status.h"
#include "StatusController.h"

#include <QIcon>

// The action starts with a controller of its own, so pausing the viewport works even before
// setSimulationController has been called.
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

// The controller must not be null: createPitchTest calls pause on whatever is stored here, without
// a test.
void PitchTestAction::setSimulationController(std::shared_ptr<SimulationController> controller)
{
    simulationController = std::move(controller);
}

void PitchTestAction::execute()
{
    // A project loaded while the dialogs are open must not change what this job checks and prints.
    const std::shared_ptr<PitchTestData> record = model;
    if (!record)
        return;
    // False means the form was closed without being accepted.
    if (!collectData(record))
        return;
    const QString file = selectOutputFile();
    if (file.isEmpty())
        return;
    createPitchTest(*record, file);
}

bool PitchTestAction::collectData(std::shared_ptr<PitchTestData> const& record)
{
    auto* form = new PitchTestWidget(nullptr);
    form->setModel(record);
    form->adjustSize();

    return ActionUtils::runFormDialog(form, tr("Pitch Test"), QIcon::fromTheme(QStringLiteral("pitch-test")));
}

QString PitchTestAction::selectOutputFile()
{
    const QString filter = tr("Image (*.png)");
    return FileUtils::getSaveFile(parentWidget(), tr("Select pitch test file name"), Config::getSettingsFile(),
                                  QString::fromLatin1(SettingsKeys::LAST_OPEN_DIR), filter, filter, QString(), {});
}

QStringList PitchTestAction::check(std::shared_ptr<PitchTestData> const& record)
{
    PitchTestDataValidator validator(record, nullptr);
    validator.validate();
    return validator.getErrors().errors;
}

// The texts are converted without a test, so the record should have passed check: a pitch that is
// not a number would convert to 0 and be divided by below. The caller owns the worker returned.
std::unique_ptr<PitchTestWorker> PitchTestAction::createWorker(PitchTestData const& record, QString const& file)
{
    const double startPitch = record.startPitch().toDouble();
    const double endPitch = record.endPitch().toDouble();
    const double horizontalResolution = record.horizontalResolution().toDouble();
    const double verticalResolution = record.verticalResolution().toDouble();
    const double width = record.width().toDouble();
    const double height = record.height().toDouble();

    // Any type text other than exactly BLACK_AND_WHITE gives a colour test.
    const ColorImageProvider::Type type = record.type() == QLatin1String("BLACK_AND_WHITE")
                                              ? ColorImageProvider::BLACK_AND_WHITE
                                              : ColorImageProvider::COLOR;

    // The worker takes the reciprocals of the pitches, so the order of size turns round: a test
    // from 40 to 50 is passed as 0.025 to 0.02.
    return std::make_unique<PitchTestWorker>(file, type, 1.0 / startPitch, 1.0 / endPitch, horizontalResolution,
                                             verticalResolution, width, height);
}

// Returns once the thread is started. The record is only read while the worker is built from its
// numbers, so the reference need not outlive this call.
void PitchTestAction::createPitchTest(PitchTestData const& record, const QString& file)
{
    auto statusController = std::make_shared<StatusController>();
    // Connected before the job starts, so its end report cannot be missed and leave the viewport
    // paused. The lambda reads the member each time, so a controller set in the meantime is the
    // one that gets the report.
    ActionUtils::pauseViewportDuringJob(*statusController, this, [this] { return simulationController.get(); });

    auto* dialog = ActionUtils::createWaitingDialog(statusController, tr("Generating Pitch Test"),
                                                    QIcon::fromTheme(QStringLiteral("pitch-test")));

    // Released because runJob arranges for the worker to delete itself after its finished signal;
    // no other owner may remain.
    PitchTestWorker* worker = createWorker(record, file).release();
    worker->setStatusController(statusController);

    // The last text is shown only when a failure was reported without a message of its own; the
    // file name is put in now, as the record of what was asked for.
    ActionUtils::runJob(worker, statusController, dialog, this, parentWidget(),
                        tr("The pitch test could not be written to %1.").arg(file));
}
