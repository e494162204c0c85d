#pragma once

#include "Image.h"

#include <cstdint>
#include <memory>

// Hands the interlacer its pictures; each call makes a new picture for the caller. The interlacer
// asks for a few pictures at once from several threads.
class ImageProvider
{
public:
    virtual ~ImageProvider() = default;
    virtual uint16_t getNumberOfImages() const = 0;
    virtual std::unique_ptr<Image> getImage(uint16_t index) const = 0;
};
