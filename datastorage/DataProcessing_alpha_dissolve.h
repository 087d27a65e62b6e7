#pragma once
// Dissolve: an alpha channel becomes a hard-edged dither whose share of opaque
// elements follows the alpha scaled by the weight (the layer opacity).

#include "datastorage/ProcessingFamily.h"

#include <algorithm>

namespace Veltrin::DataStorage {

// Threshold of the element at column c of a block, n rows above its bottom
// edge counted from 1, for pattern seed S and output tile T. Computed in
// unsigned arithmetic: the hash wraps modulo 2^32 by design.
uint16_t dissolveThreshold(int c, int n, int seed, int tile);

// The part every instance shares, so the seed can be set without knowing the
// instance's types.
class AlphaDissolveBase : public BaseDataProcessing {
public:
    int32_t seed = 1;
};

template <int Tout, int Tin>
class DataProcessing_alpha_dissolve : public AlphaDissolveBase {
public:
    using Weight = Simd::Sample<Tin>;

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Tin>(i); }

    void SetParameter(float p) override
    {
        parameter = p;
        if (!(p > 0.0f))
            weight = 0;
        else if constexpr (Tin == -3)
            weight = std::min(p, 1.0f);
        else
            weight = Weight(Simd::ScalarRounding::toInt<Simd::SampleOf<Tin>::max>(std::min(p, 1.0f)));
    }

    bool AlwaysClassify() const override { return weight == 0; }

    using BaseDataProcessing::Classify;
    int Classify(const void* p) override
    {
        if (uniformZero<Tin>(p))
            return 1;
        if (uniformFull<Tin>(p) && Simd::isFullScale<Tin>(weight))
            return 1;
        return weight == 0 ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* in, const ISize& size, int tile) override
    {
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        auto* a = static_cast<const Simd::Sample<Tin>*>(in);
        for (int r = 0; r < size.height; ++r, o += 64, a += 64) {
            const int n = size.height - r;
            for (int c = 0; c < size.width; ++c) {
                const uint32_t cov = coverage(a[c]);
                o[c] = cov != 0 && cov >= dissolveThreshold(c, n, seed, tile) ? Simd::fullScale<Tout>()
                                                                              : Simd::Sample<Tout>(0);
            }
        }
    }

    // Coverage of an input sample as a 16-bit value.
    uint32_t coverage(Simd::Sample<Tin> a) const
    {
        if constexpr (Tin == -1)
            return ((uint32_t(weight) * a + 127u) / 255u) * 257u;
        else if constexpr (Tin == -2)
            return (uint32_t(weight) * a + 32767u) / 65535u;
        else
            return Simd::ScalarRounding::toInt<65535>(a * weight);
    }

    // The weight of parameter 0 until SetParameter gives another.
    Weight weight = 0;
};

DataProcessingRef CreateDataProcessing_alpha_dissolve(int tout, int tin);
// A non-zero seed replaces the default pattern seed 1.
DataProcessingRef MakeDataProcessing_alpha_dissolve(int tout, int tin, int seed);

} // namespace Veltrin::DataStorage
