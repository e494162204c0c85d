#include "MarginsPosition.h"

#include <QObject>

// Built at library load, before any translator is installed, so the texts keep their source wording.
const MarginsPosition MarginsPosition::INSIDE(0, QStringLiteral("INSIDE"), QObject::tr("Inside"));
const MarginsPosition MarginsPosition::OUTSIDE(1, QStringLiteral("OUTSIDE"), QObject::tr("Outside"));
