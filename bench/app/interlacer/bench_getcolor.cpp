// getColor / setColor over a 4000 x 4000 picture from 1 and 8 threads; every run covers the whole
// picture once, split into row bands, so the real times compare the total work.
#include "OndrixInit.h"
#include "interlacer/FileImage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr uint32_t kSide = 4000;

FileImage& picture()
{
    // Built on the first call and then shared by both benchmarks and all their threads; C++ lets
    // one thread initialise a static local while others wait.
    static std::unique_ptr<FileImage> image = [] {
        auto made = std::make_unique<FileImage>(kSide, kSide);
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
                made->setColor(x, y, Color(x / double(kSide), y / double(kSide), 0.5));
        return made;
    }();
    return *image;
}

// Gives the calling thread the half-open row range [first, last). Multiplying before dividing
// makes neighbouring bands meet without gap or overlap, even for uneven splits: 3 threads get
// 0-1333, 1333-2666 and 2666-4000, and of 8 threads number 2 gets 1000-1500.
void rowBand(const benchmark::State& state, uint32_t& first, uint32_t& last)
{
    const uint32_t threads = uint32_t(state.threads());
    const uint32_t index = uint32_t(state.thread_index());
    first = kSide * index / threads;
    last = kSide * (index + 1) / threads;
}

void BM_getColor(benchmark::State& state)
{
    const FileImage& image = picture();
    uint32_t first = 0, last = 0;
    rowBand(state, first, last);
    for (auto _ : state) {
        double sum = 0.0;
        for (uint32_t y = first; y < last; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
                sum += image.getColor(x, y).green;
        // Marks the sum as used; otherwise the compiler could drop the reads that are to be timed.
        benchmark::DoNotOptimize(sum);
    }
    // Counts only this thread's band. The library adds the threads up, so 8 bands of 500 rows make
    // 16,000,000 pixels per iteration.
    state.SetItemsProcessed(state.iterations() * int64_t(last - first) * kSide);
}

void BM_setColor(benchmark::State& state)
{
    // All threads write into the same image, each only to the rows of its own band.
    FileImage& image = picture();
    uint32_t first = 0, last = 0;
    rowBand(state, first, last);
    for (auto _ : state) {
        for (uint32_t y = first; y < last; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
                image.setColor(x, y, Color(0.25, x / double(kSide), 0.75));
        // Makes the compiler treat the written pixels as read, so the stores have to take place.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(last - first) * kSide);
}

// UseRealTime bases the rate on wall-clock time and also puts "/real_time" into the run's name,
// which main() relies on for its lookup.
BENCHMARK(BM_getColor)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_setColor)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the console report and remembers each run's pixel rate for the summary lines (the library
// divides a threaded run's time by the summed iterations, so the rate is what compares the totals).
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class prints the console table; without this call only the summary would
        // appear.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                rates[run.benchmark_name()] = run.counters.at("items_per_second");
    }
    std::map<std::string, double> rates;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    OndrixInit::initialize();
    // Fills the picture up front, so no benchmark run pays for it.
    picture();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_getColor", "BM_setColor"}) {
        // Rebuilds the library's run name, for example BM_getColor/real_time/threads:8; a change
        // to the registrations above must be followed here.
        const std::string base = std::string(name) + "/real_time/threads:";
        const auto one = reporter.rates.find(base + "1");
        const auto eight = reporter.rates.find(base + "8");
        // A filter on the command line can leave runs out; a benchmark without both thread counts
        // gets no summary.
        if (one == reporter.rates.end() || eight == reporter.rates.end())
            continue;
        const double pixels = double(kSide) * kSide;
        // name + 3 skips "BM_". At 160 million pixels per second the 16 million pixels take 100
        // ms.
        std::printf("%s_1_thread %.2f ms\n", name + 3, pixels / one->second * 1000.0);
        std::printf("%s_8_threads %.2f ms\n", name + 3, pixels / eight->second * 1000.0);
        std::printf("%s_speedup_8 %.2f x\n", name + 3, eight->second / one->second);
    }
    return 0;
}
