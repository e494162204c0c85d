#pragma once

#include "RenderScene.h"

#include <QRgb>

#include <glm/vec3.hpp>

// Traces one camera ray through the scene: the lenticule under the ray is found from x and met analytically as a
// cylinder; there the ray splits into the Fresnel reflection (which sees the background) and the refraction down
// to the print on the back plane.
class PathTracer
{
public:
    explicit PathTracer(const RenderScene& scene);

    // Colour in 0..1 seen along the ray; direction need not be normalised.
    glm::vec3 trace(const glm::dvec3& origin, const glm::dvec3& direction) const;

private:
    glm::vec3 printColor(double x, double y) const;

    const RenderScene& m_scene;
    double m_top;
    double m_valley;
    double m_pitch;
    double m_radius;
    double m_centreZ;
    double m_n;
    double m_halfWidth;
    double m_halfHeight;
    double m_border;
    const uchar* m_pixels = nullptr;
    qsizetype m_stride = 0;
    int m_columns = 0;
    int m_rows = 0;
};
