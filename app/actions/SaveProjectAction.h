#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class ProjectData;

// "Save Project": writes the project to its file, asking for one only when it
// has none yet. Enabled only after an edit of the current project.
class SaveProjectAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit SaveProjectAction(QWidget* parent);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void saveProject(QString fileName);

public slots:
    void execute();

signals:
    void projectSaved(QString fileName);

private:
    void write(ProjectData& project, QString fileName);

    std::shared_ptr<ProjectData> m_project;
};
