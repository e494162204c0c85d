/*
 * Shows the reports of two StatusControllers on two progress bars and sends a click on Cancel back
 * to both as an interrupt. A bar moves only after its controller has been handed over through a
 * setter, which stores it and connects it. The controllers made in the constructor are not
 * connected to a bar; they keep the pointers valid, so Cancel works before a setter is called.
 */
#include "AdvancedWaitingWidget.h"

#include "ui_AdvancedWaitingWidget.h"

AdvancedWaitingWidget::AdvancedWaitingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdvancedWaitingWidget>()),
      primaryStatusController(std::make_shared<StatusController>()),
      secondaryStatusController(std::make_shared<StatusController>())
{
    ui->setupUi(this);
    ui->pushButton->setText(tr("Cancel"));
    connect(ui->pushButton, &QPushButton::clicked, this, &AdvancedWaitingWidget::onCancelButtonPressed);
}

AdvancedWaitingWidget::~AdvancedWaitingWidget() = default;

void AdvancedWaitingWidget::bind(StatusController* controller, QProgressBar* bar)
{
    // The widget is the context: reports from worker threads are queued to the GUI thread.
    connect(controller, &StatusController::status, this, [bar](Status status) {
        // The range goes first, since QProgressBar ignores a value outside it.
        bar->setRange(0, 100);
        bar->setFormat(status.getMessage());
        bar->setValue(status.getValue());
    });
}

void AdvancedWaitingWidget::setPrimaryStatusController(const std::shared_ptr<StatusController>& controller)
{
    primaryStatusController = controller;
    bind(controller.get(), ui->primaryProgressBar);
}

std::shared_ptr<StatusController> AdvancedWaitingWidget::getPrimaryStatusController() const
{
    return primaryStatusController;
}

void AdvancedWaitingWidget::setSecondaryStatusController(const std::shared_ptr<StatusController>& controller)
{
    secondaryStatusController = controller;
    bind(controller.get(), ui->secondaryProgressBar);
}

std::shared_ptr<StatusController> AdvancedWaitingWidget::getSecondaryStatusController() const
{
    return secondaryStatusController;
}

void AdvancedWaitingWidget::onCancelButtonPressed()
{
    // Nothing in this class enables the button again, so one widget takes one click on Cancel.
    ui->pushButton->setEnabled(false);
    primaryStatusController->interrupt();
    secondaryStatusController->interrupt();
}
