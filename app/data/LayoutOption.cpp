#include "LayoutOption.h"

#include <QObject>

// Built at library load, before any translator is installed, so the texts keep their source wording.
const LayoutOption LayoutOption::CROP(0, QStringLiteral("CROP"), QObject::tr("Crop"));
const LayoutOption LayoutOption::FIT(1, QStringLiteral("FIT"), QObject::tr("Fit"));
