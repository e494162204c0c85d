#pragma once

#include "StatusController.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WaitingWidget;
}

// Progress bar and Cancel button of a job with one status controller.
class WaitingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingWidget(QWidget* parent = nullptr);
    ~WaitingWidget() override;

    // Reports of the new controller move the bar; a previous controller stays connected.
    void setStatusController(const std::shared_ptr<StatusController>& controller);
    std::shared_ptr<StatusController> getStatusController() const;

public slots:
    // What the Cancel button does; also for whoever cancels the job in the user's name.
    void onCancelButtonPressed();

private:
    std::unique_ptr<Ui::WaitingWidget> ui;
    std::shared_ptr<StatusController> statusController;
};
