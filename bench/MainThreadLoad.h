#pragma once
// What the main run loop does while workers import and it serves their saves. Each batch of posted
// tasks it runs in one turn is timed on the wall clock (the stall a screen would see) and in the
// main thread's processor time (the same stall less the time a loaded machine gave to other
// programs meanwhile).

#include "platform/foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace bench {

class MainThreadLoad {
public:
    // Runs the main loop's posted tasks until `done()`.
    template<typename Done> void serveUntil(Done done)
    {
        while (!done()) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            if (foundation::RunLoop::main().runPostedTasks()) {
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                m_longestTaskMs = std::max(m_longestTaskMs, ms);
                m_longestTaskCpuMs = std::max(m_longestTaskCpuMs, threadCpuMs() - cpuStart);
                m_busyMs += ms;
                ++m_tasks;
            } else {
                // Idle: leave the processor to the workers, as the run loop's wait would.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
    }

    void report(benchmark::State& state) const
    {
        state.counters["main_longest_task_ms"] = m_longestTaskMs;
        state.counters["main_longest_task_cpu_ms"] = m_longestTaskCpuMs;
        state.counters["main_tasks_per_import"] = benchmark::Counter(double(m_tasks), benchmark::Counter::kAvgIterations);
        state.counters["main_busy_ms_per_import"] = benchmark::Counter(m_busyMs, benchmark::Counter::kAvgIterations);
    }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    double m_longestTaskMs = 0;
    double m_longestTaskCpuMs = 0;
    double m_busyMs = 0;
    long m_tasks = 0;
};

} // namespace bench
