/*
 * Converts pixel positions, counted down from the top, into inches with y up, measured from a
 * movable centre.
 */
#include "Canvas.h"

Canvas::Canvas(uint32_t width, uint32_t height, double horizontalResolution, double verticalResolution)
    : FileImage(width, height, horizontalResolution, verticalResolution), m_pixelWidth(1.0 / horizontalResolution),
      m_pixelHeight(1.0 / verticalResolution), m_centerX((width * 0.5) / horizontalResolution),
      m_centerY((height * -0.5) / verticalResolution), m_horizontalResolution(horizontalResolution),
      m_verticalResolution(verticalResolution)
{
}

Rectangle Canvas::getPixelDimensions(uint32_t x, uint32_t y) const
{
    // The y value is the row's lower edge: 600 rows at 300 per inch run from 1 - 1/300 down to -1.
    return Rectangle(x / m_horizontalResolution - m_centerX, -m_centerY - (y + 1.0) / m_verticalResolution,
                     m_pixelWidth, m_pixelHeight);
}

Rectangle Canvas::getWindowDimensions(uint32_t x, uint32_t y, uint32_t w, uint32_t h) const
{
    // Summed as doubles, since y + h could wrap in 32 bits.
    return Rectangle(x / m_horizontalResolution - m_centerX, -m_centerY - (double(y) + h) / m_verticalResolution,
                     w / m_horizontalResolution, h / m_verticalResolution);
}

// Inches from the top left corner, y negative downwards.
void Canvas::setCenter(double x, double y)
{
    m_centerX = x;
    m_centerY = y;
}
