#pragma once

#include "LightField.h"

// Cylindrical lenses along y over the print plane z = 0; only x matters, every y is ignored.
class SphericalLightField : public LightField
{
public:
    // pitch: optical pitch in inches per lens; angle: lens angle of view in radians; distance: viewing distance.
    SphericalLightField(double pitch, double angle, double distance);

    Ray ray(double x, double y) const override;
    PixelPartitions split(const Rectangle& rect) const override;
    void setLensOffset(double x, double y) override;
    void setCellOffset(double x, double y) override;
    void setViewingPoint(double x, double y, double z) override;

    double getCellPitch() const { return m_cellPitch; }
    double getLensPitch() const { return m_lensPitch; }
    double getFocalDistance() const { return m_focalDistance; }
    double getLensCenter() const { return m_lensCenter; }
    double getCellCenter() const { return m_cellCenter; }

private:
    double m_cellPitch;
    double m_lensPitch;
    double m_focalDistance;
    double m_lensCenter = 0.0;
    double m_cellCenter = 0.0;
    double m_lensOffset = 0.0;
    double m_cellOffset = 0.0;
    double m_viewerX = 0.0;
    double m_viewerDistance;
};
