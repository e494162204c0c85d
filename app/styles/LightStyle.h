#pragma once

#include "CommonStyle.h"

// The light look: the platform palette with its own style sheet.
class LightStyle : public CommonStyle
{
    Q_OBJECT

public:
    LightStyle() = default;

    void polish(QApplication* app) override;
    void polish(QPalette& palette) override;

    using CommonStyle::polish;
};
