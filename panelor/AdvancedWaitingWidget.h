#pragma once

#include "StatusController.h"

#include <QWidget>

#include <memory>

class QProgressBar;

namespace Ui {
class AdvancedWaitingWidget;
}

// Two progress bars and one Cancel button for a job that reports on two levels.
class AdvancedWaitingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedWaitingWidget(QWidget* parent = nullptr);
    ~AdvancedWaitingWidget() override;

    // The upper bar.
    void setPrimaryStatusController(const std::shared_ptr<StatusController>& controller);
    std::shared_ptr<StatusController> getPrimaryStatusController() const;
    // The lower bar.
    void setSecondaryStatusController(const std::shared_ptr<StatusController>& controller);
    std::shared_ptr<StatusController> getSecondaryStatusController() const;

public slots:
    // What the Cancel button does; also for whoever cancels the job in the user's name.
    void onCancelButtonPressed();

private:
    void bind(StatusController* controller, QProgressBar* bar);

    std::unique_ptr<Ui::AdvancedWaitingWidget> ui;
    std::shared_ptr<StatusController> primaryStatusController;
    std::shared_ptr<StatusController> secondaryStatusController;
};
