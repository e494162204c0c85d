#include "SaveProjectAction.h"

#include "ActionUtils.h"
#include "data/ProjectData.h"

#include <QIcon>

SaveProjectAction::SaveProjectAction(QWidget* parent) : QAction(parent)
{
    setIcon(QIcon::fromTheme("document-save"));
    setText(tr("&Save Project"));
    setShortcut(QKeySequence(tr("Ctrl+S"), QKeySequence::NativeText));
    setStatusTip(tr("Save project to file"));
    setEnabled(false);
    connect(this, &QAction::triggered, this, &SaveProjectAction::execute);
}

void SaveProjectAction::setModel(std::shared_ptr<ProjectData> const& project)
{
    if (m_project)
        disconnect(m_project.get(), nullptr, this, nullptr);
    m_project = project;
    setEnabled(false);
    if (m_project)
        connect(m_project.get(), &ProjectData::saveRequest, this, [this] { setEnabled(true); });
}

void SaveProjectAction::execute()
{
    // A project loaded while the file dialog is open is not the one the user asked to save.
    const std::shared_ptr<ProjectData> project = m_project;
    if (!project)
        return;
    if (!project->fileName().isEmpty()) {
        write(*project, project->fileName());
        return;
    }
    const QString fileName = ActionUtils::askProjectFileName(parentWidget());
    if (!fileName.isEmpty())
        write(*project, fileName);
}

void SaveProjectAction::saveProject(QString fileName)
{
    if (m_project)
        write(*m_project, fileName);
}

void SaveProjectAction::write(ProjectData& project, QString fileName)
{
    if (!ActionUtils::writeProject(project, fileName, parentWidget()))
        return;
    // The command stands for the current project: one saved after it was replaced leaves it as it is.
    if (&project == m_project.get())
        setEnabled(false);
    emit projectSaved(fileName);
}
