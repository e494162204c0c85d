/*
 * Spreads an index range over threads by proportional cuts, keeps the first band for the caller
 * and joins the others before returning.
 */
#include "ParallelBands.h"

#include "ProcessorCount.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

void ParallelBands::run(uint64_t count, uint64_t minPerBand, const std::function<void(uint64_t, uint64_t)>& work)
{
    if (count == 0)
        return;
    // Rounding down keeps every band at or above the minimum: with two or more processors, 10
    // items at 4 per band give 2 bands, cut at 5.
    const uint64_t bands = std::min<uint64_t>(uint64_t(ProcessorCount::usable()),
                                              std::max<uint64_t>(1, count / std::max<uint64_t>(1, minPerBand)));
    auto band = [&](uint64_t k) { work(count * k / bands, count * (k + 1) / bands); };
    std::vector<std::thread> threads;
    threads.reserve(bands - 1);
    for (uint64_t k = 1; k < bands; ++k) {
        // Without a thread to spare, the band runs here.
        try {
            threads.emplace_back(band, k);
        } catch (const std::system_error&) {
            band(k);
        }
    }
    band(0);
    for (std::thread& thread : threads)
        thread.join();
}
