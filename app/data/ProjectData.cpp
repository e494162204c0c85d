/*
 * Ties the five records of a project together and turns their save requests into one unsaved mark.
 * An edit such as a new print width runs from PrintData::saveRequest to ProjectData::saveRequest,
 * whose first listener clears m_saved. The project's own setters only store, and the ones that
 * take a record also connect it.
 */
#include "ProjectData.h"

ProjectData::ProjectData()
    : m_print(std::make_shared<PrintData>()), m_pitchTest(std::make_shared<PitchTestData>()),
      m_stereoBase(std::make_shared<StereoBaseData>()), m_depthOfField(std::make_shared<DepthOfFieldData>()),
      m_simulation(std::make_shared<SimulationData>())
{
    // First and direct, so every later listener of saveRequest() already sees the project unsaved.
    connect(
        this, &ProjectData::saveRequest, this, [this] { m_saved = false; }, Qt::DirectConnection);
    // Signal to signal: a request from a record is emitted again by the project, with no slot
    // between them.
    connect(m_print.get(), &PrintData::saveRequest, this, &ProjectData::saveRequest);
    connect(m_pitchTest.get(), &PitchTestData::saveRequest, this, &ProjectData::saveRequest);
    connect(m_stereoBase.get(), &StereoBaseData::saveRequest, this, &ProjectData::saveRequest);
    connect(m_depthOfField.get(), &DepthOfFieldData::saveRequest, this, &ProjectData::saveRequest);
    connect(m_simulation.get(), &SimulationData::saveRequest, this, &ProjectData::saveRequest);
}

ProjectData::~ProjectData() = default;

// Emits nothing, so setting the time while loading leaves the project marked as saved.
void ProjectData::setCreationDateTime(QDateTime const& creationDateTime)
{
    m_creationDateTime = creationDateTime;
}

void ProjectData::setFileName(QString const& fileName)
{
    m_fileName = fileName;
}

// Sets the mark directly without a signal. The next save request from any connected record clears
// it again.
void ProjectData::setSaved(bool saved)
{
    m_saved = saved;
}

void ProjectData::setPrint(std::shared_ptr<PrintData> const& print)
{
    m_print = print;
    // A replacement record needs its own connection, or later edits in it would leave the project
    // marked as saved. Swapping the record is not itself reported as an edit.
    connect(m_print.get(), &PrintData::saveRequest, this, &ProjectData::saveRequest);
}

void ProjectData::setPitchTest(std::shared_ptr<PitchTestData> const& pitchTest)
{
    m_pitchTest = pitchTest;
    connect(m_pitchTest.get(), &PitchTestData::saveRequest, this, &ProjectData::saveRequest);
}

void ProjectData::setStereoBase(std::shared_ptr<StereoBaseData> const& stereoBase)
{
    m_stereoBase = stereoBase;
    connect(m_stereoBase.get(), &StereoBaseData::saveRequest, this, &ProjectData::saveRequest);
}

void ProjectData::setDepthOfField(std::shared_ptr<DepthOfFieldData> const& depthOfField)
{
    m_depthOfField = depthOfField;
    connect(m_depthOfField.get(), &DepthOfFieldData::saveRequest, this, &ProjectData::saveRequest);
}

void ProjectData::setSimulation(std::shared_ptr<SimulationData> const& simulation)
{
    m_simulation = simulation;
    connect(m_simulation.get(), &SimulationData::saveRequest, this, &ProjectData::saveRequest);
}
