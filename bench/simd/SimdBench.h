#pragma once
// What the SIMD benchmarks share: 6000 x 4000 8-bit planes through the tile
// driver, memcpy of the same traffic, and medians of interleaved runs, in
// elapsed time or in the calling thread's processor time (with "cpu": on a
// loaded machine it is far steadier than the elapsed time, which also counts
// the waits for a core).

#include "bench/PairedTiming.h"
#include "datastorage/DataChannel.h"
#include "datastorage/RunProcessing.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace SimdBench {

constexpr int kW = 6000, kH = 4000;
constexpr std::size_t kN = std::size_t(kW) * kH; // samples of one channel

// Set once from the command line: [repetitions] [cpu].
inline int reps = 7;
inline bool processorTime = false;

inline void readArguments(int argc, char** argv)
{
    if (argc > 1)
        reps = std::max(3, std::atoi(argv[1]));
    processorTime = argc > 2 && std::strcmp(argv[2], "cpu") == 0;
}

inline const char* timeKind() { return processorTime ? "processor" : "elapsed"; }

inline double seconds(const std::function<void()>& f)
{
    if (processorTime) {
        const double t0 = BenchTiming::threadMillis();
        f();
        return (BenchTiming::threadMillis() - t0) * 1e-3;
    }
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Median times of the functions over the repetitions, after one warm-up call
// each; the runs are interleaved, so that a burst of load elsewhere on the
// machine falls on all of them alike.
inline std::vector<double> medians(const std::vector<std::function<void()>>& fs, int inner = 1)
{
    for (const auto& f : fs)
        f();
    std::vector<std::vector<double>> t(fs.size());
    for (int r = 0; r < reps; ++r)
        for (std::size_t k = 0; k < fs.size(); ++k)
            t[k].push_back(seconds([&] {
                               for (int i = 0; i < inner; ++i)
                                   fs[k]();
                           }) /
                           inner);
    std::vector<double> m;
    for (auto& v : t)
        m.push_back(BenchTiming::median(v));
    return m;
}

// Random bytes, the same for the same seed.
inline std::vector<uint8_t> pattern(std::size_t n, int seed)
{
    std::vector<uint8_t> v(n);
    uint32_t s = 0x12345678u + uint32_t(seed);
    for (auto& x : v) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        x = uint8_t(s);
    }
    return v;
}

// An 8-bit channel holding a kW x kH plane.
inline Veltrin::DataStorage::DataChannel channelOf(const std::vector<uint8_t>& plane)
{
    Veltrin::DataStorage::DataChannel c(Veltrin::ISize{kW, kH}, -1);
    setData(c, c.rect(), plane.data(), kW);
    return c;
}

// memcpy of the given bytes, as a function to time.
inline std::function<void()> memcpyOf(std::size_t bytes)
{
    auto a = std::make_shared<std::vector<uint8_t>>(bytes, 1), b = std::make_shared<std::vector<uint8_t>>(bytes, 2);
    return [a, b, bytes] {
        std::memcpy(b->data(), a->data(), bytes);
        asm volatile("" ::: "memory");
    };
}

// The whole of out computed from the inputs through the tile driver.
inline void drive(Veltrin::DataStorage::BaseDataProcessing& p, Veltrin::DataStorage::DataChannel& out,
                  std::vector<const Veltrin::DataStorage::DataChannel*> in)
{
    using namespace Veltrin::DataStorage;
    OutputRecord rec{&out, Veltrin::IRegion(out.rect())};
    std::vector<InputRecord> r;
    for (const DataChannel* c : in)
        r.push_back(InputRecord{c, {0, 0}});
    switch (r.size()) {
    case 1: RunProcessing(p, rec, r[0]); break;
    case 2: RunProcessing(p, rec, r[0], r[1]); break;
    case 3: RunProcessing(p, rec, r[0], r[1], r[2]); break;
    default: RunProcessing(p, rec, r[0], r[1], r[2], r[3]); break;
    }
}

inline double gbs(double bytes, double s) { return s > 0 ? bytes / s / 1e9 : 0; }

} // namespace SimdBench
