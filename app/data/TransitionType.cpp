#include "TransitionType.h"

#include <QObject>

// Built at library load, before any translator is installed, so the texts keep their source wording.
const TransitionType TransitionType::SMOOTH(0, QStringLiteral("SMOOTH"), QObject::tr("Smooth"));
const TransitionType TransitionType::PIECEWISE(1, QStringLiteral("PIECEWISE"), QObject::tr("Piecewise"));
