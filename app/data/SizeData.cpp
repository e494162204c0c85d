/*
 * Builds a size from two texts and compares sizes as text, so "800" and "0800" differ.
 */
#include "SizeData.h"

SizeData::SizeData(QString const& width, QString const& height) : m_width(width), m_height(height) {}

SizeData::~SizeData() = default;

bool SizeData::operator==(SizeData const& other) const
{
    return m_width == other.m_width && m_height == other.m_height;
}
