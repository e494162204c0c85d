#pragma once

#include "views/ViewsJob.h"

#include <QAction>
#include <QStringList>

#include <functional>
#include <memory>

class ProjectData;

// "Views from Stereo Pair..." and "Views from Depth Map...": asks for the job in a form, runs it on its own
// thread behind a modal waiting dialog with Cancel, and puts the written views into the project's sequence,
// replacing it or after it.
class ViewsAction : public QAction
{
    Q_OBJECT

public:
    ViewsAction(ViewsJob::Source source, QWidget* parent);

    void setModel(std::shared_ptr<ProjectData> const& project);
    // The paths of the strip's selected pictures in strip order; exactly two are offered as the pair.
    void setSelection(std::function<QStringList()> selection);

    // Puts the views into the project's sequence, in view order.
    static void addViews(ProjectData& project, QStringList const& files, bool replaceSequence);

public slots:
    void execute();

signals:
    void actionExecuted();

private:
    void run(std::shared_ptr<ProjectData> const& project, ViewsJob const& job, bool replaceSequence);
    QString dialogTitle() const;
    QIcon themeIcon() const;

    ViewsJob::Source m_source;
    std::shared_ptr<ProjectData> m_project;
    std::function<QStringList()> m_selection;
};
