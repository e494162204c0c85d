// Log throughput: lines per second through the file logger from 1 and 8 threads at once.
// Every line takes the logger's mutex and is flushed, so this measures the cost of that design.

#include "Logger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
double linesPerSecond(int threadCount, int linesPerThread)
{
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, linesPerThread] {
            for (int i = 0; i < linesPerThread; ++i)
                qDebug("thread %d writes line %d of the benchmark", t, i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return threadCount * linesPerThread / elapsed.count();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    LogManager::init(dir.filePath("log.txt"));
    const int total = 200000;
    linesPerSecond(1, 2000); // warm-up
    const double one = linesPerSecond(1, total);
    const double eight = linesPerSecond(8, total / 8);
    std::printf("log_lines_per_second_1_thread %.0f lines/s\n", one);
    std::printf("log_lines_per_second_8_threads %.0f lines/s\n", eight);
    std::fflush(stdout);
    return 0;
}
