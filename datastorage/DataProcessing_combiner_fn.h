#pragma once
// The separable blend-mode combiner: composites a source colour x2 with
// alpha a2, scaled by an opacity, over a backdrop colour x1 with alpha a1
// and writes the result colour (the result alpha is the alpha blend
// family's job). A family is this template with its mode (a functor of
// simd/*Modes.h) and its vector kernel set, and adds nothing: the families
// of the blend-mode table are declared in DataProcessing_separable.h.
//
// inverted composites the complemented colours and complements the result,
// which turns a mode into its dual (CMYK planes); alphas are never
// complemented. Set it after creation, before the first run.
//
// With a sixth code Tx3 the combiner takes a fifth input x3, a float mode
// result computed beforehand (the non-separable modes), and hands it to the
// mode's numerator as stored; it then runs only through the five-input
// driver.

#include "datastorage/ProcessingFamily.h"
#include "datastorage/simd/BlendBytesAvx2.h"
#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/OpaqueBytes.h"

#include <type_traits>

namespace Veltrin::DataStorage {

template <class Mode, class Kernel, int Tout, int Tx1, int Ta1, int Tx2, int Ta2, int... Tx3>
class DataProcessing_combiner_fn : public BaseDataProcessing {
    static_assert(Tx1 == Ta1, "the backdrop alpha has the backdrop colour's type");
    static constexpr bool fiveInputs = sizeof...(Tx3) == 1;
    static_assert(sizeof...(Tx3) == 0 || (fiveInputs && ((Tx3 == -3) && ...)), "x3 is one float input");
    static constexpr bool hasKernel = !std::is_same_v<Kernel, NoKernel> && !std::is_same_v<Kernel, Simd::VoidFn>;
    // Modes whose opaque 8-bit result is a function of the two colours
    // (Mode::opaque8) take it directly on opaque tiles at full opacity.
    static constexpr bool opaqueBytes = requires { Mode::opaque8; }
    &&Tout == -1 && Tx1 == -1 && Tx2 == -1;
    // The all-8-bit members of a mode's own kernel set have eight-lane AVX2
    // code of their own.
    static constexpr bool bytesKernel = !fiveInputs && std::is_same_v<Kernel, Simd::BlendFn<Mode>> && Tout == -1 &&
                                        Tx1 == -1 && Tx2 == -1 && Ta2 == -1;

    using Out = Simd::Sample<Tout>;
    using X1 = Simd::Sample<Tx1>;
    using A1 = Simd::Sample<Ta1>;
    using X2 = Simd::Sample<Tx2>;
    using A2 = Simd::Sample<Ta2>;
    // The block kernel, x3 last where there is one.
    using BlockFn = void (*)(int, int, bool, Out*, const X1*, const A1*, const X2*, float, const A2*,
                             const Simd::Sample<Tx3>*...);
    using OpaqueFn = void (*)(const Simd::OpaqueRows&, uint8_t*, const uint8_t*, const uint8_t*);

public:
    DataProcessing_combiner_fn() { parameter = 1.0f; }

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Tx1, Ta1, Tx2, Ta2, Tx3...>(i); }

    // The opacity is the parameter limited to [0, 1]; -0.0 gives +0.0, and so
    // does NaN, which would otherwise turn a layer white or black by width.
    void SetParameter(float p) override
    {
        parameter = p;
        opacity = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;
    }

    bool AlwaysClassify() const override { return opacity == 0.0f; }

    // Nothing of the source shows (opacity 0, or a uniform zero source alpha
    // tile): the backdrop colour. Four uniform tiles: one element.
    using BaseDataProcessing::Classify;
    int Classify(const void* x1, const void* a1, const void* x2, const void* a2) override
    {
        if constexpr (fiveInputs)
            return BaseDataProcessing::Classify(x1, a1, x2, a2);
        if (opacity == 0.0f || uniformZero<Ta2>(a2))
            return 1;
        if constexpr (opaqueBytes)
            opaqueTile = path().opaque && uniformFull<Ta1>(a1) && uniformFull<Ta2>(a2);
        return x1 && a1 && x2 && a2 ? -1 : 0;
    }

