/*
 * Ties three text fields to a shared record and shows a depth of field worked out from them. Edits
 * go from field to record through the callbacks set up in the constructor, and the record's change
 * signals bring values back through the show methods. The result takes a separate path: the button
 * and updateView refresh it, so after an edit the old result stays until one of them runs.
 */
#include "DepthOfFieldCalculatorWidget.h"

#include "ui_DepthOfFieldCalculatorWidget.h"

#include "Angles.h"
#include "CalculatorFields.h"
#include "data/DepthOfFieldData.h"
#include "interlacer/StereoUtils.h"

using namespace CalculatorFields;

DepthOfFieldCalculatorWidget::DepthOfFieldCalculatorWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::DepthOfFieldCalculatorWidget>())
{
    ui->setupUi(this);

    // The callback reads record when it runs, so it follows setModel without being set up again
    // and does nothing while there is no record. The comparison keeps text that came from the
    // record from being written back as an edit.
    setUpField(this, ui->opticalPitchField, 9999, "0", "9999", [this](QString const& text) {
        if (record && text != record->opticalPitch())
            record->setOpticalPitch(text);
    });
    setUpField(this, ui->horizontalResolutionField, 9999, "0", "9999", [this](QString const& text) {
        if (record && text != record->horizontalResolution())
            record->setHorizontalResolution(text);
    });
    setUpField(this, ui->angleOfViewField, 99, "0", "99", [this](QString const& text) {
        if (record && text != record->angleOfView())
            record->setAngleOfView(text);
    });

    connect(ui->calculateButton, &QAbstractButton::clicked, this, &DepthOfFieldCalculatorWidget::updateResult);
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it.
DepthOfFieldCalculatorWidget::~DepthOfFieldCalculatorWidget() = default;

void DepthOfFieldCalculatorWidget::setModel(std::shared_ptr<DepthOfFieldData> const& newRecord)
{
    // Without this the previous record would go on refreshing the fields when it changes.
    if (record)
        disconnect(record.get(), nullptr, this, nullptr);
    record = newRecord;
    if (record) {
        DepthOfFieldData* data = record.get();
        connect(data, &DepthOfFieldData::opticalPitchChanged, this, &DepthOfFieldCalculatorWidget::showOpticalPitch);
        connect(data, &DepthOfFieldData::horizontalResolutionChanged, this,
                &DepthOfFieldCalculatorWidget::showHorizontalResolution);
        connect(data, &DepthOfFieldData::angleOfViewChanged, this, &DepthOfFieldCalculatorWidget::showAngleOfView);
    }
    updateView();
}

void DepthOfFieldCalculatorWidget::updateView()
{
    showOpticalPitch();
    showHorizontalResolution();
    showAngleOfView();
    updateResult();
}

void DepthOfFieldCalculatorWidget::updateResult()
{
    QString result = QStringLiteral("-");
    if (record) {
        const double pitch = recordNumber(record->opticalPitch());
        const double resolution = recordNumber(record->horizontalResolution());
        const double angle = recordNumber(record->angleOfView()) * RADIANS_PER_DEGREE;
        // The angle is in radians here: 45 degrees give about 0.785 and pass, 180 give 3.1416 and
        // leave the dash. A NaN pitch or angle fails the comparisons too.
        if (angle < 3.14 && pitch > 0.0 && angle > 0.0)
            result = resultText(StereoUtils::lenticularDepthOfField(pitch, resolution, angle),
                                {record->opticalPitch(), record->horizontalResolution(), record->angleOfView()});
    }
    showText(ui->depthOfFieldField, result);
}

void DepthOfFieldCalculatorWidget::showOpticalPitch()
{
    showText(ui->opticalPitchField, record ? record->opticalPitch() : QString());
}

void DepthOfFieldCalculatorWidget::showHorizontalResolution()
{
    showText(ui->horizontalResolutionField, record ? record->horizontalResolution() : QString());
}

void DepthOfFieldCalculatorWidget::showAngleOfView()
{
    showText(ui->angleOfViewField, record ? record->angleOfView() : QString());
}
