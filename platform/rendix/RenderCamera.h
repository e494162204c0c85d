#pragma once

#include "Position.h"
#include "RenderScene.h"

#include <glm/vec3.hpp>

// The camera of the scene: a pinhole at position (x, y, z) in the print's frame, looking along -z, then turned
// with its position about the print's vertical axis (y through the sheet's centre). A positive rotation moves
// the camera towards the print's right (+x). Zoom narrows the field of view; zoom 1 frames the sheet and its frame.
struct CameraState
{
    double rotation = 0.0;
    Position position;
    double zoom = 1.0;
};

class RenderCamera
{
public:
    static constexpr double MIN_ZOOM = 0.5;
    static constexpr double MAX_ZOOM = 10.0;

    // The zoom kept for a requested one: clamped into the bounds; a value that is no number keeps the previous.
    static double acceptedZoom(double requested, double previous);

    // Primary ray of image point (u, v) in pixels from the top-left corner: eye + t * (corner + u du + v dv).
    struct Frame
    {
        bool valid = false;
        glm::dvec3 eye{0.0};
        glm::dvec3 corner{0.0};
        glm::dvec3 du{0.0};
        glm::dvec3 dv{0.0};
    };

    // Invalid for an empty image, non-finite camera values or a camera on or behind the sheet.
    static Frame frame(const CameraState& camera, const RenderScene& scene, int width, int height);
};
