#pragma once

#include "Enum.h"

class LayoutOption : public Enum<LayoutOption>
{
public:
    static const LayoutOption CROP;
    static const LayoutOption FIT;

    using Enum<LayoutOption>::Enum;
};
