/*
 * Holds and compares camera positions coordinate by coordinate as text, so "0.0" and "0" make two
 * positions unequal.
 */
#include "PositionData.h"

PositionData::PositionData(QString const& x, QString const& y, QString const& z) : m_x(x), m_y(y), m_z(z) {}

PositionData::~PositionData() = default;

bool PositionData::operator==(PositionData const& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
}
