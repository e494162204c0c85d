#pragma once

// How many threads a compute job should run: the processors this process may run on, so that a job started on a
// subset of the machine (taskset, a container's CPU set) puts no thread per core of the whole machine on it.
class ProcessorCount
{
public:
    // At least 1.
    static int usable();
};
