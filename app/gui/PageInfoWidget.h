/*
 * Keeps page measures that are set one at a time and turns them into a sketch in paintEvent.
 */
#pragma once

#include <QWidget>

// Diagram of a print page with its margins, in inches.
class PageInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageInfoWidget(QWidget* parent = nullptr);

    double getPrintWidth() const;
    double getPrintHeight() const;
    double getMarginWidth() const;
    double getMarginHeight() const;

    void setPrintWidth(double value);
    void setPrintHeight(double value);
    void setMarginWidth(double value);
    void setMarginHeight(double value);

signals:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Zero stands for a size not given yet; the sheet is left out while either print side is zero.
    double printWidth = 0;
    double printHeight = 0;
    double marginWidth = 0;
    double marginHeight = 0;
};