    // Runs of opaque 8-bit tiles at full opacity (both alphas uniformly full,
    // both colours varied) go to the run walk: each tile starts a new stream
    // per colour that the walk fetches ahead. Other tiles go the usual way.
    static constexpr int kOpaqueTiles = 1;
    int TileBatch() const override { return path().tileRuns ? kOpaqueTileBatch : 1; }
    int TileBatchKind(const void* const* uniform) override
    {
        if constexpr (opaqueBytes && !fiveInputs)
            if (!uniform[0] && !uniform[2] && uniformFull<Ta1>(uniform[1]) && uniformFull<Ta2>(uniform[3]))
                return kOpaqueTiles;
        return 0;
    }
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        if constexpr (opaqueBytes && !fiveInputs)
            if (path().avx2 && count > 0 && blocks[0].kind == kOpaqueTiles)
                // The rounding of the kernel path, which whole tiles take at this level.
                return Simd::Avx2::opaqueTiles({Mode::opaque8, inverted, hasKernel, 64, 64}, blocks, count);
        BaseDataProcessing::ProcessTiles(blocks, count, inputs);
    }

    // Five inputs: where both alphas are uniformly zero nothing covers, and
    // every element keeps its own backdrop colour (input 1; nothing to do in
    // place). A uniform zero source alpha alone is left to the loop.
    int Classify(const void* x1, const void* a1, const void* x2, const void* a2, const void* x3) override
    {
        if constexpr (!fiveInputs)
            return BaseDataProcessing::Classify(x1, a1, x2, a2, x3);
        if (opacity == 0.0f || (uniformZero<Ta1>(a1) && uniformZero<Ta2>(a2)))
            return 1;
        return x1 && a1 && x2 && a2 && x3 ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* in1, const void* in2, const void* in3, const void* in4, const ISize& size,
                 int) override
    {
        if constexpr (!fiveInputs) {
            auto* o = static_cast<Out*>(out);
            auto* x1 = static_cast<const X1*>(in1);
            auto* a1 = static_cast<const A1*>(in2);
            auto* x2 = static_cast<const X2*>(in3);
            auto* a2 = static_cast<const A2*>(in4);
            const Path& p = path();
            if constexpr (opaqueBytes) {
                const bool opaque = opaqueTile;
                opaqueTile = false;
                if (opaque) {
                    // The rounding of the path (loop or kernel) that the piece would take otherwise.
                    const bool kernel = p.block && blockWidth(size);
                    return p.opaqueRun({Mode::opaque8, inverted, kernel, size.width, size.height}, o, x1, x2);
                }
            }
            if (p.block && blockWidth(size))
                return p.block(size.width, size.height, inverted, o, x1, a1, x2, opacity, a2);
            runLoop(p, size, o, x1, a1, x2, a2);
        }
    }

    void Process(void* out, const void* in1, const void* in2, const void* in3, const void* in4, const void* in5,
                 const ISize& size, int) override
    {
        if constexpr (fiveInputs) {
            auto* o = static_cast<Out*>(out);
            auto* x1 = static_cast<const X1*>(in1);
            auto* a1 = static_cast<const A1*>(in2);
            auto* x2 = static_cast<const X2*>(in3);
            auto* a2 = static_cast<const A2*>(in4);
            auto* x3 = static_cast<const float*>(in5);
            const Path& p = path();
            if (p.block && blockWidth(size))
                return p.block(size.width, size.height, inverted, o, x1, a1, x2, opacity, a2, x3);
            runLoop(p, size, o, x1, a1, x2, a2, x3);
        }
    }

    float opacity = 1.0f;

