/*
 * Gathers one message for each rule the project breaks, so that all problems can be shown
 * together. The numeric fields are checked first, then the margins against the page, then the
 * number of pictures. setModel() only stores the project: the report describes the earlier values
 * until validate() runs again.
 */
#include "DepthToolValidator.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"

DepthToolValidator::DepthToolValidator(QObject* parent) : QObject(parent) {}

void DepthToolValidator::setModel(std::shared_ptr<ProjectData> const& value)
{
    project = value;
}

void DepthToolValidator::validate()
{
    if (!project)
        return;
    // Messages are appended below, so without this a second run would repeat those of the first.
    m_report.errors.clear();

    SimulationData const& simulation = *project->simulation();
    PrintData const& print = *project->print();
    checkNumber(simulation.interlacingDistance(), 5, 200, tr("Interlacing distance is mandatory."),
                tr("Interlacing distance is not a number."), tr("Interlacing distance must be between 5 and 200."));
    checkNumber(simulation.angleOfView(), 10, 70, tr("Angle of view is mandatory."),
                tr("Angle of view is not a number."), tr("Angle of view must be between 10 and 70."));
    checkNumber(print.opticalPitch(), 1, 1000, tr("Optical pitch is mandatory."), tr("Optical pitch is not a number."),
                tr("Optical pitch must be between 1 and 1000."));
    checkNumber(print.horizontalResolution(), 10, 10353, tr("Horizontal resolution is mandatory."),
                tr("Horizontal resolution is not a number."),
                tr("Horizontal resolution must be between 10 and 10353."));
    bool const width = checkNumber(print.width(), 0.5, 100, tr("Width is mandatory."), tr("Width is not a number."),
                                   tr("Width must be between %1 and 100.").arg(halfBound()));
    // Checked in a statement of its own, not inside the && below, so a bad width does not keep the
    // height's message back.
    bool const height = checkNumber(print.height(), 0.5, 100, tr("Height is mandatory."), tr("Height is not a number."),
                                    tr("Height must be between %1 and 100.").arg(halfBound()));
    checkMarginsAndRoom(print, width && height);

    FilesData const& files = *print.image()->files();
    // One message at most: a single file gives the first, five files with four disabled leave one
    // and give the second.
    if (files.size() < 2)
        m_report.errors << tr("Minimum 2 images required.");
    else if (files.size() - files.getTotalDisabledImages() < 2)
        // The viewpoints are spread over the enabled pictures only.
        m_report.errors << tr("Minimum 2 enabled images required.");
}
