#pragma once

#include "Canvas.h"
#include "Interlacer.h"
#include "TransitionCurve.h"
#include "Window.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

// Assembles the interlacer of a print job from its picture files.
class InterlacerFactory
{
public:
    // opticalPitch in inches per lens.
    static std::unique_ptr<Interlacer> createDefaultInterlacer(Canvas& canvas, const Window<unsigned int>& window,
                                                               const QVector<QString>& files, double opticalPitch,
                                                               double weight, TransitionCurve::Type type, uint16_t side,
                                                               uint8_t subdivisions);
};
