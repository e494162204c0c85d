/*
 * Switches the application between its looks and works out colours that stay legible on a given
 * background.
 */
#include "ThemeUtils.h"

#include "DarkStyle.h"
#include "LightStyle.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kReadableText = 4.5;

double channel(int value)
{
    // Undoes the sRGB gamma, since luminance has to be summed from linear light.
    double const c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QColor const& color)
{
    QColor const rgb = color.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}
} // namespace

void ThemeUtils::setTheme(QApplication& app, Theme const& theme)
{
    switch (theme) {
    case Theme::LIGHT:
        // The icon theme is named before the style is installed, so icons the new style asks for
        // come from the matching set. The application takes ownership of the style.
        QIcon::setThemeName(QStringLiteral("light-style"));
        app.setStyle(new LightStyle());
        break;
    case Theme::DARK:
        QIcon::setThemeName(QStringLiteral("dark-style"));
        app.setStyle(new DarkStyle());
        break;
    }
    // An empty palette resolves against the new style's own, so the dark colours take effect.
    app.setPalette(QPalette());
}

double ThemeUtils::contrastRatio(QColor const& a, QColor const& b)
{
    double const la = luminance(a);
    double const lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ThemeUtils::readableOn(QColor const& background, QColor const& preferred)
{
    if (contrastRatio(background, preferred) >= kReadableText)
        return preferred;
    QColor const black(Qt::black);
    QColor const white(Qt::white);
    // The two ratios multiply to 21, so the better one is at least 4.58 and always passes
    // kReadableText. On grey 127 black wins with about 5.2 against 4.0.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

QColor ThemeUtils::frameOn(QColor const& background, QColor const& text)
{
    QColor const b = background.toRgb();
    QColor const t = text.toRgb();
    // Whole-number halves, with alpha dropped: 53 and 255 give 154.
    return QColor((b.red() + t.red()) / 2, (b.green() + t.green()) / 2, (b.blue() + t.blue()) / 2);
}
