#pragma once

#include "Enum.h"

class MarginsPosition : public Enum<MarginsPosition>
{
public:
    static const MarginsPosition INSIDE;
    static const MarginsPosition OUTSIDE;

    using Enum<MarginsPosition>::Enum;
};
