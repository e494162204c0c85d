#pragma once

#include "data/Observer.h"

#include <QAction>
#include <QString>
#include <QStringList>

#include <memory>

class PitchTestData;
class PitchTestWorker;
class SimulationController;

// "Pitch test...": the pitch-test form, then the output file, then the test print on a thread of its own.
class PitchTestAction : public QAction, public Observer<PitchTestData>
{
    Q_OBJECT

public:
    explicit PitchTestAction(QWidget* parent = nullptr);

    void setModel(std::shared_ptr<PitchTestData> const& model) override;
    void setSimulationController(std::shared_ptr<SimulationController> controller);

    void execute();

    // The form's check of the record: its messages in order, empty when a test may be printed.
    static QStringList check(std::shared_ptr<PitchTestData> const& record);
    // The job for the record; the command line runs the same.
    static std::unique_ptr<PitchTestWorker> createWorker(PitchTestData const& record, QString const& file);

private:
    bool collectData(std::shared_ptr<PitchTestData> const& record);
    QString selectOutputFile();
    void createPitchTest(PitchTestData const& record, const QString& file);

    std::shared_ptr<PitchTestData> model;
    std::shared_ptr<SimulationController> simulationController;
};
