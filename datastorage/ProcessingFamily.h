#pragma once
// The generic frame of a processing family: argument codes, the block
// dispatch between the scalar element loop and the family's block kernel, the
// uniform-value tests of classification, and the selector that maps run-time
// sample-type codes onto the family's class-template instances.

#include "datastorage/BaseDataProcessing.h"
#include "datastorage/simd/SampleMath.h"
#include "datastorage/simd/SimdLevel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

namespace Veltrin::DataStorage {

template <int>
using ConstVoidPtr = const void*;

// Argument i's code of a family instance <Codes...>, 0 past the last one.
template <int... Codes>
constexpr int argumentCode(unsigned i)
{
    constexpr int codes[] = {Codes...};
    return i < sizeof...(Codes) ? codes[i] : 0;
}

// The uniform value behind a classification pointer.
template <int Code>
inline Simd::Sample<Code> uniformValue(const void* p)
{
    return *static_cast<const Simd::Sample<Code>*>(p);
}

template <int Code>
inline bool uniformZero(const void* p)
{
    return p && Simd::isZero<Code>(uniformValue<Code>(p));
}

template <int Code>
inline bool uniformFull(const void* p)
{
    return p && Simd::isFullScale<Code>(uniformValue<Code>(p));
}

// No block kernel: the scalar loop serves every width.
struct NoKernel {};

// Whether the run walk of whole tiles (ProcessTiles) is open to the families
// that have one: it is AVX2 code, and streaming stores, when asked for, stay
// with the per-tile walk.
inline bool tileRunsOpen() { return Simd::level() >= 2 && !Simd::streamingStores(); }

// Whether Kernel takes runs of whole tiles (runTiles) for these codes: the
// all-8-bit members of the sets that have such an entry.
template <class Kernel, class = void>
struct HasTileRuns : std::false_type {};
template <class Kernel>
struct HasTileRuns<Kernel, std::void_t<decltype(Kernel::kTileBatch)>> : std::true_type {};
template <class Kernel, int... Codes>
constexpr bool tileRuns = HasTileRuns<Kernel>::value && ((Codes == -1) && ...);

// A family whose output element is Op::apply of the inputs' elements at the
// same place. Kernel::run<Tout, Tin...> takes the blocks that pass the
// dispatch rule.
template <class Op, class Kernel, int Tout, int... Tin>
class ElementProcessing : public BaseDataProcessing {
public:
    int ArgumentType(unsigned i) const override { return argumentCode<Tout, Tin...>(i); }

    using BaseDataProcessing::Process;
    void Process(void* out, ConstVoidPtr<Tin>... in, const ISize& size, int) override
    {
        auto* o = static_cast<Simd::Sample<Tout>*>(out);
        if constexpr (!std::is_same_v<Kernel, NoKernel>) {
            if (useBlockKernel(size)) {
                Kernel::template run<Tout, Tin...>(size.width, size.height, o,
                                                   static_cast<const Simd::Sample<Tin>*>(in)...);
                return;
            }
        }
        Simd::forEachElement(
            size.width, size.height, o, [](auto... v) { return Op::template apply<Simd::ScalarRounding>(v...); },
            static_cast<const Simd::Sample<Tin>*>(in)...);
    }

