#pragma once

#include <QtGlobal>

// Which pair of strip and preview is in front.
enum class PreviewMode : qint32
{
    NONE = 0,
    SINGLE_IMAGE = 1,
    ANAGLYPH = 2,
};