private:
    static constexpr int kOpaqueTileBatch = 32;

    // The code path of this processor: which walk, kernel and loop variant
    // its pieces take. Chosen in one place, choosePath, for what it was set up
    // with (opacity, inverted) at the SIMD level and store mode it runs at,
    // and held: it is chosen again only when one of those has changed since
    // (inverted is set after creation; tests lower the level).
    struct Path {
        float opacity = -1.0f; // what it was chosen for; -1: not chosen yet
        bool inverted = false;
        int level = -1;
        bool streaming = false;
        bool opaque = false;   // opaque 8-bit pieces take Mode::opaque8 (at full opacity)
        bool tileRuns = false; // runs of whole opaque tiles go to the AVX2 run walk
        bool avx2 = false;     // the run walk takes the batches it is given
        OpaqueFn opaqueRun = nullptr;
        BlockFn block = nullptr; // the block kernel; null: the loop serves every width
        bool scaled = false;     // the loop variant: opacity below 1 (inverted is the other flag)
    };

    const Path& path() const
    {
        const int level = Simd::level();
        const bool streaming = Simd::streamingStores();
        if (path_.opacity != opacity || path_.inverted != inverted || path_.level != level ||
            path_.streaming != streaming)
            path_ = choosePath(level, streaming);
        return path_;
    }

    Path choosePath(int level, bool streaming) const
    {
        Path p;
        p.opacity = opacity;
        p.inverted = inverted;
        p.level = level;
        p.streaming = streaming;
        const bool full = opacity == 1.0f;
        if constexpr (opaqueBytes) {
            p.opaque = full;
            p.avx2 = level >= 2;
            p.tileRuns = !fiveInputs && full && level >= 2 && !streaming;
            p.opaqueRun = level >= 2 ? OpaqueFn(&Simd::Avx2::opaqueBytes) : OpaqueFn(&Simd::opaqueBytes);
        }
        if constexpr (hasKernel) {
            if constexpr (bytesKernel)
                p.block = level >= 2 ? BlockFn(&Simd::Avx2::BlendBytesFn<Mode>::run) : nullptr;
            if (level > 0 && !p.block)
                p.block = &Kernel::template run<Tout, Tx1, Ta1, Tx2, Ta2>;
        }
        p.scaled = !full;
        return p;
    }

    // The block kernel takes blocks wider than one element whose width is a
    // multiple of 16 (the processor's level is in the path).
    static bool blockWidth(const ISize& size) { return size.width > 1 && size.width % 16 == 0; }

    mutable Path path_;

    // The piece that Classify saw has opaque alphas on both sides (reset by
    // the next Process: pieces without a uniform input are not classified).
    bool opaqueTile = false;

    // The path's loop variant, called directly so that it is compiled into
    // Process: the flag and an opacity of 1 are constants inside it.
    template <class... X3>
    void runLoop(const Path& p, const ISize& size, Out* o, const X1* x1, const A1* a1, const X2* x2, const A2* a2,
                 const X3*... x3) const
    {
        if (p.inverted)
            p.scaled ? loop<true, true>(size, o, x1, a1, x2, a2, x3...)
                     : loop<true, false>(size, o, x1, a1, x2, a2, x3...);
        else
            p.scaled ? loop<false, true>(size, o, x1, a1, x2, a2, x3...)
                     : loop<false, false>(size, o, x1, a1, x2, a2, x3...);
    }

    template <bool Inverted, bool Scaled, class... X3>
    void loop(const ISize& size, Out* o, const X1* x1, const A1* a1, const X2* x2, const A2* a2,
              const X3*... x3) const
    {
        const float op = opacity;
        Simd::forEachElement(
            size.width, size.height, o,
            [op](auto x, auto a, auto y, auto s, auto... b) {
                return Simd::blendElement<Mode, Simd::ScalarBlend, Tout, Tx1, Tx2, Ta2, Scaled>(x, a, y, s, op,
                                                                                                Inverted, b...);
            },
            x1, a1, x2, a2, x3...);
    }
};

// The members of a combiner family with one output code, from the codes
// tx1, tx2, ta2: each output type is compiled in a unit of its own
// (explicit instances in the units DataProcessing_<family>_U8/_U16/_F32.cpp
// written at configure time).
template <template <int...> class Family, int Tout>
BaseDataProcessing* createCombinerMembers(const int* codes)
{
    return CodeSelector<NewCompositing<Family>::template Maker, Tout>::template create<3>(codes);
}

// The factory of a combiner family. A new instance has opacity 1 and is
// not inverted.
template <template <int...> class Family>
DataProcessingRef createCombiner(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCompositingByOutput(
        tout, tx1, ta1, tx2, ta2,
        {createCombinerMembers<Family, -1>, createCombinerMembers<Family, -2>, createCombinerMembers<Family, -3>});
}

// The member units of a family: declared beside it, instantiated in
// DataProcessing_<family>_U8/_U16/_F32.cpp.
#define LUMIDOR_COMBINER_UNITS(Family)                                                                               \
    extern template BaseDataProcessing* createCombinerMembers<Family, -1>(const int*);                               \
    extern template BaseDataProcessing* createCombinerMembers<Family, -2>(const int*);                               \
    extern template BaseDataProcessing* createCombinerMembers<Family, -3>(const int*);
#define LUMIDOR_COMBINER_MEMBERS(Family, Tout)                                                                       \
    template BaseDataProcessing* createCombinerMembers<Family, Tout>(const int*);

} // namespace Veltrin::DataStorage
