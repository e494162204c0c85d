#pragma once

#include <QColor>
#include <QLineEdit>

// Line edit whose rightmost strip shows a tag colour.
class ColorTagLineEdit : public QLineEdit
{
public:
    explicit ColorTagLineEdit(QWidget* parent = nullptr);

    QColor getColor() const;
    void setColor(QColor const& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor tagColor;
    QColor baseColor;
};
