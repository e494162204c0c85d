#pragma once

#include <QString>

// Screenshot size in pixels, both dimensions kept as text.
class SizeData
{
public:
    SizeData() = default;
    SizeData(QString const& width, QString const& height);
    SizeData(SizeData const&) = default;
    SizeData& operator=(SizeData const&) = default;
    virtual ~SizeData();

    QString width() const { return m_width; }
    QString height() const { return m_height; }

    // Equal when both dimensions are equal as text.
    bool operator==(SizeData const& other) const;
    bool operator!=(SizeData const& other) const { return !(*this == other); }

private:
    QString m_width;
    QString m_height;
};
