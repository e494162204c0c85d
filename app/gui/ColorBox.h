#pragma once

#include <QColor>
#include <QWidget>

// Colour swatch; a click opens the colour dialog.
class ColorBox : public QWidget
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget* parent = nullptr);

    QColor getColor() const;
    // Emits colorSelected also when the colour is unchanged, as a click does.
    void setColor(QColor const& color);

    int getFrameSize() const;
    void setFrameSize(int size);

signals:
    void colorSelected(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color;
    int frameSize = 0;
};
