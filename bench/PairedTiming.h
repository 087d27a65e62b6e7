#pragma once
// Ours beside a peer on a shared, noisy machine: both run alternately so that
// they see the same load, and the counters are medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace BenchTiming {

inline double millis(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs ours and theirs alternately reps times per benchmark iteration and
// sets ours_ms, <peer>_ms, ratio, ratio_min and ratio_max.
inline void paired(benchmark::State& state, int reps, const std::function<void()>& ours,
                   const std::function<void()>& theirs, const std::string& peer)
{
    std::vector<double> a, b, ratio;
    for (auto _ : state) {
        for (int i = 0; i < reps; ++i) {
            a.push_back(millis(ours));
            b.push_back(millis(theirs));
            ratio.push_back(a.back() / b.back());
        }
    }
    state.counters["ours_ms"] = median(a);
    state.counters[peer + "_ms"] = median(b);
    state.counters["ratio"] = median(a) / median(b);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
}

} // namespace BenchTiming
