#pragma once

#include "Enum.h"

// Output of the video export, with the extension (leading point included) of what it writes.
class VideoFormat : public Enum<VideoFormat>
{
public:
    static const VideoFormat JPEG_SEQUENCE;
    static const VideoFormat PNG_SEQUENCE;
    static const VideoFormat TIFF_SEQUENCE;
    static const VideoFormat WEBM;

    QString const& fileExtension() const { return m_fileExtension; }

private:
    VideoFormat(int value, QString const& name, QString const& text, QString const& fileExtension);

    QString m_fileExtension;
};
