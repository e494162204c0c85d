/*
 * Declares the object that owns a whole project: creation time, file name, saved mark and five
 * shared records. Callers fetch a record and edit it in place; the record's save request then
 * comes back here, so no separate call is needed to mark the project unsaved.
 */
#pragma once

#include "DepthOfFieldData.h"
#include "PitchTestData.h"
#include "PrintData.h"
#include "SimulationData.h"
#include "StereoBaseData.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

// Root of the project tree. Every effective edit below travels up as saveRequest() and marks the project unsaved.
class ProjectData : public QObject
{
    Q_OBJECT

public:
    ProjectData();
    ~ProjectData() override;

    QDateTime creationDateTime() const { return m_creationDateTime; }
    QString fileName() const { return m_fileName; }
    // False from the first save request until setSaved(true) is called.
    bool saved() const { return m_saved; }
    std::shared_ptr<PrintData> print() const { return m_print; }
    std::shared_ptr<PitchTestData> pitchTest() const { return m_pitchTest; }
    std::shared_ptr<StereoBaseData> stereoBase() const { return m_stereoBase; }
    std::shared_ptr<DepthOfFieldData> depthOfField() const { return m_depthOfField; }
    std::shared_ptr<SimulationData> simulation() const { return m_simulation; }

    void setCreationDateTime(QDateTime const& creationDateTime);
    void setFileName(QString const& fileName);
    void setSaved(bool saved);
    // This setter and the four after it replace a whole record and listen to the new one. They
    // emit no signal, so code that shows the old record has to fetch the new one itself.
    void setPrint(std::shared_ptr<PrintData> const& print);
    void setPitchTest(std::shared_ptr<PitchTestData> const& pitchTest);
    void setStereoBase(std::shared_ptr<StereoBaseData> const& stereoBase);
    void setDepthOfField(std::shared_ptr<DepthOfFieldData> const& depthOfField);
    void setSimulation(std::shared_ptr<SimulationData> const& simulation);

signals:
    void saveRequest();

private:
    QDateTime m_creationDateTime;
    QString m_fileName;
    // A new project counts as saved until something in it is edited.
    bool m_saved = true;
    std::shared_ptr<PrintData> m_print;
    std::shared_ptr<PitchTestData> m_pitchTest;
    std::shared_ptr<StereoBaseData> m_stereoBase;
    std::shared_ptr<DepthOfFieldData> m_depthOfField;
    std::shared_ptr<SimulationData> m_simulation;
};
