#include "LightStyle.h"

#include "StyleSheet.h"

void LightStyle::polish(QApplication* app)
{
    StyleSheet::apply(app, QStringLiteral(":/icons/light-style/style.qss"));
}

void LightStyle::polish(QPalette&)
{
    // The light look keeps the palette it is given.
}
