#pragma once

#include "data/Observer.h"

#include <QAction>

#include <memory>

class ProjectData;

// "Save Project as...": always asks for the file, whatever name the project
// has.
class SaveProjectAsAction : public QAction, public Observer<ProjectData>
{
    Q_OBJECT

public:
    explicit SaveProjectAsAction(QWidget* parent);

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
