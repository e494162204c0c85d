#pragma once

class QApplication;
class QColor;

enum class Theme
{
    DARK = 0,
    LIGHT = 1
};

class ThemeUtils
{
public:
    // Applies a look: its widget style, its icon theme and, through the style, its palette and style sheet.
    static void setTheme(QApplication& app, Theme const& theme);
    // How well two opaque colours set each other off: the ratio of their relative luminances (sRGB), each plus
    // 0.05, from 1 (alike) to 21 (black and white). Text wants 4.5 or more, a frame 3.
    static double contrastRatio(QColor const& a, QColor const& b);
    // The preferred colour if text in it reads on the background, otherwise black or white, whichever reads better.
    static QColor readableOn(QColor const& background, QColor const& preferred);
    // A frame colour that stands out from the background in either look: half-way to the text colour.
    static QColor frameOn(QColor const& background, QColor const& text);
};
