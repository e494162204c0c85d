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
    if (!m_project)
        return;
    if (!m_project->fileName().isEmpty()) {
        saveProject(m_project->fileName());
        return;
    }
    const QString fileName = ActionUtils::askProjectFileName(parentWidget());
    if (!fileName.isEmpty())
        saveProject(fileName);
}

void SaveProjectAction::saveProject(QString fileName)
{
    if (!m_project)
        return;
    if (!ActionUtils::writeProject(*m_project, fileName, parentWidget()))
        return;
    setEnabled(false);
    emit projectSaved(fileName);
}
