#pragma once

#include <exception>
#include <mutex>
#include <utility>

// Keeps the first exception thrown by the tasks of a pool, which must not let one escape (Qt ends the
// process), and hands it to the thread that waited for them.
class TaskErrors
{
public:
    // Runs one task's work; whatever it throws is kept instead of leaving the pool thread.
    template <typename Work> void run(Work&& work) noexcept
    {
        try {
            std::forward<Work>(work)();
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_first)
                m_first = std::current_exception();
        }
    }

    // After the pool is drained: throws the kept exception, if any, on the caller's thread.
    void rethrow()
    {
        std::exception_ptr first;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::swap(first, m_first);
        }
        if (first)
            std::rethrow_exception(first);
    }

private:
    std::mutex m_mutex;
    std::exception_ptr m_first;
};
