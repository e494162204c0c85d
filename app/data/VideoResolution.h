/*
 * Describes a closed set of frame sizes: the constructor is private, so other code can only pick
 * or copy one of the constants.
 */
#pragma once

#include "Enum.h"

// Frame size of the video export in pixels.
class VideoResolution : public Enum<VideoResolution>
{
public:
    static const VideoResolution RES_2160P;
    static const VideoResolution RES_1440P;
    static const VideoResolution RES_1080P;
    static const VideoResolution RES_720P;
    static const VideoResolution RES_360P;

    unsigned short getWidth() const { return m_width; }
    unsigned short getHeight() const { return m_height; }

private:
    VideoResolution(int value, QString const& name, QString const& text, unsigned short width, unsigned short height);

    // Not const, since const fields would take away assignment from settings that hold a
    // resolution by value.
    unsigned short m_width;
    unsigned short m_height;
};
