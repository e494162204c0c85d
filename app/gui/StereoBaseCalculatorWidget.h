#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class StereoBaseData;

namespace Ui {
class StereoBaseCalculatorWidget;
}

// Content of the "Stereo Base" dialog: the camera's angle of view and the target distance live in
// the project's record; the stereo base is shown, never stored.
class StereoBaseCalculatorWidget : public QWidget, public Observer<StereoBaseData>
{
    Q_OBJECT

public:
    explicit StereoBaseCalculatorWidget(QWidget* parent = nullptr);
    ~StereoBaseCalculatorWidget() override;

    void setModel(std::shared_ptr<StereoBaseData> const& record) override;
    void updateView();
    void updateResult();

private:
    void showAngleOfView();
    void showTargetDistance();

    std::unique_ptr<Ui::StereoBaseCalculatorWidget> ui;
    std::shared_ptr<StereoBaseData> record;
};
