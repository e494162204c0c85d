#pragma once

#include "Enum.h"

class TransitionType : public Enum<TransitionType>
{
public:
    static const TransitionType SMOOTH;
    static const TransitionType PIECEWISE;

    using Enum<TransitionType>::Enum;
};
