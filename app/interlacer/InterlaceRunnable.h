#pragma once

#include "Image.h"
#include "TaskErrors.h"
#include "Window.h"

#include <QRunnable>

#include <cstdint>
#include <memory>
#include <vector>

// One horizontal band of the window: up to 512 rows, summed at full precision in a plain
// buffer (red, green, blue per pixel, rows of the window's width) before it reaches the canvas.
// Within a row the columns may be stored in another order (slots), chosen by the interlacer.
class Tile
{
public:
    static constexpr uint32_t ROWS = 512;

    explicit Tile(const Window<unsigned int>& window);

    const Window<unsigned int>& getWindow() const { return m_window; }
    float* row(uint32_t r) { return m_sums.get() + size_t(r) * m_window.w * 3; }
    const float* row(uint32_t r) const { return m_sums.get() + size_t(r) * m_window.w * 3; }

private:
    struct Release
    {
        void* base = nullptr;
        size_t length = 0;
        void operator()(float* sums) const;
    };

    Window<unsigned int> m_window;
    std::unique_ptr<float[], Release> m_sums;
};

// A column of the window that takes a share of the current picture (by its slot in the tile's rows),
// with the source column it samples as an index into the picture's sampled columns.
struct ColumnShare
{
    uint32_t slot;
    uint32_t column;
    float weight;
};

// Adds one picture's shares to some rows of one tile. Reads only the shares, the sampled columns
// (ascending), the picture and the window, writes only its own rows; deleted by the pool after it ran.
// Each source row is read once per task, for the sampled columns only.
class InterlaceRunnable : public QRunnable
{
public:
    InterlaceRunnable(const std::vector<ColumnShare>& shares, const std::vector<uint32_t>& sourceColumns,
                      const Image& picture, const Window<unsigned int>& window, Tile& tile, uint32_t firstRow,
                      uint32_t rowCount, TaskErrors& errors);

    // What the picture's library throws is kept in the errors, never leaves the pool thread.
    void run() override;

private:
    void accumulate();

    const std::vector<ColumnShare>& m_shares;
    const std::vector<uint32_t>& m_sourceColumns;
    const Image& m_picture;
    const Window<unsigned int>& m_window;
    Tile& m_tile;
    uint32_t m_firstRow;
    uint32_t m_rowCount;
    TaskErrors& m_errors;
};
