#pragma once

#include <QString>

// Camera position of the simulation viewport, three coordinates kept as text.
class PositionData
{
public:
    PositionData() = default;
    PositionData(QString const& x, QString const& y, QString const& z);
    PositionData(PositionData const&) = default;
    PositionData& operator=(PositionData const&) = default;
    virtual ~PositionData();

    QString x() const { return m_x; }
    QString y() const { return m_y; }
    QString z() const { return m_z; }

    // Equal when all three coordinates are equal as text.
    bool operator==(PositionData const& other) const;
    bool operator!=(PositionData const& other) const { return !(*this == other); }

private:
    QString m_x;
    QString m_y;
    QString m_z;
};
