/*
 * Checks the print settings that the banding calculation divides by or measures against. setModel
 * only stores the model, so validate has to be called afterwards and again after each change.
 */
#include "BandingsToolValidator.h"

#include "data/PrintData.h"

BandingsToolValidator::BandingsToolValidator(QObject* parent) : QObject(parent) {}

void BandingsToolValidator::setModel(std::shared_ptr<PrintData> const& value)
{
    model = value;
}

void BandingsToolValidator::validate()
{
    if (!model)
        return;
    // Each run starts from an empty report, or messages for corrected values would remain and
    // repeated ones pile up.
    m_report.errors.clear();
    checkNumber(model->opticalPitch(), 1, 1000, tr("Optical pitch is mandatory."), tr("Optical pitch is not a number."),
                tr("Optical pitch must be between 1 and 1000."));
    checkNumber(model->horizontalResolution(), 10, 10353, tr("Horizontal resolution is mandatory."),
                tr("Horizontal resolution is not a number."),
                tr("Horizontal resolution must be between 10 and 10353."));
    checkNumber(model->width(), 0.5, 100, tr("Width is mandatory."), tr("Width is not a number."),
                tr("Width must be between %1 and 100.").arg(halfBound()));
    // The bands are spread over the whole page; a negative outside margin could leave it no width.
    checkMargins(*model);
}
