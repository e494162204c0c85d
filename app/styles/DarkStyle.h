#pragma once

#include "CommonStyle.h"

// The dark look: a dark palette, its style sheet, and flat grey disabled icons.
class DarkStyle : public CommonStyle
{
    Q_OBJECT

public:
    DarkStyle() = default;

    void polish(QApplication* app) override;
    void polish(QPalette& palette) override;
    QPixmap generatedIconPixmap(QIcon::Mode iconMode, QPixmap const& pixmap, QStyleOption const* option) const override;

    using CommonStyle::polish;
};
