#pragma once

#include <QWidget>

class QGridLayout;

// A widget with five areas: top and bottom across, left, centre and right between them.
class BorderLayoutWidget : public QWidget
{
    Q_OBJECT

public:
    enum Position
    {
        TOP = 0,
        BOTTOM = 1,
        LEFT = 2,
        RIGHT = 3,
        CENTER = 4,
    };

    explicit BorderLayoutWidget(QWidget* parent);

    void addWidget(QWidget* widget, Position const& position);

private:
    QGridLayout* layout;
    QWidget* top;
    QWidget* bottom;
    QWidget* left;
    QWidget* right;
    QWidget* center;
};
