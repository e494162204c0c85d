/*
 * Holds three doubles that start at zero, change only by assigning a whole new position, and
 * compare exactly, so a NaN coordinate never equals itself.
 */
#pragma once

// The renderer's camera position.
class Position
{
public:
    Position() = default;
    Position(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }

    bool operator==(const Position& other) const { return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z; }
    bool operator!=(const Position& other) const { return !(*this == other); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
