#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class SimulationVideoViewModel;

namespace Ui {
class SimulationVideoWidget;
}

// Content of the "Simulation Video" dialog: format, resolution, frames (automatic or typed), back and forth,
// no flipping and rendering type, each written into the view model as it is edited. Generate accepts the dialog
// once the view model's check passes.
class SimulationVideoWidget : public QWidget, public Observer<SimulationVideoViewModel>
{
    Q_OBJECT

public:
    explicit SimulationVideoWidget(QWidget* parent = nullptr);
    ~SimulationVideoWidget() override;

    void setModel(std::shared_ptr<SimulationVideoViewModel> const& model) override;
    void updateView();
    bool validate();
    void updateAutoFramesPanel();
    void updateBackAndForthCheckboxAndLabel();

private:
    void generate();
    void showFormat();
    void showResolution();
    void showRenderingType();

    std::unique_ptr<Ui::SimulationVideoWidget> ui;
    std::shared_ptr<SimulationVideoViewModel> model;
};
