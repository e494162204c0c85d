/*
 * Writes the current project to a file chosen anew each time. The menu command asks for the name,
 * saveProject receives it from its caller, and both end in write, the one place that emits
 * projectSaved.
 */
#include "SaveProjectAsAction.h"

#include "ActionUtils.h"
#include "data/ProjectData.h"

#include <QIcon>

SaveProjectAsAction::SaveProjectAsAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme("document-save-as"));
    setText(tr("Save Project as..."));
    setStatusTip(tr("Save project to new file"));
    connect(this, &QAction::triggered, this, &SaveProjectAsAction::execute);
}

void SaveProjectAsAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    m_project = project;
}

void SaveProjectAsAction::execute()
{
    // A project loaded while the file dialog is open is not the one the user asked to save.
    const std::shared_ptr<ProjectData> project = m_project;
    if (!project)
        return;
    const QString fileName = ActionUtils::askProjectFileName(parentWidget());
    // An empty name means that no file was chosen, so nothing is written.
    if (!fileName.isEmpty())
        write(*project, fileName);
}

void SaveProjectAsAction::saveProject(QString fileName)
{
    if (m_project)
        write(*m_project, fileName);
}

void SaveProjectAsAction::write(ProjectData& project, QString fileName)
{
    // A failed write emits no signal.
    if (!ActionUtils::writeProject(project, fileName, parentWidget()))
        return;
    emit projectSaved(fileName);
}
