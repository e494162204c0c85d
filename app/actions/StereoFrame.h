#pragma once

#include "data/ImageRenderingType.h"

#include <QImage>
#include <QString>

#include <functional>

class CyclesRenderer;
class ImageDenoiser;
class JobStep;
struct QMetaObject;

// The pictures of the screenshot and video jobs: one rendering, or the anaglyph of a left and a right one. The
// texts are translated in the context of the job that shows them (its class's meta-object).
class StereoFrame
{
public:
    StereoFrame() = delete;

    // Balanced red-cyan for COLOR_ANAGLYPH, grey for any other type. Two pictures of different sizes make no
    // stereo pair: a null image, and error says why.
    static QImage join(QImage const& left, QImage const& right, ImageRenderingType const& type,
                       QMetaObject const& texts, QString* error);

    // Whether the "denoiserEnabled" setting asks for the pictures to be denoised; read for each picture.
    static bool denoiserEnabled();

    // Renders one picture (progress 0-50) and denoises it when asked (50-100), unless usable() has turned false.
    static QImage renderSingle(JobStep& step, CyclesRenderer& renderer, ImageDenoiser const& denoiser,
                               unsigned short width, unsigned short height, bool denoise,
                               std::function<bool()> const& usable, QMetaObject const& texts);

    // Renders the left and then the right picture at their camera rotations (progress 0-25 and 25-50), denoises
    // both when asked (50-75, 75-100) and joins them. A null image as soon as usable() turns false: a cancel, or a
    // failure the step keeps.
    static QImage render(JobStep& step, CyclesRenderer& renderer, ImageDenoiser const& denoiser, unsigned short width,
                         unsigned short height, double leftRotation, double rightRotation, bool denoise,
                         std::function<bool()> const& usable, ImageRenderingType const& type, QMetaObject const& texts,
                         QString* error);
};
