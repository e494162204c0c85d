#pragma once

#include <cstdint>
#include <functional>

// Splits [0, count) into consecutive bands of at least minPerBand items, one per usable processor at
// most, and runs `work(first, last)` on each, one band on the calling thread; returns when all are done.
// `work` must not throw.
class ParallelBands
{
public:
    static void run(uint64_t count, uint64_t minPerBand, const std::function<void(uint64_t, uint64_t)>& work);
};
