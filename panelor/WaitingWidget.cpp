/*
 * Shows a job's reports on a progress bar and hands a cancel to the job's controller. The
 * constructor makes a controller so that the pointer isn't null, but only setStatusController()
 * connects one to the bar.
 */
#include "WaitingWidget.h"

#include "ui_WaitingWidget.h"

WaitingWidget::WaitingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::WaitingWidget>()), statusController(std::make_shared<StatusController>())
{
    ui->setupUi(this);
    ui->pushButton->setText(tr("Cancel"));
    connect(ui->pushButton, &QPushButton::clicked, this, &WaitingWidget::onCancelButtonPressed);
}

WaitingWidget::~WaitingWidget() = default;

void WaitingWidget::setStatusController(const std::shared_ptr<StatusController>& controller)
{
    statusController = controller;
    QProgressBar* bar = ui->progressBar;
    // The widget is the context: reports from worker threads are queued to the GUI thread.
    connect(controller.get(), &StatusController::status, this, [bar](Status status) {
        // The range comes first because QProgressBar ignores a value outside it.
        bar->setRange(0, 100);
        bar->setFormat(status.getMessage());
        bar->setValue(status.getValue());
    });
}

std::shared_ptr<StatusController> WaitingWidget::getStatusController() const
{
    return statusController;
}

void WaitingWidget::onCancelButtonPressed()
{
    // Nothing in this class enables the button again, so the user can press it once.
    ui->pushButton->setEnabled(false);
    statusController->interrupt();
}
