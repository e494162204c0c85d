#include "OndrixMain.h"

#include "Config.h"
#include "OndrixInit.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVariant>

#include <utility>

int OndrixMain::execute(int argc, char** argv)
{
    OndrixInit::initialize();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Corvanta");
    QApplication::setApplicationName("Ondrix");
    QApplication::setApplicationVersion("2.0.4");

    if (!homeDirSetup())
        return 1;
    defaultPropertiesSetup();
    return 0;
}

bool OndrixMain::homeDirSetup()
{
    // The location depends on the organisation and application names set on the application object.
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = QDir(location).absolutePath();
    if (location.isEmpty() || (!QDir(path).exists() && !QDir().mkpath(path))) {
        QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::translate("OndrixMain", "Critical Error"),
                              QCoreApplication::translate("OndrixMain", "Cannot create application user directory!"),
                              QMessageBox::Ok);
        return false;
    }
    Config::setHomeDirectory(path);
    Config::setSettingsFile(path + "/settings.ini");
    return true;
}

bool OndrixMain::defaultPropertiesSetup()
{
    SessionSettings settings(Config::getSettingsFile());
    const std::pair<const char*, QVariant> defaults[] = {
        {SettingsKeys::ONLINE_SAMPLES, 40},
        {SettingsKeys::OFFLINE_SAMPLES, 20},
        {SettingsKeys::DEPTH_TOOL_MAX_PARALLAX, 5},
        {SettingsKeys::THEME, QStringLiteral("Light")},
        {SettingsKeys::INTERLACER_TO_KEEP_HEIGHT, false},
        {SettingsKeys::DENOISER_ENABLED, true},
        {SettingsKeys::AUTO_LOAD_INTERLACED_IMAGE, true},
        {SettingsKeys::FRAMES_PER_DEGREE, 2},
    };
    for (const auto& [key, value] : defaults) {
        if (settings.value(key).isNull())
            settings.setValue(key, value);
    }
    return true;
}
