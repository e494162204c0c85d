#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class DepthOfFieldData;

namespace Ui {
class DepthOfFieldCalculatorWidget;
}

// Content of the "Lenticular Depth of Field" dialog: pitch, printer resolution and the lenses'
// angle of view live in the project's record; the depth of field is shown, never stored.
class DepthOfFieldCalculatorWidget : public QWidget, public Observer<DepthOfFieldData>
{
    Q_OBJECT

public:
    explicit DepthOfFieldCalculatorWidget(QWidget* parent = nullptr);
    ~DepthOfFieldCalculatorWidget() override;

    void setModel(std::shared_ptr<DepthOfFieldData> const& record) override;
    void updateView();
    void updateResult();

private:
    void showOpticalPitch();
    void showHorizontalResolution();
    void showAngleOfView();

    std::unique_ptr<Ui::DepthOfFieldCalculatorWidget> ui;
    std::shared_ptr<DepthOfFieldData> record;
};
