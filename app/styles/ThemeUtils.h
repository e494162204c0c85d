#pragma once

class QApplication;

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
};
