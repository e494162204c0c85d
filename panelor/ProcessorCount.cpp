/*
 * Counts the processors in the calling thread's affinity mask on Linux, falling back to Qt's
 * thread count elsewhere or on failure.
 */
#include "ProcessorCount.h"

#include <QThread>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

int ProcessorCount::usable()
{
#ifdef Q_OS_LINUX
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#endif
    return std::max(1, QThread::idealThreadCount());
}
