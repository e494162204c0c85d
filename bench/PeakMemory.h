#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// The process's peak resident memory, for the job benchmarks' reports.
namespace PeakMemory {

// Starts the peak anew (Linux only; elsewhere the peak stays the process's).
inline void reset()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// In KiB: VmHWM, which reset() clears, else the rusage maximum.
inline long kilobytes()
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace PeakMemory
