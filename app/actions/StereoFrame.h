#pragma once

#include "data/ImageRenderingType.h"

#include <QImage>
#include <QString>

#include <functional>

class CyclesRenderer;
class ImageDenoiser;
class JobStep;

// The anaglyph of the screenshot and video jobs, from the left and the right rendering.
class StereoFrame
{
public:
    StereoFrame() = delete;

    // Balanced red-cyan for COLOR_ANAGLYPH, grey for any other type. Two pictures of different sizes make no
    // stereo pair: a null image, and error says why.
    static QImage join(QImage const& left, QImage const& right, ImageRenderingType const& type, QString* error);

    // Renders the left and then the right picture at their camera rotations (progress 0-25 and 25-50), denoises
    // both when asked (50-75, 75-100) and joins them. A null image as soon as usable() turns false: a cancel, or a
    // failure the step keeps.
    static QImage render(JobStep& step, CyclesRenderer& renderer, ImageDenoiser const& denoiser, unsigned short width,
                         unsigned short height, double leftRotation, double rightRotation, bool denoise,
                         std::function<bool()> const& usable, ImageRenderingType const& type, QString* error);
};
