#pragma once
// CPU time of the whole process (every thread: on a machine without a GPU the GL driver
// rasterises on threads of its own) beside that of the calling thread, and the process's
// peak resident memory, for benchmarks that time frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>

inline double CpuSecondsOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Started before the timed loop; Report() sets process_cpu_ms and main_thread_cpu_ms, both
// per iteration (per frame when one iteration runs one frame).
class FrameCpu {
public:
    FrameCpu() : m_process(CpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID)), m_thread(CpuSecondsOf(CLOCK_THREAD_CPUTIME_ID)) {}
    void Report(benchmark::State& state) const {
        const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
        state.counters["process_cpu_ms"] = (CpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID) - m_process) * 1000.0 / n;
        state.counters["main_thread_cpu_ms"] = (CpuSecondsOf(CLOCK_THREAD_CPUTIME_ID) - m_thread) * 1000.0 / n;
    }

private:
    double m_process;
    double m_thread;
};
