#pragma once

#include "data/Observer.h"

#include <QAction>
#include <QString>

#include <memory>

class PitchTestData;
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

private:
    bool collectData(std::shared_ptr<PitchTestData> const& record);
    QString selectOutputFile();
    void createPitchTest(PitchTestData const& record, const QString& file);

    std::shared_ptr<PitchTestData> model;
    std::shared_ptr<SimulationController> simulationController;
};
