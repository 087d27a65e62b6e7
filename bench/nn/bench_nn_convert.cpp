// Element conversion of a deblur-sized tile (512 x 512 x 3) between the types
// a model may declare and the float buffers the filters hold.

#include "nn/Tensor.h"
#include "nn/TensorConvert.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Veltrin::NN;

namespace {

// Times convert_n_to in both directions, Float32 to each type and each type to Float32, with the
// source and output buffers built before the timed loop so that only the conversion is measured.
const DataShape tile{1, 512, 512, 3};

void convertFromFloat(benchmark::State& state)
{
    const DataType target = static_cast<DataType>(state.range(0));
    Tensor src(TensorInfo(DataType::Float32, tile));
    auto* f = static_cast<float*>(src.data_rw());
    // A repeating ramp from 0 to 0.999: element 1234 gets 234 / 1000 = 0.234.
    for (int64_t i = 0; i < tile.elements(); ++i)
        f[i] = static_cast<float>(i % 1000) / 1000.0f;
    const TensorInfo dst(target, tile);
    std::vector<char> out(dst.size_bytes());
    for (auto _ : state) {
        convert_n_to(src, out.data(), dst);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * tile.elements());
    state.SetLabel(std::string(type_name(target)));
}

void convertToFloat(benchmark::State& state)
{
    const DataType source = static_cast<DataType>(state.range(0));
    Tensor src(TensorInfo(source, tile));
    // One byte pattern fills a source of any element width; read as Float32, 0x35353535 is a
    // finite value of about 6.8e-7.
    std::memset(src.data_rw(), 0x35, src.size_bytes());
    const TensorInfo dst(DataType::Float32, tile);
    std::vector<char> out(dst.size_bytes());
    for (auto _ : state) {
        convert_n_to(src, out.data(), dst);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts elements, not bytes: 1 * 512 * 512 * 3 = 786432 per iteration, so rates compare
    // across element widths.
    state.SetItemsProcessed(state.iterations() * tile.elements());
    state.SetLabel(std::string(type_name(source)));
}

} // namespace

// Both ends are included, and each number is cast straight to DataType, so renumbering that enum
// changes which types run.
BENCHMARK(convertFromFloat)->DenseRange(1, 12);
BENCHMARK(convertToFloat)->DenseRange(1, 12);
BENCHMARK_MAIN();
