/*
 * Binds two input fields to a shared record and computes a stereo base from them. Typed text goes
 * into the record, whose change signals bring it back through the show methods, so field and
 * record stay in step. The result is not part of that loop: it is worked out when the button is
 * clicked or a record is bound, so after an edit the old result stays until the next click.
 */
#include "StereoBaseCalculatorWidget.h"

#include "ui_StereoBaseCalculatorWidget.h"

#include "Angles.h"
#include "CalculatorFields.h"
#include "data/StereoBaseData.h"
#include "interlacer/StereoUtils.h"

using namespace CalculatorFields;

StereoBaseCalculatorWidget::StereoBaseCalculatorWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::StereoBaseCalculatorWidget>())
{
    ui->setupUi(this);

    // The comparison drops text the record already holds, so a value that showAngleOfView puts in
    // the field is not written back.
    setUpField(this, ui->angleOfViewField, 99, "0", "99", [this](QString const& text) {
        if (record && text != record->angleOfView())
            record->setAngleOfView(text);
    });
    setUpField(this, ui->targetDistanceField, 99999, "0", "99999", [this](QString const& text) {
        if (record && text != record->targetDistance())
            record->setTargetDistance(text);
    });

    connect(ui->calculateButton, &QAbstractButton::clicked, this, &StereoBaseCalculatorWidget::updateResult);
}

StereoBaseCalculatorWidget::~StereoBaseCalculatorWidget() = default;

void StereoBaseCalculatorWidget::setModel(std::shared_ptr<StereoBaseData> const& newRecord)
{
    // Without this the former record, if still held elsewhere, would go on refreshing the fields
    // through its signals.
    if (record)
        disconnect(record.get(), nullptr, this, nullptr);
    record = newRecord;
    if (record) {
        StereoBaseData* data = record.get();
        connect(data, &StereoBaseData::angleOfViewChanged, this, &StereoBaseCalculatorWidget::showAngleOfView);
        connect(data, &StereoBaseData::targetDistanceChanged, this, &StereoBaseCalculatorWidget::showTargetDistance);
    }
    updateView();
}

void StereoBaseCalculatorWidget::updateView()
{
    showAngleOfView();
    showTargetDistance();
    updateResult();
}

void StereoBaseCalculatorWidget::updateResult()
{
    QString result = QStringLiteral("-");
    if (record) {
        const double distance = recordNumber(record->targetDistance());
        const double angle = recordNumber(record->angleOfView()) * RADIANS_PER_DEGREE;
        // Outside this range the dash stays. The limit 3.14 is just under 180 degrees in radians:
        // 60 degrees gives about 1.047 and passes, 0 does not.
        if (angle > 0.0 && angle < 3.14)
            result = resultText(StereoUtils::simplifiedStereoBase(angle, distance),
                                {record->angleOfView(), record->targetDistance()});
    }
    // With the locale's decimal point, as the depth of field.
    showText(ui->stereoBaseField, result);
}

void StereoBaseCalculatorWidget::showAngleOfView()
{
    showText(ui->angleOfViewField, record ? record->angleOfView() : QString());
}

void StereoBaseCalculatorWidget::showTargetDistance()
{
    showText(ui->targetDistanceField, record ? record->targetDistance() : QString());
}
