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

#include <QElapsedTimer>

// Times one phase for a hook; costs nothing when the hook is absent.
class PhaseClock
{
public:
    explicit PhaseClock(PhaseTiming* timing) : m_timing(timing)
    {
        if (m_timing)
            m_clock.start();
    }
    void stop(const char* name)
    {
        if (m_timing)
            m_timing->addPhase(name, m_clock.nsecsElapsed() / 1e9);
    }

private:
    PhaseTiming* m_timing;
    QElapsedTimer m_clock;
};
