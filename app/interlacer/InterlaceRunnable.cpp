#include "InterlaceRunnable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace {
// Bands are passed over once per picture, a row apart each step: in huge pages the walk misses the
// address cache far less often, and allocating and freeing them is cheaper.
constexpr size_t kHugePage = size_t(2) << 20;
} // namespace

Tile::Tile(const Window<unsigned int>& window) : m_window(window)
{
    const size_t bytes = std::max<size_t>(1, size_t(window.w) * window.h * 3 * sizeof(float));
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    if (memory)
        madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    if (memory)
        std::memset(memory, 0, bytes);
    else
        memory = std::calloc(bytes, 1);
    m_sums.reset(static_cast<float*>(memory));
}

void Tile::Release::operator()(float* sums) const
{
    std::free(sums);
}

InterlaceRunnable::InterlaceRunnable(const std::vector<ColumnShare>& shares, const std::vector<uint32_t>& sourceColumns,
                                     const Image& picture, const Window<unsigned int>& window, Tile& tile,
                                     uint32_t firstRow, uint32_t rowCount, TaskErrors& errors)
    : m_shares(shares), m_sourceColumns(sourceColumns), m_picture(picture), m_window(window), m_tile(tile),
      m_firstRow(firstRow), m_rowCount(rowCount), m_errors(errors)
{
}

void InterlaceRunnable::run()
{
    m_errors.run([this] { accumulate(); });
}

void InterlaceRunnable::accumulate()
{
    // The picture is stretched to the window by nearest-pixel sampling; a window one row high reads row 0.
    const uint32_t heightSteps = m_window.h - 1;
    const double sy = heightSteps == 0 ? 0.0 : double(m_picture.getHeight() - 1) / double(heightSteps);
    const uint32_t tileTop = m_tile.getWindow().y - m_window.y;
    const uint32_t columnCount = uint32_t(m_sourceColumns.size());
    std::vector<Color> colors(columnCount);
    std::vector<float> channels(size_t(columnCount) * 3);
    bool loaded = false;
    uint32_t loadedRow = 0;
    for (uint32_t r = m_firstRow; r < m_firstRow + m_rowCount; ++r) {
        const uint32_t sourceY = uint32_t(std::round((tileTop + r) * sy));
        // Neighbouring rows of the window mostly sample the same source row.
        if (!loaded || sourceY != loadedRow) {
            m_picture.getColors(sourceY, m_sourceColumns.data(), columnCount, colors.data());
            for (uint32_t k = 0; k < columnCount; ++k) {
                channels[size_t(k) * 3] = float(colors[k].red);
                channels[size_t(k) * 3 + 1] = float(colors[k].green);
                channels[size_t(k) * 3 + 2] = float(colors[k].blue);
            }
            loaded = true;
            loadedRow = sourceY;
        }
        float* sums = m_tile.row(r);
        const float* source = channels.data();
        for (const ColumnShare& share : m_shares) {
            const float* color = source + size_t(share.column) * 3;
            float* pixel = sums + size_t(share.slot) * 3;
            pixel[0] += share.weight * color[0];
            pixel[1] += share.weight * color[1];
            pixel[2] += share.weight * color[2];
        }
    }
}
