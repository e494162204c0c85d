/*
 * Runs ParallelBands::run over several item counts and records which bands it hands out and on
 * which threads. The record must show each item visited once, sorted bands that join without gap
 * or overlap, no band below the least size, and a separate thread for each band within the usable
 * processors. The callback may run on several threads at once, so the visit counters are atomic
 * and the two containers are filled under a mutex.
 */
#include "TestSupport.h"

#include "ParallelBands.h"
#include "ProcessorCount.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class ParallelBandsTest : public QObject
{
    Q_OBJECT

private slots:
    void bandsCoverEveryItemOnce_data();
    void bandsCoverEveryItemOnce();
};

void ParallelBandsTest::bandsCoverEveryItemOnce_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<qulonglong>("minPerBand");
    QTest::newRow("nothing") << 0ull << 64ull;
    QTest::newRow("fewer items than a band") << 5ull << 64ull;
    QTest::newRow("a band for each processor") << 4000ull << 64ull;
    QTest::newRow("bands of uneven length") << 1001ull << 1ull;
    QTest::newRow("no least band given") << 37ull << 0ull;
}

void ParallelBandsTest::bandsCoverEveryItemOnce()
{
    QFETCH(qulonglong, count);
    QFETCH(qulonglong, minPerBand);
    std::mutex mutex;
    std::vector<std::pair<uint64_t, uint64_t>> bands;
    std::set<Qt::HANDLE> threads;
    std::vector<std::atomic<int>> visits(count);
    ParallelBands::run(count, minPerBand, [&](uint64_t first, uint64_t last) {
        for (uint64_t k = first; k < last; ++k)
            ++visits[k];
        std::lock_guard<std::mutex> lock(mutex);
        bands.emplace_back(first, last);
        threads.insert(QThread::currentThreadId());
    });
    // run is expected to return only when its bands are done, so from here on the records are read
    // without the lock.
    for (uint64_t k = 0; k < count; ++k)
        QCOMPARE(visits[k].load(), 1);
    std::sort(bands.begin(), bands.end());
    uint64_t next = 0;
    for (const auto& band : bands) {
        QCOMPARE(band.first, next);
        QVERIFY(band.second > band.first);
        // The least size is capped by the count: 5 items with a least band of 64 need one band of
        // 5. A least size of 0 counts as 1.
        QVERIFY(band.second - band.first >= std::min<uint64_t>(count, std::max<qulonglong>(1, minPerBand)));
        next = band.second;
    }
    // With no items the loop has nothing to check, and next stays 0, equal to the count.
    QCOMPARE(next, uint64_t(count));
    QVERIFY(bands.size() <= size_t(ProcessorCount::usable()));
    QCOMPARE(threads.size(), bands.size());
}

ONDRIX_TEST_MAIN(ParallelBandsTest)
#include "tst_parallelbands.moc"
