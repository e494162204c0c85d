#pragma once

#include "Enum.h"

class ImageRenderingType : public Enum<ImageRenderingType>
{
public:
    static const ImageRenderingType SINGLE_IMAGE;
    static const ImageRenderingType COLOR_ANAGLYPH;
    static const ImageRenderingType GRAYSCALE_ANAGLYPH;

    using Enum<ImageRenderingType>::Enum;
};
