#pragma once

#include "Version.h"

#include <QString>

// The process-wide configuration: the program's version, the per-user home directory and the
// settings file inside it. The paths are set once at start-up, before any worker thread exists.
class Config
{
public:
    static Config& instance();

    static Version getVersion();
    static QString getHomeDirectory();
    static void setHomeDirectory(const QString& path);
    static QString getSettingsFile();
    static void setSettingsFile(const QString& path);

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

private:
    Config();

    Version m_version;
    QString m_homeDirectory;
    QString m_settingsFile;
};
