#pragma once
// Union of a backdrop alpha a1 and a source alpha a2 weighted by an opacity:
// out = a1 + s - a1 s with s = a2 x opacity.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/Tile.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"

#include <algorithm>

namespace Veltrin::DataStorage {

enum AlphaBlendTileMode : int {
    AlphaBlendGeneral = 0,
    AlphaBlendConstantSourceAlpha = 1,
    AlphaBlendFullOpacity = 2,
    AlphaBlendFillScaledSource = 3,
    AlphaBlendScaledSource = 4,
};

template <int Tout, int Ta1, int Ta2>
class DataProcessing_alpha_blend : public BaseDataProcessing {
public:
    DataProcessing_alpha_blend() { parameter = 1.0f; }

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Ta1, Ta2>(i); }

    void SetParameter(float p) override
    {
        // A NaN opacity or weight counts as 0: the first image stays, the
        // same at every tile width, and no kernel sees NaN.
        if (p != p)
            p = 0.0f;
        parameter = p;
        clampedOpacity = p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
    }

    bool AlwaysClassify() const override { return clampedOpacity == 0.0f || clampedOpacity == 1.0f; }

    // Runs of 8-bit tiles whose backdrop alpha is uniformly 0 (the source
    // alpha scaled) go to the run walk: each tile starts a new stream that
    // the walk fetches ahead. Other tiles go the usual way.
    static constexpr int kScaledSourceTiles = 1;
    int TileBatch() const override
    {
        if constexpr (Tout == -1 && Ta2 == -1)
            if (tileRunsOpen())
                return Simd::AlphaScaleFn::kTileBatch;
        return 1;
    }
    int TileBatchKind(const void* const* uniform) override
    {
        return uniformZero<Ta1>(uniform[0]) && !uniform[1] ? kScaledSourceTiles : 0;
    }
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        if constexpr (Tout == -1 && Ta2 == -1)
            if (Simd::level() >= 2 && count > 0 && blocks[0].kind == kScaledSourceTiles)
                return Simd::AlphaScaleFn::runTiles(blocks, count, clampedOpacity);
        BaseDataProcessing::ProcessTiles(blocks, count, inputs);
    }

    using BaseDataProcessing::Classify;
    int Classify(const void* u1, const void* u2) override
    {
        const float o = clampedOpacity;
        if (o == 0.0f)
            return 1;
        if (uniformFull<Ta1>(u1))
            return 1;
        if (uniformZero<Ta1>(u1)) {
            if (!u2) {
                tileMode = AlphaBlendScaledSource;
                return 0;
            }
            const auto v = uniformValue<Ta2>(u2);
            if (scaled(v) == v)
                return 2;
            tileMode = AlphaBlendFillScaledSource;
            return -1;
        }
        if (!u2) {
            tileMode = o == 1.0f ? AlphaBlendFullOpacity : AlphaBlendGeneral;
            return 0;
        }
        if (uniformZero<Ta2>(u2))
            return 1;
        if (uniformFull<Ta2>(u2) && o == 1.0f)
            return 2;
        tileMode = AlphaBlendConstantSourceAlpha;
        return u1 ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* in1, const void* in2, const ISize& size, int) override
    {
        using R = Simd::ScalarRounding;
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        auto* a1 = static_cast<const Simd::Sample<Ta1>*>(in1);
        auto* a2 = static_cast<const Simd::Sample<Ta2>*>(in2);
        const int mode = tileMode;
        tileMode = AlphaBlendGeneral;
        const float op = clampedOpacity;
        const int w = size.width, h = size.height;
        const bool kernel = mode != AlphaBlendFillScaledSource && useBlockKernel(size);
        switch (mode) {
        case AlphaBlendFullOpacity:
            if (kernel)
                return Simd::AlphaUnionFn::run<Tout, Ta1, Ta2>(w, h, o, a1, a2);
            return Simd::forEachElement(
                w, h, o,
                [](auto x, auto y) {
                    return Simd::storeUnit<Tout, R>(
                        Simd::alphaUnion(Simd::unitValue<Ta1>(x), Simd::unitValue<Ta2>(y)));
                },
                a1, a2);
        case AlphaBlendFillScaledSource: {
            const auto v = Simd::convert<Tout, Ta2, R>(scaled(a2[0]));
            return Simd::forEachElement(
                w, h, o, [v](auto) { return v; }, a2);
        }
        case AlphaBlendScaledSource: {
            if (kernel)
                return Simd::AlphaScaleFn::run<Tout, Ta2>(w, h, o, a2, op);
            const auto wt = Simd::opacityWeight<Ta2, R>(op);
            return Simd::forEachElement(
                w, h, o, [wt](auto s) { return Simd::alphaScaled<Tout, Ta2, R>(s, wt); }, a2);
        }
        case AlphaBlendConstantSourceAlpha: {
            const Simd::Sample<Ta2> s = scaled(a2[0]);
            if (kernel) {
                // Both paths take the source alpha scaled once in its own
                // type (a scaling in float would differ from the loop's by
                // more than a rounding tie); the kernel reads it as a tile.
                alignas(16) Simd::Sample<Ta2> fill[kTileElements];
                std::fill_n(fill, kTileElements, s);
                return Simd::AlphaUnionFn::run<Tout, Ta1, Ta2>(w, h, o, a1, fill);
            }
            const float sa = Simd::unitValue<Ta2>(s);
            return Simd::forEachElement(
                w, h, o,
                [sa](auto x) { return Simd::storeUnit<Tout, R>(Simd::alphaUnion(Simd::unitValue<Ta1>(x), sa)); }, a1);
        }
        default:
            if (kernel)
                return Simd::AlphaUnionScaledFn::run<Tout, Ta1, Ta2>(w, h, o, a1, a2, op);
            return Simd::forEachElement(
                w, h, o,
                [op](auto x, auto y) {
                    return Simd::storeUnit<Tout, R>(
                        Simd::alphaUnion(Simd::unitValue<Ta1>(x), Simd::unitValue<Ta2>(y) * op));
                },
                a1, a2);
        }
    }

    // A source alpha sample scaled by the opacity in its own type.
    Simd::Sample<Ta2> scaled(Simd::Sample<Ta2> v) const
    {
        using R = Simd::ScalarRounding;
        if constexpr (Ta2 == -3)
            return clampedOpacity * v;
        else
            return Simd::scaleBy<Ta2, R>(v, Simd::opacityWeight<Ta2, R>(clampedOpacity));
    }

    float clampedOpacity = 1.0f;
    int tileMode = AlphaBlendGeneral;
};

DataProcessingRef CreateDataProcessing_alpha_blend(int tout, int ta1, int ta2);
DataProcessingRef MakeDataProcessing_alpha_blend(int tout, int ta1, int ta2);

} // namespace Veltrin::DataStorage
