#pragma once

#include <map>

// Turns a picture's raw camera weight (0 to 1) into its share of a pixel: a piecewise-linear
// map of breakpoints, rebuilt whenever the type or the weight changes.
class TransitionCurve
{
public:
    enum Type
    {
        SMOOTH = 0,
        LINEAR = 1,
    };

    TransitionCurve();
    TransitionCurve(Type type, double weight);

    void setWeight(double weight);
    void setType(Type type);
    double getWeight() const { return m_weight; }
    // The weight the curve's shape depends on, in [0, 1]: non-finite gives 1, the sign does not
    // count (the shape uses its square) and larger magnitudes count as 1. Controls showing a
    // weight place themselves by this value.
    static double effectiveWeight(double weight);
    Type getType() const { return m_type; }

    double getY(double x) const;
    std::map<double, double> getPlot() const { return m_plot; }

    double interpolate(const std::map<double, double>& plot, double x) const;

    void rbezier4(double x0, double y0, double w0, double x1, double y1, double w1, double x2, double y2, double w2,
                  double x3, double y3, double w3, int depth);
    bool isFlat(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) const;

private:
    void init();

    Type m_type;
    std::map<double, double> m_plot;
    double m_weight;
    double m_k = 0.0;
};
