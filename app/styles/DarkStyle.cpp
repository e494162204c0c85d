/*
 * Gives the application its dark colours, its style sheet and its disabled icons. Qt calls the two
 * polish overloads when the style is installed, and generatedIconPixmap when it needs an icon in
 * another mode.
 */
#include "DarkStyle.h"

#include "StyleSheet.h"

#include <QImage>

void DarkStyle::polish(QApplication* app)
{
    StyleSheet::apply(app, QStringLiteral(":/icons/dark-style/style.qss"));
}

void DarkStyle::polish(QPalette& palette)
{
    const QColor grey(127, 127, 127);
    // The calls for All also write the Disabled group, so the Disabled overrides have to stay
    // below them or they would be lost.
    palette.setBrush(QPalette::All, QPalette::Window, QColor(53, 53, 53));
    palette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::white));
    palette.setBrush(QPalette::All, QPalette::Base, QColor(42, 42, 42));
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QColor(66, 66, 66));
    // Tool tips are the other way round from the rest: dark text on white.
    palette.setBrush(QPalette::All, QPalette::ToolTipBase, QColor(Qt::white));
    palette.setBrush(QPalette::All, QPalette::ToolTipText, QColor(53, 53, 53));
    palette.setBrush(QPalette::All, QPalette::Text, QColor(Qt::white));
    palette.setBrush(QPalette::All, QPalette::Dark, QColor(35, 35, 35));
    palette.setBrush(QPalette::All, QPalette::Shadow, QColor(20, 20, 20));
    palette.setBrush(QPalette::All, QPalette::Button, QColor(53, 53, 53));
    palette.setBrush(QPalette::All, QPalette::ButtonText, QColor(Qt::white));
    palette.setBrush(QPalette::All, QPalette::BrightText, QColor(Qt::red));
    palette.setBrush(QPalette::All, QPalette::Link, QColor(42, 130, 218));
    palette.setBrush(QPalette::All, QPalette::Highlight, QColor(42, 130, 218));
    palette.setBrush(QPalette::All, QPalette::HighlightedText, QColor(Qt::white));
    palette.setBrush(QPalette::Disabled, QPalette::Light, QColor(Qt::transparent));
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setBrush(QPalette::Disabled, QPalette::Text, grey);
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, grey);
    palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, grey);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    // Disabled fields turn from 42 to the lighter 66, the same grey as alternate rows.
    palette.setBrush(QPalette::Disabled, QPalette::Base, QColor(66, 66, 66));
}

QPixmap DarkStyle::generatedIconPixmap(QIcon::Mode iconMode, QPixmap const& pixmap, QStyleOption const* option) const
{
    // Only the disabled look is drawn here; active and selected icons take the inherited route.
    if (iconMode != QIcon::Disabled)
        return CommonStyle::generatedIconPixmap(iconMode, pixmap, option);
    // A flat mid-grey silhouette that keeps the icon's own transparency.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Each pixel of the ARGB32 format is one QRgb, which makes this cast valid. Its colour is
        // not premultiplied by alpha, so 128 can be written beside any alpha value.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(128, 128, 128, qAlpha(line[x]));
    }
    QPixmap result = QPixmap::fromImage(image);
    // Keeps the logical size: a 32-pixel picture with a ratio of 2 must still cover 16 units.
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}
