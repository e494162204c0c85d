#pragma once

// Optional hook through which the engine hands out how long each phase of a job took.
// Nothing is measured while none is installed.
class PhaseTiming
{
public:
    virtual ~PhaseTiming() = default;
    // name: one of "decode", "weights", "accumulation", "registration", "scaling", "writing".
    virtual void addPhase(const char* name, double seconds) = 0;
};
