#pragma once

#include "Enum.h"

class MarginsPosition : public Enum<MarginsPosition>
{
public:
    static const MarginsPosition INSIDE;
    static const MarginsPosition OUTSIDE;

private:
    // Only the constants above are built; the inherited constructor keeps the base class's protected access.
    using Enum<MarginsPosition>::Enum;
};
