/*
 * Checks the page's width and height, then its margins, and collects the messages in the report.
 * Without pictures the report is left empty, so unfinished input brings no complaint yet.
 */
#include "DefaultImageFilterValidator.h"

#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"

DefaultImageFilterValidator::DefaultImageFilterValidator(QObject* parent) : QObject(parent) {}

void DefaultImageFilterValidator::setModel(std::shared_ptr<PrintData> const& value)
{
    model = value;
}

void DefaultImageFilterValidator::validate()
{
    if (!model)
        return;
    m_report.errors.clear();
    if (model->image()->files()->isEmpty())
        return;

    bool const width = checkNumber(model->width(), 0.5, 100, tr("Width is mandatory."), tr("Width is not a number."),
                                   tr("Width must be between %1 and 100.").arg(halfBound()));
    // Stored in its own variable so that this check runs even after a bad width.
    bool const height =
        checkNumber(model->height(), 0.5, 100, tr("Height is mandatory."), tr("Height is not a number."),
                    tr("Height must be between %1 and 100.").arg(halfBound()));
    checkMarginsAndRoom(*model, width && height);
}
