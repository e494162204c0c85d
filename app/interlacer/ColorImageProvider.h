/*
 * Hands out pictures by index, each built on request and owned by the caller.
 */
#pragma once

#include "ImageProvider.h"

// Uniform pictures whose colours run once through a colour cycle.
class ColorImageProvider : public ImageProvider
{
public:
    enum Type : int32_t
    {
        COLOR = 0,
        // Black to white and back; a type other than COLOR takes this gradient.
        BLACK_AND_WHITE = 1,
    };

    ColorImageProvider(uint16_t count, uint32_t width, uint32_t height, Type type);

    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t index) const override;

private:
    uint16_t m_count;
    uint32_t m_width;
    uint32_t m_height;
    Type m_type;
};
