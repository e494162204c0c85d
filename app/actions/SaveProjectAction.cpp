#include "SaveProjectAction.h"

#include "Config.h"
#include "FileUtils.h"
#include "SettingsKeys.h"
#include "data/DataSerializer.h"
#include "data/ProjectData.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>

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
    const QString filter = tr("Ondrix Project (*.ondrix)");
    const QString fileName = FileUtils::getSaveFile(parentWidget(), tr("Save Project"), Config::getSettingsFile(),
                                                    SettingsKeys::LAST_OPEN_DIR, filter, filter, QString(), {});
    if (!fileName.isEmpty())
        saveProject(fileName);
}

void SaveProjectAction::saveProject(QString fileName)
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
    setEnabled(false);
    emit projectSaved(fileName);
}
