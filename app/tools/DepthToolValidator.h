#pragma once

#include "data/Validator.h"

#include <QObject>

#include <memory>

class ProjectData;

// Whether the project's values let the depth tool work, with a message for every problem.
class DepthToolValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    explicit DepthToolValidator(QObject* parent);

    void setModel(std::shared_ptr<ProjectData> const& project);
    void validate() override;

private:
    std::shared_ptr<ProjectData> project;
};
