#include "SaveProjectAsAction.h"

#include "Config.h"
#include "FileUtils.h"
#include "SettingsKeys.h"
#include "data/DataSerializer.h"
#include "data/ProjectData.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>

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
    const QString filter = tr("Ondrix Project (*.ondrix)");
    const QString fileName = FileUtils::getSaveFile(parentWidget(), tr("Save Project"), Config::getSettingsFile(),
                                                    SettingsKeys::LAST_OPEN_DIR, filter, filter, QString(), {});
    if (!fileName.isEmpty())
        saveProject(fileName);
}

void SaveProjectAsAction::saveProject(QString fileName)
{
    if (!m_project)
        return;
    if (!fileName.endsWith(".ondrix"))
        fileName += ".ondrix";
    QFile file(fileName);
    if (!DataSerializer::saveProject(*m_project, file)) {
        QMessageBox::critical(parentWidget(), tr("Error"), tr("Error saving project!"), QMessageBox::Ok);
        return;
    }
    m_project->setFileName(fileName);
    m_project->setSaved(true);
    emit projectSaved(fileName);
}
