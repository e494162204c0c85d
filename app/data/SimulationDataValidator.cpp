/*
 * Checks whether a project's simulation can be shown and exported, and collects messages in the
 * report inherited from Validator. One run goes through the viewing values, the print values and
 * the interlaced picture without stopping at the first error, so the report can list several at
 * once.
 */
#include "SimulationDataValidator.h"

#include "PrintData.h"
#include "ProjectData.h"
#include "SimulationData.h"

#include "FileUtils.h"

#include <QFileInfo>
#include <QImageReader>

SimulationDataValidator::SimulationDataValidator(std::shared_ptr<ProjectData> const& project, QObject* parent)
    : QObject(parent), m_project(project)
{
}

SimulationDataValidator::~SimulationDataValidator() = default;

void SimulationDataValidator::validate()
{
    if (!m_project) {
        return;
    }
    // The checks below append, so without this a second run would repeat the errors of the first.
    m_report.errors.clear();

    // Both pointers are dereferenced, so a project must have its simulation and print data by now.
    SimulationData const& simulation = *m_project->simulation();
    PrintData const& print = *m_project->print();

    checkNumber(simulation.interlacingDistance(), 5, 200, QObject::tr("Interlacing distance is mandatory."),
                QObject::tr("Interlacing distance is not a number."),
                QObject::tr("Interlacing distance must be between 5 and 200."));
    checkNumber(simulation.angleOfView(), 10, 70, QObject::tr("Angle of view is mandatory."),
                QObject::tr("Angle of view is not a number."), QObject::tr("Angle of view must be between 10 and 70."));
    checkNumber(simulation.refractiveIndex(), 1, 2, QObject::tr("Refractive index is mandatory."),
                QObject::tr("Refractive index is not a number."),
                QObject::tr("Refractive index must be between 1 and 2."));
    checkPrintValues(print, QObject::tr("Height is not a number."));

    QString const input = simulation.inputImageFileName();
    // At most one message about the picture: no name, then no such file, then not readable as an
    // image. canRead() does not decode the whole picture, so damage further inside can still show
    // up later.
    if (input.isEmpty()) {
        m_report.errors << QObject::tr("No interlaced image loaded.");
    } else if (!QFileInfo::exists(input)) {
        m_report.errors << QObject::tr("Interlaced image not found.");
    } else if (!FileUtils::isReadableFile(input) || !QImageReader(input).canRead()) {
        // A folder, a FIFO or device (never opened: it could block), or a file that is no picture.
        m_report.errors << QObject::tr("Invalid interlaced image.");
    }
}
