#pragma once

#include "SphericalLens.h"

#include <QImage>
#include <QString>

#include <glm/vec3.hpp>

// What the path tracer sees: the lens sheet over the print, the frame and the background.
// Built once by a scene factory and then only read, from any number of threads.
// Frame of the print: origin at the sheet's centre on the back plane, x to the right, y up, z towards the viewer.
struct RenderScene
{
    bool hasPrint = false;
    SphericalLens lens;
    double distance = 0.0;
    double sheetWidth = 0.0;
    double sheetHeight = 0.0;
    double borderSize = 0.0;
    glm::vec3 borderColor{0.0f};
    glm::vec3 backgroundColor{0.0f};

    // The print on the back plane, RGB32, at full horizontal resolution.
    QImage image;
    double imageLeft = 0.0;
    double imageTop = 0.0;
    double imagePixelsPerInchX = 1.0;
    double imagePixelsPerInchY = 1.0;

    // Set when the print could not be made; the scene then shows the background only.
    QString error;
};
