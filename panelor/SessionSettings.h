#pragma once

#include <QSettings>

// The settings file: always INI, always opened fresh for one operation and let go,
// so a change made elsewhere is seen at the next read.
class SessionSettings : public QSettings
{
public:
    explicit SessionSettings(const QString& fileName, QObject* parent = nullptr);
};
