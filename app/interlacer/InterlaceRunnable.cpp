#include "InterlaceRunnable.h"

#include <cmath>

Tile::Tile(const Window<unsigned int>& window) : m_window(window), m_sums(size_t(window.w) * window.h * 3, 0.0f) {}

InterlaceRunnable::InterlaceRunnable(const std::vector<ColumnShare>& shares, const Image& picture,
                                     const Window<unsigned int>& window, Tile& tile, uint32_t firstRow,
                                     uint32_t rowCount)
    : m_shares(shares), m_picture(picture), m_window(window), m_tile(tile), m_firstRow(firstRow), m_rowCount(rowCount)
{
}

void InterlaceRunnable::run()
{
    // The picture is stretched to the window by nearest-pixel sampling; a window one row high reads row 0.
    const uint32_t heightSteps = m_window.h - 1;
    const double sy = heightSteps == 0 ? 0.0 : double(m_picture.getHeight() - 1) / double(heightSteps);
    const uint32_t tileTop = m_tile.getWindow().y - m_window.y;
    for (uint32_t r = m_firstRow; r < m_firstRow + m_rowCount; ++r) {
        const uint32_t sourceY = uint32_t(std::round((tileTop + r) * sy));
        float* sums = m_tile.row(r);
        for (const ColumnShare& share : m_shares) {
            const Color color = m_picture.getColor(share.sourceX, sourceY);
            float* pixel = sums + size_t(share.slot) * 3;
            pixel[0] += share.weight * float(color.red);
            pixel[1] += share.weight * float(color.green);
            pixel[2] += share.weight * float(color.blue);
        }
    }
}
