#pragma once

#include "Validator.h"

#include <QObject>

#include <memory>

class ProjectData;

// Guards the interlacing job: print values, picture list, print size in pixels, pictures the bokeh needs.
class InterlacingValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    InterlacingValidator(std::shared_ptr<ProjectData> const& project, QObject* parent);
    ~InterlacingValidator() override;

    void validate() override;

private:
    std::shared_ptr<ProjectData> m_project;
};
