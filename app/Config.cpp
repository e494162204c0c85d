/*
 * Keeps one process-wide object, built on the first call, that the static getters and setters
 * share. Both paths are empty until set, and nothing here locks them.
 */
#include "Config.h"

Config::Config() : m_version(QStringLiteral("2.0.4")) {}

Config& Config::instance()
{
    static Config config;
    return config;
}

Version Config::getVersion()
{
    return instance().m_version;
}

QString Config::getHomeDirectory()
{
    return instance().m_homeDirectory;
}

void Config::setHomeDirectory(const QString& path)
{
    instance().m_homeDirectory = path;
}

QString Config::getSettingsFile()
{
    return instance().m_settingsFile;
}

void Config::setSettingsFile(const QString& path)
{
    instance().m_settingsFile = path;
}
