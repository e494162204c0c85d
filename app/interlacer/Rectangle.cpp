/*
 * Derives area and centre from the corner and size at each call.
 */
#include "Rectangle.h"

Rectangle::Rectangle(double x_, double y_, double w_, double h_) : x(x_), y(y_), w(w_), h(h_) {}

double Rectangle::getArea() const
{
    return w * h;
}

glm::dvec2 Rectangle::getCenter() const
{
    return glm::dvec2(x + 0.5 * w, y + 0.5 * h);
}
