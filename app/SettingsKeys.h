#pragma once

#include <QSettings>
#include <QVariant>

#include <algorithm>

// Keys of the settings file, shared by everyone who opens a SessionSettings on Config::getSettingsFile().
namespace SettingsKeys {
inline constexpr char RECENT_FILES[] = "recentFiles";
inline constexpr char LAST_OPEN_DIR[] = "lastOpenDir";
inline constexpr char SYSTEM_TMP_DIR[] = "systemTmpDir";
inline constexpr char DELETE_DIR[] = "deleteDir";
inline constexpr char ONLINE_SAMPLES[] = "onlineSamples";
inline constexpr char OFFLINE_SAMPLES[] = "offlineSamples";
inline constexpr char DEPTH_TOOL_MAX_PARALLAX[] = "depthToolMaxParallax";
inline constexpr char THEME[] = "theme";
inline constexpr char INTERLACER_TO_KEEP_HEIGHT[] = "interlacerToKeepHeight";
inline constexpr char DENOISER_ENABLED[] = "denoiserEnabled";
inline constexpr char AUTO_LOAD_INTERLACED_IMAGE[] = "autoLoadInterlacedImage";
inline constexpr char FRAMES_PER_DEGREE[] = "framesPerDegree";
// Seconds between two writes of the crash-recovery copy of an unsaved project; 0 writes none.
inline constexpr char AUTOSAVE_INTERVAL[] = "autosaveInterval";

// The integer settings, with the range the Options form offers and the value written at first start.
struct IntSetting
{
    const char* key;
    int minimum;
    int maximum;
    int fallback;
};
inline constexpr IntSetting ONLINE_SAMPLES_SETTING{ONLINE_SAMPLES, 5, 100, 40};
inline constexpr IntSetting OFFLINE_SAMPLES_SETTING{OFFLINE_SAMPLES, 5, 100, 20};
inline constexpr IntSetting DEPTH_TOOL_MAX_PARALLAX_SETTING{DEPTH_TOOL_MAX_PARALLAX, 5, 20, 5};
inline constexpr IntSetting FRAMES_PER_DEGREE_SETTING{FRAMES_PER_DEGREE, 1, 4, 2};
inline constexpr IntSetting AUTOSAVE_INTERVAL_SETTING{AUTOSAVE_INTERVAL, 0, 24 * 60 * 60, 120};

// What every reader of an integer setting uses: a stored value outside the range is clamped (never
// truncated to a narrower type), one that is missing or not a whole number gives the first-start value.
inline int boundedValue(const QVariant& stored, const IntSetting& setting)
{
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    if (!ok)
        return setting.fallback;
    return static_cast<int>(std::clamp<qlonglong>(value, setting.minimum, setting.maximum));
}
// The same, read from the settings under the setting's own key.
inline int boundedValue(const QSettings& settings, const IntSetting& setting)
{
    return boundedValue(settings.value(setting.key), setting);
}
} // namespace SettingsKeys
