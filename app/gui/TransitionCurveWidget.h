#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class ImageData;

namespace Ui {
class TransitionCurveWidget;
}

// Editor of a picture sequence's transition curve: a plot, the type ("Sharp" when checked) and the
// weight slider, all bound to the record's two fields.
class TransitionCurveWidget : public QWidget, public Observer<ImageData>
{
    Q_OBJECT

public:
    explicit TransitionCurveWidget(QWidget* parent = nullptr);
    ~TransitionCurveWidget() override;

    void setModel(std::shared_ptr<ImageData> const& model) override;
    void updateView();

private slots:
    void onWeightSliderChanged();
    void onTypeCheckboxChanged();

private:
    std::unique_ptr<Ui::TransitionCurveWidget> ui;
    std::shared_ptr<ImageData> model;
};
