#pragma once

#include "data/Validator.h"

#include <QObject>

class SimulationVideoViewModel;

// Checks the video form: a typed frame count of 1 to 100, or an automatic sweep with at least one frame.
class SimulationVideoViewModelValidator : public QObject, public Validator
{
    Q_OBJECT

public:
    explicit SimulationVideoViewModelValidator(SimulationVideoViewModel const* viewModel, QObject* parent = nullptr);
    ~SimulationVideoViewModelValidator() override;

    void validate() override;

private:
    SimulationVideoViewModel const* m_viewModel;
};
