#pragma once

#include "data/ImageRenderingType.h"

#include <QImage>
#include <QString>

// The anaglyph of the screenshot and video jobs, from the left and the right rendering.
class StereoFrame
{
public:
    StereoFrame() = delete;

    // Balanced red-cyan for COLOR_ANAGLYPH, grey for any other type. Two pictures of different sizes make no
    // stereo pair: a null image, and error says why.
    static QImage join(QImage const& left, QImage const& right, ImageRenderingType const& type, QString* error);
};
