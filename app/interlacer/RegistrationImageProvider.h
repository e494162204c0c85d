#pragma once

#include "ImageProvider.h"
#include "RegistrationImage.h"

#include <cstdint>
#include <vector>

// The views of the registration row; the bars are built once from the print's width, resolution,
// optical pitch and margin width.
class RegistrationImageProvider : public ImageProvider
{
public:
    RegistrationImageProvider(uint16_t count, uint32_t width, uint32_t height, double horizontalResolution,
                              double verticalResolution, double opticalPitch, double marginWidth);

    uint16_t getNumberOfImages() const override { return m_count; }
    std::unique_ptr<Image> getImage(uint16_t index) const override;

    const std::vector<RegistrationBar>& getBars() const { return m_bars; }
    uint32_t getLensCount() const { return m_lensCount; }
    double getShiftUnit() const { return m_shiftUnit; }

private:
    uint16_t m_count;
    uint32_t m_width;
    uint32_t m_height;
    double m_horizontalResolution;
    double m_verticalResolution;
    double m_opticalPitch;
    double m_marginWidth;
    std::vector<RegistrationBar> m_bars;
    double m_widthInches;
    double m_pixelWidth;
    double m_shiftUnit;
    // 32 bits: a wide print at a fine pitch has more than 65535 lenses.
    uint32_t m_lensCount;
};
