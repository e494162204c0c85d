#pragma once

#include "ImageProvider.h"

// Bar pictures whose bars move right from one picture to the next.
class AlignmentImageProvider : public ImageProvider
{
public:
    AlignmentImageProvider(uint16_t count, uint32_t width, uint32_t height);

    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t index) const override;

private:
    uint16_t m_count;
    uint32_t m_width;
    uint32_t m_height;
};
