#pragma once

#include <QColor>
#include <QList>
#include <QScrollBar>

// A scroll bar with coloured marks at given slider positions.
class MarkedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    MarkedScrollBar(Qt::Orientation orientation, QWidget* parent);

    // Neither call repaints; the caller repaints after changing the marks.
    void addHighlight(int position, QColor const& color);
    void resetHighlights();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Highlight
    {
        int position;
        QColor color;
    };
    QList<Highlight> highlights;
};
