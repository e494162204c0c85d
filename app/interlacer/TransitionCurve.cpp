/*
 * Maps a raw weight x to a share y through a sorted table of breakpoints. The constructors and
 * setters clamp the weight and then call init, which rebuilds the table from the squared weight;
 * getY only reads it. LINEAR needs at most two inner breakpoints, while SMOOTH fills the table by
 * recursive Bezier subdivision.
 */
#include "TransitionCurve.h"

#include <cmath>

namespace {
// Magnitudes above 1 make the rational Bezier weights negative and the curve leaves [0, 1];
// a weight read from a hand-edited project may also be NaN or infinite.
double saneWeight(double weight)
{
    // This test has to come first: NaN fails both comparisons below and would be returned
    // unchanged.
    if (!std::isfinite(weight))
        return 1.0;
    if (weight > 1.0)
        return 1.0;
    if (weight < -1.0)
        return -1.0;
    return weight;
}
} // namespace

double TransitionCurve::effectiveWeight(double weight)
{
    return std::fabs(saneWeight(weight));
}

TransitionCurve::TransitionCurve() : m_type(LINEAR), m_weight(1.0)
{
    init();
}

TransitionCurve::TransitionCurve(Type type, double weight) : m_type(type), m_weight(saneWeight(weight))
{
    init();
}

void TransitionCurve::setWeight(double weight)
{
    m_weight = saneWeight(weight);
    init();
}

void TransitionCurve::setType(Type type)
{
    m_type = type;
    init();
}

void TransitionCurve::init()
{
    m_k = m_weight * m_weight;
    m_plot.clear();
    m_plot.emplace(0.0, 0.0);
    m_plot.emplace(1.0, 1.0);

    if (m_k == 0.0) {
        m_plot.emplace(0.5, 0.0);
        // Map keys are unique, so the top of the step needs a key just above 0.5.
        m_plot.emplace(0.5000000000000002, 1.0);
        return;
    }
    // The end points alone give y = x. Going on would give the SMOOTH curve two inner weights of
    // 0, and rbezier4 would divide 0 by 0.
    if (m_k == 1.0)
        return;
    if (m_type != LINEAR) {
        rbezier4(0.0, 0.0, m_k, 0.5, 0.0, 1.0 - m_k, 0.5, 1.0, 1.0 - m_k, 1.0, 1.0, m_k, 10);
        return;
    }
    // A weight of 0.5 gives m_k = 0.25, so y is 0 up to x = 0.375, climbs to 1 at 0.625 and is 0.3
    // at x = 0.45.
    m_plot.emplace((1.0 - m_k) * 0.5, 0.0);
    m_plot.emplace((m_k + 1.0) * 0.5, 1.0);
}

double TransitionCurve::getY(double x) const
{
    // Both curve types are point-symmetric about (0.5, 0.5); at an exact tie of two neighbouring
    // pictures each must get half, or a hard step leaves the tied columns black.
    if (x == 0.5)
        return 0.5;
    if (m_k == 0.0)
        return x < 0.5 ? 0.0 : 1.0;
    return interpolate(m_plot, x);
}

double TransitionCurve::interpolate(const std::map<double, double>& plot, double x) const
{
    if (plot.empty())
        return 0.0;
    // upper_bound finds the first key strictly above x, so prev->first <= x < next->first and the
    // divisor below is never zero. Outside the table the nearest end value is returned.
    const auto next = plot.upper_bound(x);
    if (next == plot.end())
        return plot.rbegin()->second;
    if (next == plot.begin())
        return next->second;
    const auto prev = std::prev(next);
    return (x - prev->first) * (next->second - prev->second) / (next->first - prev->first) + prev->second;
}

// Splits the curve at its middle by de Casteljau's scheme: weights are averaged and points are
// averaged by weight, three times over. The first call with m_k = 0.25 yields (0.5, 0.5).
void TransitionCurve::rbezier4(double x0, double y0, double w0, double x1, double y1, double w1, double x2, double y2,
                               double w2, double x3, double y3, double w3, int depth)
{
    const double w01 = (w0 + w1) / 2;
    const double w12 = (w1 + w2) / 2;
    const double w23 = (w2 + w3) / 2;
    const double x01 = (w0 * x0 + w1 * x1) / (2 * w01);
    const double y01 = (w0 * y0 + w1 * y1) / (2 * w01);
    const double x12 = (w1 * x1 + w2 * x2) / (2 * w12);
    const double y12 = (w1 * y1 + w2 * y2) / (2 * w12);
    const double x23 = (w2 * x2 + w3 * x3) / (2 * w23);
    const double y23 = (w2 * y2 + w3 * y3) / (2 * w23);

    const double w012 = (w01 + w12) / 2;
    const double w123 = (w12 + w23) / 2;
    const double x012 = (w01 * x01 + w12 * x12) / (2 * w012);
    const double y012 = (w01 * y01 + w12 * y12) / (2 * w012);
    const double x123 = (w12 * x12 + w23 * x23) / (2 * w123);
    const double y123 = (w12 * y12 + w23 * y23) / (2 * w123);

    const double w0123 = (w012 + w123) / 2;
    const double mx = (w012 * x012 + w123 * x123) / (2 * w0123);
    const double my = (w012 * y012 + w123 * y123) / (2 * w0123);

    m_plot.emplace(mx, my);

    // Starting from depth 10 this allows 11 levels, at most 2047 points.
    if (depth <= 0)
        return;
    if (isFlat(x0, y0, x1, y1, x2, y2, x3, y3))
        return;

    rbezier4(x0, y0, w0, x01, y01, w01, x012, y012, w012, mx, my, w0123, depth - 1);
    rbezier4(mx, my, w0123, x123, y123, w123, x23, y23, w23, x3, y3, w3, depth - 1);
}

bool TransitionCurve::isFlat(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                             double y3) const
{
    const double dx = x3 - x0;
    const double dy = y3 - y0;
    const double c1 = dx * (y1 - y0) - dy * (x1 - x0);
    const double c2 = dx * (y2 - y0) - dy * (x2 - x0);
    const double s = std::fabs(c1) + std::fabs(c2);
    // c1 and c2 are the control points' distances from the chord times its length, so this asks
    // whether the distances add up to less than 0.01, without a square root or division.
    return s * s < 0.0001 * (dx * dx + dy * dy);
}
