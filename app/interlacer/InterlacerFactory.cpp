/*
 * Builds an interlacer for a list of picture files by pairing a spherical light field with a
 * camera array that share one viewing distance and lens angle. The subdivision matrix and
 * transition curve are added afterwards through setters, so the caller receives it ready for
 * interlace().
 */
#include "InterlacerFactory.h"

#include "FileImageProvider.h"
#include "LensAngle.h"
#include "SphericalLightField.h"

#include <cmath>

std::unique_ptr<Interlacer>
InterlacerFactory::createDefaultInterlacer(Canvas& canvas, const Window<unsigned int>& window,
                                           const QVector<QString>& files, double opticalPitch, double weight,
                                           TransitionCurve::Type type, uint16_t side, uint8_t subdivisions)
{
    const uint32_t width = canvas.getWidth();
    const double hres = canvas.getHorizontalResolution();
    // Snaps the canvas width to a multiple of 1/hres: width 1001 at 720.5 gives 721221 / 720.5,
    // about 1001.0007.
    const double distance = std::round(width * hres) / hres;
    auto interlacer = std::make_unique<Interlacer>(
        canvas, window, std::make_unique<ImageWeightMatrix>(width), std::make_unique<FileImageProvider>(files),
        std::make_unique<SphericalLightField>(opticalPitch, kLensAngle, distance),
        std::make_unique<CamerasArray>(static_cast<uint16_t>(files.size()), kLensAngle, distance, side));
    interlacer->setPixelSubdivisionMatrix(std::make_unique<PixelSubdivisionMatrix>(1, subdivisions));
    interlacer->setTransitionCurve(std::make_unique<TransitionCurve>(type, weight));
    return interlacer;
}
