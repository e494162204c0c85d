/*
 * Defines the four output formats of the video export; each adds a file extension to the value,
 * name and text passed on to Enum.
 */
#include "VideoFormat.h"

#include <QObject>

// Private, so other code cannot build further formats; the static members below may call it
// because their initialisers count as class scope.
VideoFormat::VideoFormat(int value, QString const& name, QString const& text, QString const& fileExtension)
    : Enum<VideoFormat>(value, name, text), m_fileExtension(fileExtension)
{
}

// Built at library load, before any translator is installed, so the texts keep their source wording.
const VideoFormat VideoFormat::JPEG_SEQUENCE(0, QStringLiteral("JPEG"), QObject::tr("JPEG Sequence"),
                                             QStringLiteral(".jpg"));
const VideoFormat VideoFormat::PNG_SEQUENCE(1, QStringLiteral("PNG"), QObject::tr("PNG Sequence"),
                                            QStringLiteral(".png"));
const VideoFormat VideoFormat::TIFF_SEQUENCE(2, QStringLiteral("TIFF"), QObject::tr("TIFF Sequence"),
                                             QStringLiteral(".tif"));
// Constant and name differ here: WEBM carries the name WEBM_VP8.
const VideoFormat VideoFormat::WEBM(3, QStringLiteral("WEBM_VP8"), QObject::tr("WebM + VP8"), QStringLiteral(".webm"));
