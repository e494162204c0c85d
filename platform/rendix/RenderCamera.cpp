/*
 * Turns camera values into the vectors from which a caller builds one ray per image point. frame
 * returns early with valid still false when the input cannot give a view, so callers must test
 * that flag first.
 */
#include "RenderCamera.h"

#include <algorithm>
#include <cmath>

double RenderCamera::acceptedZoom(double requested, double previous)
{
    if (!std::isfinite(requested))
        return previous;
    return std::clamp(requested, MIN_ZOOM, MAX_ZOOM);
}

RenderCamera::Frame RenderCamera::frame(const CameraState& camera, const RenderScene& scene, int width, int height)
{
    Frame frame;
    const Position& p = camera.position;
    if (width <= 0 || height <= 0 || !std::isfinite(camera.rotation) || !std::isfinite(camera.zoom) ||
        !std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z()))
        return frame;
    if (p.z() <= scene.lens.getThickness() + 1e-9)
        return frame;

    const double zoom = std::clamp(camera.zoom, MIN_ZOOM, MAX_ZOOM);
    const double aspect = double(width) / double(height);
    double extentWidth = 1.0;
    double extentHeight = 1.0;
    if (scene.sheetWidth > 0.0 && scene.sheetHeight > 0.0) {
        extentWidth = scene.sheetWidth + 2.0 * scene.borderSize;
        extentHeight = scene.sheetHeight + 2.0 * scene.borderSize;
    }
    // A little air around the frame at zoom 1.
    const double halfHeight = 0.55 * std::max(extentHeight, extentWidth / aspect);
    // An extent of 10 by 8 at aspect 1.25 gives a half height of 0.55 * 8 = 4.4; from z = 20 at
    // zoom 2 this is 0.11.
    const double tanHalf = halfHeight / p.z() / zoom;

    const double c = std::cos(camera.rotation);
    const double s = std::sin(camera.rotation);
    const glm::dvec3 forward(-s, 0.0, -c);
    const glm::dvec3 right(c, 0.0, -s);
    const glm::dvec3 up(0.0, 1.0, 0.0);

    // Position and axes turn by the same angle: a quarter turn takes (0, 0, 20) to (20, 0, 0),
    // looking along -x.
    frame.eye = glm::dvec3(p.x() * c + p.z() * s, p.y(), p.z() * c - p.x() * s);
    frame.corner = forward - right * (tanHalf * aspect) + up * tanHalf;
    frame.du = right * (2.0 * tanHalf * aspect / width);
    frame.dv = -up * (2.0 * tanHalf / height);
    frame.valid = true;
    return frame;
}
