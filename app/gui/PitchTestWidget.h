#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class PitchTestData;

namespace Ui {
class PitchTestWidget;
}

// Content of the "Pitch Test" dialog: edits the project's pitch-test record and accepts
// the dialog on Generate once the record is valid.
class PitchTestWidget : public QWidget, public Observer<PitchTestData>
{
    Q_OBJECT

public:
    explicit PitchTestWidget(QWidget* parent = nullptr);
    ~PitchTestWidget() override;

    void setModel(std::shared_ptr<PitchTestData> const& record) override;
    void updateView();
    // Shows every message of the record's check in one box; true when there was none.
    bool validate();

private:
    void generate();
    void selectType();
    void typeSelected(int index);

    void showStartPitch();
    void showEndPitch();
    void showHorizontalResolution();
    void showVerticalResolution();
    void showWidth();
    void showHeight();

    std::unique_ptr<Ui::PitchTestWidget> ui;
    std::shared_ptr<PitchTestData> record;
};
