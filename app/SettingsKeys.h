#pragma once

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
} // namespace SettingsKeys
