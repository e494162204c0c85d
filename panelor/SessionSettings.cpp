#include "SessionSettings.h"

SessionSettings::SessionSettings(const QString& fileName, QObject* parent)
    : QSettings(fileName, QSettings::IniFormat, parent)
{
}
