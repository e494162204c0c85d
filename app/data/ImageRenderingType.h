#pragma once

#include "Enum.h"

class ImageRenderingType : public Enum<ImageRenderingType>
{
public:
    static const ImageRenderingType SINGLE_IMAGE;
    static const ImageRenderingType COLOR_ANAGLYPH;
    static const ImageRenderingType GRAYSCALE_ANAGLYPH;

private:
    // Only the constants above are built; the inherited constructor keeps the base class's protected access.
    using Enum<ImageRenderingType>::Enum;
};
