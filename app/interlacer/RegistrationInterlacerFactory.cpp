/*
 * Builds the parts of an interlacer that covers the whole canvas and moves them into it, so it
 * owns them while the canvas is only referred to. The lens field and the cameras receive the same
 * angle and distance; change these together, or the two would describe different viewing
 * geometries.
 */
#include "RegistrationInterlacerFactory.h"

#include "CamerasArray.h"
#include "ImageWeightMatrix.h"
#include "LensAngle.h"
#include "RegistrationImageProvider.h"
#include "SphericalLightField.h"

#include <cmath>

std::unique_ptr<Interlacer> RegistrationInterlacerFactory::createRegistrationInterlacer(Canvas& canvas, uint16_t count,
                                                                                        double opticalPitch,
                                                                                        double marginWidth) const
{
    const uint32_t width = canvas.getWidth();
    const uint32_t height = canvas.getHeight();
    const double hres = canvas.getHorizontalResolution();
    const double vres = canvas.getVerticalResolution();
    // Numerically this is the width itself, to within half a step of 1/hres: 6000 at 600 gives
    // 6000. So large a distance makes the lens pitch almost equal to the optical pitch.
    const double distance = std::round(width * hres) / hres;

    auto weights = std::make_unique<ImageWeightMatrix>(width);
    auto pictures =
        std::make_unique<RegistrationImageProvider>(count, width, height, hres, vres, opticalPitch, marginWidth);
    auto lightField = std::make_unique<SphericalLightField>(opticalPitch, kLensAngle, distance);
    auto cameras = std::make_unique<CamerasArray>(count, kLensAngle, distance, 0);
    const Window<unsigned int> window(0, 0, width, height);
    return std::make_unique<Interlacer>(canvas, window, std::move(weights), std::move(pictures), std::move(lightField),
                                        std::move(cameras));
}
