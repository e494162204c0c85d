#pragma once

#include "Ray.h"
#include "Rectangle.h"

#include "PixelPartition.h"

// The lens sheet seen from one viewing point: which ray leaves a print point through its lens,
// and how a rectangle is cut where one lens's cell ends and the next begins.
class LightField
{
public:
    virtual ~LightField() = default;
    virtual Ray ray(double x, double y) const = 0;
    virtual PixelPartitions split(const Rectangle& rect) const = 0;
    virtual void setLensOffset(double x, double y) = 0;
    virtual void setCellOffset(double x, double y) = 0;
    virtual void setViewingPoint(double x, double y, double z) = 0;
};
