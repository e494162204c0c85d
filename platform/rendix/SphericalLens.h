#pragma once

// One plano-convex cylindrical lenticule of the lens sheet: convex face towards the viewer,
// flat back face on the print. Lengths in inches, angles in radians.
class SphericalLens
{
public:
    SphericalLens() = default;

    // Shapes the lenticule so that its focal line lies on the back plane for a viewer at the given distance
    // and its angle of view is the given one. lensWidth is one over the optical pitch.
    static SphericalLens lensWithOptimalFocusOnBackPlane(double refractiveIndex, double angleOfView, double lensWidth,
                                                         double distance);

    double getRefractiveIndex() const { return m_refractiveIndex; }
    double getAngleOfView() const { return m_angleOfView; }
    // Width of the lenticule's cell on the print (one over the optical pitch).
    double getWidth() const { return m_width; }
    double getDistance() const { return m_distance; }
    // Apex to back plane.
    double getThickness() const { return m_thickness; }
    double getRadius() const { return m_radius; }
    // Physical distance between neighbouring lenticules; slightly less than the width, see the source.
    double getPitch() const { return m_pitch; }
    // Depth of the valley between two lenticules below the apex.
    double getSag() const;

private:
    double m_refractiveIndex = 1.5;
    double m_angleOfView = 0.6981317007977318;
    double m_width = 1.0 / 60.0;
    double m_distance = 20.0;
    double m_thickness = 0.0;
    double m_radius = 0.0;
    double m_pitch = 1.0 / 60.0;
};
