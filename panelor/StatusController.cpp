/*
 * Sends reports on as signals and sets the cancel flag before announcing it.
 */
#include "StatusController.h"

void StatusController::setStatus(Status status)
{
    emit this->status(status);
}

void StatusController::interrupt()
{
    m_interrupted.exchange(true);
    emit interrupted();
}
