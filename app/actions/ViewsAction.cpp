/*
 * Turns a trigger into new pictures of the sequence: execute() collects a job from a form, run()
 * hands it to a worker behind a waiting dialog, and the worker's viewsSaved signal brings the file
 * paths to addViews(). The source given at construction picks the texts, the icon and the kind of
 * form. Without a project from setModel() a trigger does nothing, while the selection callback is
 * optional.
 */
#include "ViewsAction.h"

#include "AbstractImagesAction.h"
#include "ActionUtils.h"
#include "SimpleDialog.h"
#include "StatusController.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "gui/ViewsWidget.h"
#include "views/ViewsWorker.h"

#include <QIcon>

#include <optional>

ViewsAction::ViewsAction(ViewsJob::Source source, QWidget* parent) : QAction(parent), m_source(source)
{
    setIcon(themeIcon());
    if (source == ViewsJob::Source::STEREO_PAIR) {
        setText(tr("Views from Stereo Pair..."));
        setStatusTip(tr("Make the sequence's views from a left and a right picture"));
    } else {
        setText(tr("Views from Depth Map..."));
        setStatusTip(tr("Make the sequence's views from a picture and its depth map"));
    }
    connect(this, &QAction::triggered, this, &ViewsAction::execute);
}

void ViewsAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

void ViewsAction::setSelection(std::function<QStringList()> selection)
{
    m_selection = std::move(selection);
}

// The menu text without its dots, shared by the form and the waiting dialog.
QString ViewsAction::dialogTitle() const
{
    return m_source == ViewsJob::Source::STEREO_PAIR ? tr("Views from Stereo Pair") : tr("Views from Depth Map");
}

QIcon ViewsAction::themeIcon() const
{
    return QIcon::fromTheme(m_source == ViewsJob::Source::STEREO_PAIR ? QStringLiteral("stereo-base")
                                                                      : QStringLiteral("depth-tool"));
}

void ViewsAction::execute()
{
    // The views go to the project the form was opened for, even if another one is loaded meanwhile.
    const std::shared_ptr<ProjectData> project = m_project;
    if (!project)
        return;
    auto* form = new ViewsWidget(m_source);
    // The callback is asked at each trigger, so the form gets the selection of that moment; one or
    // three pictures leave the pair unset.
    if (m_source == ViewsJob::Source::STEREO_PAIR && m_selection) {
        const QStringList selected = m_selection();
        if (selected.size() == 2)
            form->setPair(selected.at(0), selected.at(1));
    }
    // Stays empty until the form emits generated, and an accepted dialog without a request starts
    // nothing. The lambda writes into this local by reference, so the signal must not arrive after
    // execute() has returned.
    std::optional<std::pair<ViewsJob, bool>> request;
    connect(form, &ViewsWidget::generated, this,
            [&request](ViewsJob job, bool replaceSequence) { request.emplace(std::move(job), replaceSequence); });
    form->adjustSize();
    if (!ActionUtils::runFormDialog(form, dialogTitle(), themeIcon()) || !request)
        return;
    run(project, request->first, request->second);
    // Follows run() whatever becomes of the job, since run() returns no result.
    emit actionExecuted();
}

void ViewsAction::run(std::shared_ptr<ProjectData> const& project, ViewsJob const& job, bool replaceSequence)
{
    // One controller is shared by the dialog, the worker and runJob().
    auto controller = std::make_shared<StatusController>();
    SimpleDialog* dialog = ActionUtils::createWaitingDialog(controller, dialogTitle(), themeIcon());
    // Only the end of the job's thread closes it.
    dialog->setUserDismissable(false);

    auto* worker = new ViewsWorker(job);
    worker->setStatusController(controller);
    // A project closed since gets nothing; the files stay where they were written.
    const std::weak_ptr<ProjectData> target = project;
    // With this as the context object, the lambda runs in the action's thread even if the signal
    // comes from another one, and the connection ends with the action.
    connect(worker, &ViewsWorker::viewsSaved, this, [target, replaceSequence](QStringList const& files) {
        if (const auto locked = target.lock())
            addViews(*locked, files, replaceSequence);
    });
    ActionUtils::runJob(worker, controller, dialog, this, parentWidget(), tr("The views could not be made."));
}

void ViewsAction::addViews(ProjectData& project, QStringList const& files, bool replaceSequence)
{
    AbstractImagesAction::putInSequence(*project.print()->image()->files(), files, replaceSequence);
}
