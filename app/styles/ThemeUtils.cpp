#include "ThemeUtils.h"

#include "DarkStyle.h"
#include "LightStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

void ThemeUtils::setTheme(QApplication& app, Theme const& theme)
{
    switch (theme) {
    case Theme::LIGHT:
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
