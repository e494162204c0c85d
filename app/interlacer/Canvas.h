#pragma once

#include "FileImage.h"
#include "Rectangle.h"

// A picture at the printer's resolution whose pixels map to inch rectangles around its centre
// (x to the right, y up).
class Canvas : public FileImage
{
public:
    Canvas(uint32_t width, uint32_t height, double horizontalResolution, double verticalResolution);

    double getHorizontalResolution() const { return m_horizontalResolution; }
    double getVerticalResolution() const { return m_verticalResolution; }

    Rectangle getPixelDimensions(uint32_t x, uint32_t y) const;
    Rectangle getWindowDimensions(uint32_t x, uint32_t y, uint32_t w, uint32_t h) const;
    void setCenter(double x, double y);

private:
    double m_pixelWidth;
    double m_pixelHeight;
    double m_centerX;
    double m_centerY;
    double m_horizontalResolution;
    double m_verticalResolution;
};
