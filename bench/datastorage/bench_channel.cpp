// Channel fill, copy and 8-bit to float conversion beside memcpy of the same
// bytes, on one 4096 x 4096 channel. Compare bytes_per_second across rows.
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataChannel.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kSide = 4096;
constexpr std::size_t kPixels = std::size_t(kSide) * kSide;

DataChannel variedChannel(ChannelType type)
{
    DataChannel c(ISize{kSide, kSide}, type);
    for (int n = 0; n < c.tileCount(); ++n) {
        DataChannel::TileReadWrite w(c, n, 0);
        for (int i = 0; i < 4096 * c.elementSize(); ++i)
            w.data()[i] = uint8_t(i * 31 + n);
    }
    return c;
}

void BM_Memcpy(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(state.range(0));
    std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy)->Arg(int64_t(kPixels))->Arg(int64_t(kPixels) * 4)->Unit(benchmark::kMillisecond);

// Fills that write elements: every tile partly covered (63 of 64 columns).
void BM_FillElements(benchmark::State& state)
{
    DataChannel c = variedChannel(-1);
    uint8_t v = 1;
    for (auto _ : state) {
        v = uint8_t(v ^ 3);
        for (int ty = 0; ty < c.tilesDown(); ++ty)
            for (int tx = 0; tx < c.tilesAcross(); ++tx)
                c.fill(IRect{tx * 64, ty * 64, tx * 64 + 63, ty * 64 + 64}, &v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_FillElements)->Unit(benchmark::kMillisecond);

// A whole-channel fill: every tile becomes the shared constant tile.
void BM_FillWhole(benchmark::State& state)
{
    DataChannel c = variedChannel(-1);
    uint8_t v = 1;
    for (auto _ : state) {
        v = uint8_t(v ^ 3);
        c.fill(c.rect(), &v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_FillWhole)->Unit(benchmark::kMillisecond);

// Copy shifted by half a tile: every element is copied.
void BM_CopyShifted(benchmark::State& state)
{
    const DataChannel src = variedChannel(-1);
    DataChannel dst = variedChannel(-1);
    for (auto _ : state)
        DataChannel::copyRect(dst, src, IRect{0, 0, kSide - 32, kSide - 32}, IPoint{32, 32});
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSide - 32) * (kSide - 32));
}
BENCHMARK(BM_CopyShifted)->Unit(benchmark::kMillisecond);

// Tile-aligned copy: tiles are shared, nothing is copied.
void BM_CopyAligned(benchmark::State& state)
{
    const DataChannel src = variedChannel(-1);
    DataChannel dst(ISize{kSide, kSide}, -1);
    for (auto _ : state)
        DataChannel::copyRect(dst, src, src.rect(), IPoint{0, 0});
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_CopyAligned)->Unit(benchmark::kMillisecond);

// Converting copy of a whole channel, 8-bit to float (bytes counted on the source side).
void BM_ConvertChannelU8ToFloat(benchmark::State& state)
{
    const DataChannel src = variedChannel(-1);
    for (auto _ : state) {
        DataChannel f(src, -3);
        benchmark::DoNotOptimize(f.tileCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_ConvertChannelU8ToFloat)->Unit(benchmark::kMillisecond);

// Converting copy into an existing float channel (no tile allocation).
void BM_CopyRectU8ToFloat(benchmark::State& state)
{
    const DataChannel src = variedChannel(-1);
    DataChannel dst = variedChannel(-3);
    for (auto _ : state)
        DataChannel::copyRect(dst, src, src.rect(), IPoint{0, 0});
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_CopyRectU8ToFloat)->Unit(benchmark::kMillisecond);

// The bare run converter over one buffer.
void BM_ConvertSamplesU8ToFloat(benchmark::State& state)
{
    std::vector<uint8_t> a(kPixels, 7);
    std::vector<float> b(kPixels);
    for (auto _ : state) {
        ConvertSamples(b.data(), a.data(), -3, -1, int(kPixels));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_ConvertSamplesU8ToFloat)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
