#pragma once

#include "Validator.h"

#include <QObject>

#include <memory>

class ProjectData;

// Guards the simulation and its exports: viewing values, the print values and the interlaced picture.
class SimulationDataValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    SimulationDataValidator(std::shared_ptr<ProjectData> const& project, QObject* parent);
    ~SimulationDataValidator() override;

    void validate() override;

private:
    std::shared_ptr<ProjectData> m_project;
};
