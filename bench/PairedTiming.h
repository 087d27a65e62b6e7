#pragma once
// Ours beside a peer on a shared, noisy machine: both run alternately so that
// they see the same load, and the counters are medians and their ratio. When
// both run on the calling thread alone, its processor time can be counted
// too: on a machine with more runnable threads than cores it stays far
// steadier than the elapsed time.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace BenchTiming {

// The processors this process may run on (taskset), not all of the machine's:
// the thread count of an "all threads" row.
inline int allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

inline double millis(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of the calling thread, in milliseconds.
inline double threadMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs ours and theirs alternately reps times per benchmark iteration and
// sets ours_ms, <peer>_ms, ratio, ratio_min and ratio_max (elapsed time);
// with oneThread also ours_cpu_ms, <peer>_cpu_ms and cpu_ratio (the calling
// thread's processor time).
inline void paired(benchmark::State& state, int reps, const std::function<void()>& ours,
                   const std::function<void()>& theirs, const std::string& peer, bool oneThread = false)
{
    std::vector<double> a, b, ratio, ca, cb;
    auto timed = [](const std::function<void()>& work, std::vector<double>& wall, std::vector<double>& cpu) {
        const double c0 = threadMillis();
        wall.push_back(millis(work));
        cpu.push_back(threadMillis() - c0);
    };
    for (auto _ : state) {
        for (int i = 0; i < reps; ++i) {
            timed(ours, a, ca);
            timed(theirs, b, cb);
            ratio.push_back(a.back() / b.back());
        }
    }
    state.counters["ours_ms"] = median(a);
    state.counters[peer + "_ms"] = median(b);
    state.counters["ratio"] = median(a) / median(b);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    if (oneThread) {
        state.counters["ours_cpu_ms"] = median(ca);
        state.counters[peer + "_cpu_ms"] = median(cb);
        state.counters["cpu_ratio"] = median(ca) / median(cb);
    }
}

} // namespace BenchTiming
