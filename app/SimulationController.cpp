/*
 * Constructs the signal hub; a parent, if given, deletes it.
 */
#include "SimulationController.h"

SimulationController::SimulationController(QObject* parent) : QObject(parent) {}
