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
    if (!m_project)
        return;
    const QString fileName = ActionUtils::askProjectFileName(parentWidget());
    if (!fileName.isEmpty())
        saveProject(fileName);
}

void SaveProjectAsAction::saveProject(QString fileName)
{
    if (!m_project)
        return;
    if (!ActionUtils::writeProject(*m_project, fileName, parentWidget()))
        return;
    emit projectSaved(fileName);
}
