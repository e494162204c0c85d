#include "InterlaceRunnable.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <sys/mman.h>

namespace {
// Bands are passed over once per picture, a row apart each step: in huge pages the walk misses the
// address cache far less often, and allocating and freeing them is cheaper.
constexpr size_t kHugePage = size_t(2) << 20;
} // namespace

Tile::Tile(const Window<unsigned int>& window) : m_window(window), m_sums(nullptr, Release())
{
    // Fresh anonymous pages are zero already and are touched first by the tasks that fill them, on
    // their own cores; clearing the bands here, on one thread, took longer than filling them.
    const size_t bytes = std::max<size_t>(1, size_t(window.w) * window.h * 3 * sizeof(float));
    const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        throw std::bad_alloc();
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(base) + kHugePage - 1) / kHugePage * kHugePage;
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length - (aligned - reinterpret_cast<uintptr_t>(base)), MADV_HUGEPAGE);
#endif
    m_sums = std::unique_ptr<float[], Release>(reinterpret_cast<float*>(aligned), Release{base, length});
}

void Tile::Release::operator()(float*) const
{
    if (base)
        munmap(base, length);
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
