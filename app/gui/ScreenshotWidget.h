#pragma once

#include "data/Observer.h"

#include <QWidget>

#include <memory>

class ScreenshotData;

namespace Ui {
class ScreenshotWidget;
}

// Content of the "Simulation Screenshot" dialog: the picture's size in pixels and its rendering type, written
// into the project's screenshot record as they are edited; Generate accepts the dialog once the record is valid.
class ScreenshotWidget : public QWidget, public Observer<ScreenshotData>
{
    Q_OBJECT

public:
    explicit ScreenshotWidget(QWidget* parent = nullptr);
    ~ScreenshotWidget() override;

    void setModel(std::shared_ptr<ScreenshotData> const& record) override;
    void updateView();
    // Shows every message of the record's check in one box; true when there was none.
    bool validate();

private:
    void generate();
    void widthEdited();
    void heightEdited();
    void typeSelected(int index);
    void showSize();
    void selectType();

    std::unique_ptr<Ui::ScreenshotWidget> ui;
    std::shared_ptr<ScreenshotData> record;
};
