#pragma once

#include <glm/vec2.hpp>

// A rectangle in inches; (x, y) is its lower-left corner.
class Rectangle
{
public:
    Rectangle() = default;
    Rectangle(double x_, double y_, double w_, double h_);
    virtual ~Rectangle() = default;
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;

    virtual double getArea() const;
    virtual glm::dvec2 getCenter() const;

    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};
