#pragma once

#include "PageLayout.h"

class PrintData;

// The one place that turns the print values into page geometry.
class LayoutUtils
{
public:
    // Empty or unparsable texts count as 0; nothing is validated here, callers validate first.
    static PageLayout convert(PrintData const& print);
};
