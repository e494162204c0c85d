/*
 * Defines the five frame sizes for video, from largest to smallest, all in the ratio 16:9: 3840 /
 * 2160 and 640 / 360 both give about 1.78.
 */
#include "VideoResolution.h"

VideoResolution::VideoResolution(int value, QString const& name, QString const& text, unsigned short width,
                                 unsigned short height)
    : Enum<VideoResolution>(value, name, text), m_width(width), m_height(height)
{
}

// The resolution names are shown as they stand, untranslated. There is no value 4.
const VideoResolution VideoResolution::RES_2160P(0, QStringLiteral("2160p"), QStringLiteral("3840 x 2160 - 4K UHD"),
                                                 3840, 2160);
// The shown text repeats the width and height, so a change to the numbers must be made in both
// places.
const VideoResolution VideoResolution::RES_1440P(1, QStringLiteral("1440p"), QStringLiteral("2560 x 1440 - WQHD"), 2560,
                                                 1440);
const VideoResolution VideoResolution::RES_1080P(2, QStringLiteral("1080p"), QStringLiteral("1920 x 1080 - FHD"), 1920,
                                                 1080);
// A new SimulationVideoData starts with this size.
const VideoResolution VideoResolution::RES_720P(3, QStringLiteral("720p"), QStringLiteral("1280 x 720 - HD"), 1280,
                                                720);
const VideoResolution VideoResolution::RES_360P(5, QStringLiteral("360p"), QStringLiteral("640 x 360 - nHD"), 640, 360);
