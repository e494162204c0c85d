#pragma once

#include "Ray.h"

#include <cstdint>

// Evenly spaced cameras on a line in the viewer's plane; a picture's weight for a ray is a tent of
// the distance between the ray's crossing of that line and the picture's camera, repeated periodically.
class CamerasArray
{
public:
    // angle in radians. A side count that would leave no picture with a weight is lowered to
    // (count - 1) / 2, so that one picture at least keeps its share.
    CamerasArray(uint16_t count, double angle, double distance, uint16_t side);

    // Weight in [0, 1] of picture i for the ray. At every point of the line the weights of all
    // pictures sum to 1.
    double imageWeight(uint16_t i, const Ray& ray) const;

    void setScale(double scale);

    uint16_t getCount() const { return m_count; }
    uint16_t getSide() const { return m_side; }
    double getStereoBase() const { return m_stereoBase; }

private:
    uint16_t m_count;
    double m_distance;
    double m_stereoBase;
    double m_scale = 1.0;
    uint16_t m_side;

    // Derived from the fields above, once per change rather than per ray.
    void updateLine();
    double m_base = 0.0;
    double m_spacing = 0.0;
    double m_half = 0.0;
    double m_blend = 0.0;
    double m_period = 0.0;
};
