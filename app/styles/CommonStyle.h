#pragma once

#include <QProxyStyle>

// Fusion with the themed icons of the current look for Qt's own dialogs and standard buttons.
class CommonStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CommonStyle();

    QIcon standardIcon(QStyle::StandardPixmap standardIcon, QStyleOption const* option = nullptr,
                       QWidget const* widget = nullptr) const override;
};
