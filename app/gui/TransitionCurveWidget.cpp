#include "TransitionCurveWidget.h"

#include "ui_TransitionCurveWidget.h"

#include "data/ImageData.h"
#include "data/TransitionType.h"
#include "interlacer/TransitionCurve.h"

#include <cmath>

TransitionCurveWidget::TransitionCurveWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TransitionCurveWidget>())
{
    ui->setupUi(this);
    ui->weightSlider->setValue(50);
    ui->basicCurveWidget->setCurve(std::make_shared<TransitionCurve>(TransitionCurve::SMOOTH, 0.5));
    connect(ui->weightSlider, &QAbstractSlider::valueChanged, this, &TransitionCurveWidget::onWeightSliderChanged);
    connect(ui->typeCheckBox, &QCheckBox::stateChanged, this, &TransitionCurveWidget::onTypeCheckboxChanged);
}

TransitionCurveWidget::~TransitionCurveWidget() = default;

void TransitionCurveWidget::setModel(std::shared_ptr<ImageData> const& newModel)
{
    if (model)
        disconnect(model.get(), nullptr, this, nullptr);
    model = newModel;
    if (model) {
        connect(model.get(), &ImageData::transitionCurveWeightChanged, this, &TransitionCurveWidget::updateView);
        connect(model.get(), &ImageData::transitionCurveTypeChanged, this, &TransitionCurveWidget::updateView);
    }
    updateView();
}

void TransitionCurveWidget::updateView()
{
    // Unbound, the editor keeps what it shows.
    if (!model)
        return;
    const std::shared_ptr<TransitionCurve> curve = ui->basicCurveWidget->getCurve();
    ui->weightSlider->blockSignals(true);

    // The check box is not blocked: its slot writes the same type back, which the record ignores.
    const bool piecewise = model->transitionCurveType() == TransitionType::PIECEWISE;
    curve->setType(piecewise ? TransitionCurve::LINEAR : TransitionCurve::SMOOTH);
    ui->typeCheckBox->setChecked(piecewise);

    // Mended as the curve mends it before any rounding: "nan" or "1e9" must not reach an int
    // conversion, and a negative weight behaves as its absolute value.
    const double weight = TransitionCurve::effectiveWeight(model->transitionCurveWeight().toDouble());
    curve->setWeight(weight);
    ui->weightSlider->setValue(static_cast<int>(std::floor(weight * 100.0 + 0.5)));

    ui->basicCurveWidget->update();
    ui->weightSlider->blockSignals(false);
}

void TransitionCurveWidget::onWeightSliderChanged()
{
    if (model)
        model->setTransitionCurveWeight(QString::number(ui->weightSlider->value() / 100.0, 'g', 6));
}

void TransitionCurveWidget::onTypeCheckboxChanged()
{
    if (model)
        model->setTransitionCurveType(ui->typeCheckBox->isChecked() ? TransitionType::PIECEWISE
                                                                    : TransitionType::SMOOTH);
}
