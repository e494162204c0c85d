#pragma once

#include "Enum.h"

class LayoutOption : public Enum<LayoutOption>
{
public:
    static const LayoutOption CROP;
    static const LayoutOption FIT;

private:
    // Only the constants above are built; the inherited constructor keeps the base class's protected access.
    using Enum<LayoutOption>::Enum;
};
