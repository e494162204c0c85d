/*
 * Checks either the computed frame count or the typed one, whichever the view model's automatic
 * option selects, and leaves the messages in m_report for the caller to read after validate().
 */
#include "SimulationVideoViewModelValidator.h"

#include "SimulationVideoViewModel.h"

SimulationVideoViewModelValidator::SimulationVideoViewModelValidator(SimulationVideoViewModel const* viewModel,
                                                                     QObject* parent)
    : QObject(parent), m_viewModel(viewModel)
{
}

SimulationVideoViewModelValidator::~SimulationVideoViewModelValidator() = default;

void SimulationVideoViewModelValidator::validate()
{
    if (!m_viewModel)
        return;
    // A repeated check does not add to the messages of the last one.
    m_report.errors.clear();
    if (m_viewModel->isAutoFramesEnabled()) {
        // The stereo room (or the angle without flipping) can leave no angle to sweep: no video to make.
        if (m_viewModel->autoFrames() < 1)
            m_report.errors << tr("Frames must be at least 1: the automatic sweep has none at this angle of view and "
                                  "distance.");
        // A bad typed count does not matter while the automatic sweep is on.
        return;
    }
    checkInteger(m_viewModel->frames(), 1, 100, tr("Frames is mandatory."), tr("Frames not an integer."),
                 tr("Frames must be between 1 and 100."));
}
