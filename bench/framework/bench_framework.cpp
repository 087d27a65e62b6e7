// Invert and multiply over a 6000 x 4000 8-bit RGBA plane (four channels run
// through the tile drivers) beside memcpy of the same bytes.

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000, kChannels = 4;
// Bytes in one pass over the four channels: 6000 * 4000 * 4 = 96,000,000. All three benchmarks
// report their rates with it, so the rates compare directly.
constexpr int64_t kBytes = int64_t(kW) * kH * kChannels;

struct Plane {
    std::vector<DataChannel> channels;
    Plane()
    {
        // Holds a whole channel, 24,000,000 bytes, and is refilled for each of the four.
        std::vector<uint8_t> row(std::size_t(kW) * kH);
        for (int c = 0; c < kChannels; ++c) {
            // The sum wraps modulo 256: for i = 512 and c = 1 it is 3584 + 13 + 1 = 3598, stored
            // as 14.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = uint8_t(i * 7 + c * 13 + (i >> 9));
            channels.emplace_back(ISize{kW, kH}, -1);
            setData(channels.back(), channels.back().rect(), row.data(), kW);
        }
    }
};

Plane& source()
{
    // Built on the first call and then shared, so callers must only read it. Both callers fetch it
    // before their timed loop, which keeps the fill out of the results.
    static Plane p;
    return p;
}

void runInvert(benchmark::State& state)
{
    // Must stay in scope until the loop ends, since it sets the level for the passes.
    Simd::ScopedLevelOverride level(int(state.range(0)));
    Plane& src = source();
    auto inv = MakeDataProcessing_invert(-1, -1);
    std::vector<DataChannel> out(kChannels, DataChannel(ISize{kW, kH}, -1));
    auto pass = [&] {
        for (int c = 0; c < kChannels; ++c) {
            OutputRecord rec{&out[c], IRegion(out[c].rect())};
            RunProcessing(*inv, rec, InputRecord{&src.channels[c], {0, 0}});
        }
    };
    pass(); // the output tiles become private once, outside the timing
    for (auto _ : state)
        pass();
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void runMultiply(benchmark::State& state)
{
    Simd::ScopedLevelOverride level(int(state.range(0)));
    Plane& src = source();
    auto mul = MakeDataProcessing_mul(-1, -1, -1);
    std::vector<DataChannel> out(kChannels, DataChannel(ISize{kW, kH}, -1));
    // Premultiply: colour channels times alpha (channel 3), alpha times itself.
    auto pass = [&] {
        for (int c = 0; c < kChannels; ++c) {
            OutputRecord rec{&out[c], IRegion(out[c].rect())};
            RunProcessing(*mul, rec, InputRecord{&src.channels[c], {0, 0}}, InputRecord{&src.channels[3], {0, 0}});
        }
    };
    pass();
    for (auto _ : state)
        pass();
    // Counts output bytes only, although each pass reads two inputs.
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void runMemcpy(benchmark::State& state)
{
    // Filling both buffers touches their pages before timing starts.
    std::vector<uint8_t> a(kBytes, 1), b(kBytes, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), std::size_t(kBytes));
        // Nothing reads b, so without these two barriers the compiler could drop the copy.
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

} // namespace

// Rates use wall time, because the main thread's CPU time would miss work done on other threads.
BENCHMARK(runMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(runInvert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(runMultiply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
