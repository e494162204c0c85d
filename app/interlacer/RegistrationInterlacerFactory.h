#pragma once

#include "Canvas.h"
#include "Interlacer.h"

#include <cstdint>
#include <memory>

// Assembles the interlacer that draws the registration row of the margins.
class RegistrationInterlacerFactory
{
public:
    RegistrationInterlacerFactory() = default;

    // opticalPitch in inches per lens, marginWidth in inches; the canvas must outlive the interlacer.
    std::unique_ptr<Interlacer> createRegistrationInterlacer(Canvas& canvas, uint16_t count, double opticalPitch,
                                                             double marginWidth) const;
};