    int TileBatch() const override
    {
        if constexpr (tileRuns<Kernel, Tout, Tin...>)
            if (tileRunsOpen())
                return Kernel::kTileBatch;
        return 1;
    }
    void ProcessTiles(const TileBlock* blocks, int count, int inputs) override
    {
        if constexpr (tileRuns<Kernel, Tout, Tin...>)
            if (Simd::level() >= 2)
                return Kernel::runTiles(blocks, count);
        BaseDataProcessing::ProcessTiles(blocks, count, inputs);
    }
};

// Maps codes onto Maker<codes...>::create(), trying -1, -2 and -3 in every
// position; any other code gives null.
template <template <int...> class Maker, int... Chosen>
struct CodeSelector {
    template <std::size_t N>
    static BaseDataProcessing* create(const int* codes)
    {
        if constexpr (N == 0) {
            return Maker<Chosen...>::create();
        } else {
            switch (codes[0]) {
            case -1: return CodeSelector<Maker, Chosen..., -1>::template create<N - 1>(codes + 1);
            case -2: return CodeSelector<Maker, Chosen..., -2>::template create<N - 1>(codes + 1);
            case -3: return CodeSelector<Maker, Chosen..., -3>::template create<N - 1>(codes + 1);
            default: return nullptr;
            }
        }
    }
};

// Maker that instantiates Family with the selected codes as they are.
template <template <int...> class Family>
struct NewInstance {
    template <int... Codes>
    struct Maker {
        static BaseDataProcessing* create() { return new Family<Codes...>(); }
    };
};

// Logs the refusal of unsupported codes in "lib.ds" when its critical output
// is enabled (two codes for one-input families, otherwise three).
void reportUnsupportedTypes(int a, int b);
void reportUnsupportedTypes(int a, int b, int c);

// A caller's programming error (contradictory argument types): asserts in
// debug builds, throws std::logic_error with the message otherwise.
[[noreturn]] void programmingError(const char* message);

// The factory convention: a new instance with one reference, or null after
// reporting the unsupported codes.
template <template <int...> class Family, std::size_t N>
DataProcessingRef createInstance(const std::array<int, N>& codes)
{
    BaseDataProcessing* p = CodeSelector<NewInstance<Family>::template Maker>::template create<N>(codes.data());
    if (!p) {
        if constexpr (N == 2)
            reportUnsupportedTypes(codes[0], codes[1]);
        else
            reportUnsupportedTypes(codes[0], codes[1], codes[2]);
    }
    return DataProcessingRef(p);
}

// Compositing families <Tout, Tx1, Ta1, Tx2, Ta2> exist only with Ta1 equal
// to Tx1: select over the other four and repeat Tx1.
template <template <int...> class Family>
struct NewCompositing {
    template <int... Codes>
    struct Maker;
    template <int Tout, int Tx1, int Tx2, int Ta2>
    struct Maker<Tout, Tx1, Tx2, Ta2> {
        static BaseDataProcessing* create() { return new Family<Tout, Tx1, Tx1, Tx2, Ta2>(); }
    };
};

// The factory of a compositing family: a backdrop alpha code that differs
// from the backdrop colour code is a programming error (checked before the
// codes); unsupported codes give null after the usual message.
template <template <int...> class Family>
DataProcessingRef createCompositingInstance(int tout, int tx1, int ta1, int tx2, int ta2)
{
    if (ta1 != tx1)
        programmingError("Assert x1 channelType same as a1 channelType\n");
    const int codes[] = {tout, tx1, tx2, ta2};
    BaseDataProcessing* p = CodeSelector<NewCompositing<Family>::template Maker>::template create<4>(codes);
    if (!p)
        reportUnsupportedTypes(tout, tx1, tx2);
    return DataProcessingRef(p);
}

// The factory of a compositing family whose members of each output code are
// compiled in a unit of their own: members[k] makes the member with output
// code -1 - k from the codes {tx1, tx2, ta2}, or null. Checks and messages as
// createCompositingInstance.
using CompositingMembers = BaseDataProcessing* (*)(const int* codes);
DataProcessingRef createCompositingByOutput(int tout, int tx1, int ta1, int tx2, int ta2,
                                            const CompositingMembers (&members)[3]);

// The HSL combiner <Tout, Tx1, Ta1, Tx2, Ta2, Tx3>: as above, and x3 (the
// mode result the caller computes beforehand) must be float.
template <template <int...> class Family>
struct NewHSL {
    template <int... Codes>
    struct Maker;
    template <int Tout, int Tx1, int Tx2, int Ta2>
    struct Maker<Tout, Tx1, Tx2, Ta2> {
        static BaseDataProcessing* create() { return new Family<Tout, Tx1, Tx1, Tx2, Ta2, -3>(); }
    };
};

template <template <int...> class Family>
DataProcessingRef createHSLInstance(int tout, int tx1, int ta1, int tx2, int ta2, int tx3)
{
    if (ta1 != tx1)
        programmingError("Assert a1 channelType same as x1 channelType\n");
    if (tx3 != -3)
        programmingError("Assert x3 channelType same as x1 channelType\n");
    const int codes[] = {tout, tx1, tx2, ta2};
    BaseDataProcessing* p = CodeSelector<NewHSL<Family>::template Maker>::template create<4>(codes);
    if (!p)
        reportUnsupportedTypes(tout, tx1, tx2);
    return DataProcessingRef(p);
}

} // namespace Veltrin::DataStorage
