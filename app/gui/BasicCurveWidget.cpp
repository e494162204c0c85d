/*
 * Paints the grid and border first and the curve on top, reading the shared curve afresh at each
 * paint. A change made to the curve in place therefore shows at the next repaint, and a null curve
 * leaves the bare grid.
 */
#include "BasicCurveWidget.h"

#include "interlacer/TransitionCurve.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int PLOT_MARGIN = 3;

// Position of the k-th quarter line, rounded half up: k = 1 of 101 gives 25.25 and so 25, k = 3 of
// 102 gives 76.5 and so 77.
int roundedFraction(int k, int length)
{
    return static_cast<int>(std::floor(k * length / 4.0 + 0.5));
}
} // namespace

BasicCurveWidget::BasicCurveWidget(QWidget* parent)
    : QWidget(parent), curve(std::make_shared<TransitionCurve>(TransitionCurve::LINEAR, 0.5))
{
}

BasicCurveWidget::~BasicCurveWidget() = default;

void BasicCurveWidget::setCurve(std::shared_ptr<TransitionCurve> newCurve)
{
    curve = std::move(newCurve);
}

void BasicCurveWidget::paintEvent(QPaintEvent*)
{
    const int width = this->width();
    const int height = this->height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    for (int k = 1; k <= 3; ++k) {
        const int x = roundedFraction(k, width);
        painter.drawLine(x, 0, x, height);
        const int y = roundedFraction(k, height);
        painter.drawLine(0, y, width, y);
    }

    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The far corner is one less than the size, as an outline drawn at width or height would fall
    // outside the widget.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)));

    if (!curve)
        return;
    const double w = width - 2 * PLOT_MARGIN;
    const double h = height - 2 * PLOT_MARGIN;
    // The path always starts at the curve's origin, the bottom-left corner.
    QPainterPath path(QPointF(PLOT_MARGIN, h + PLOT_MARGIN));
    for (auto const& [x, y] : curve->getPlot()) {
        // Points at x = 0 are skipped because the path already starts there. y is flipped since
        // widget coordinates grow downwards: at 106 × 56, the point (0.5, 0.2) lands on (53, 43).
        if (x != 0.0)
            path.lineTo(x * w + PLOT_MARGIN, (1.0 - y) * h + PLOT_MARGIN);
    }
    painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);
}
