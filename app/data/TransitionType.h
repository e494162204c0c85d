#pragma once

#include "Enum.h"

class TransitionType : public Enum<TransitionType>
{
public:
    static const TransitionType SMOOTH;
    static const TransitionType PIECEWISE;

private:
    // Only the constants above are built; the inherited constructor keeps the base class's protected access.
    using Enum<TransitionType>::Enum;
};
