#pragma once
// Adds a blend mode's kernel members, every sample-type combination, beside
// their references. The modes are spread over a few units, each its own, so
// that the reference instantiations compile in parallel.
#include "KernelRegistry.h"

#include "CodeCombos.h"

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/ComparisonModes.h"
#include "datastorage/simd/ComponentModes.h"
#include "datastorage/simd/ContrastModes.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

#include <string>
#include <type_traits>
#include <vector>

namespace SimdTest::BlendMembers {

using namespace Veltrin::Simd;

// The vector entry (K = a kernel set) or its reference (K = Reference::set).
template <class K, int Tout, int Tx1, int Tx2, int Ta2>
void blend(int w, int h, void* o, const void* const* in, float opacity, bool inverted)
{
    K::template run<Tout, Tx1, Tx1, Tx2, Ta2>(
        w, h, inverted, static_cast<Sample<Tout>*>(o), static_cast<const Sample<Tx1>*>(in[0]),
        static_cast<const Sample<Tx1>*>(in[1]), static_cast<const Sample<Tx2>*>(in[2]), opacity,
        static_cast<const Sample<Ta2>*>(in[3]));
}

// Five inputs: x3, the float mode result, last (BlendResultFn).
template <class K, int Tout, int Tx1, int Tx2, int Ta2>
void blendResult(int w, int h, void* o, const void* const* in, float opacity, bool inverted)
{
    K::template run<Tout, Tx1, Tx1, Tx2, Ta2>(
        w, h, inverted, static_cast<Sample<Tout>*>(o), static_cast<const Sample<Tx1>*>(in[0]),
        static_cast<const Sample<Tx1>*>(in[1]), static_cast<const Sample<Tx2>*>(in[2]), opacity,
        static_cast<const Sample<Ta2>*>(in[3]), static_cast<const float*>(in[4]));
}

template <class Mode>
void add(std::vector<KernelMember>& m, const char* set)
{
    forEachCombo<4>([&]<int O, int X1, int X2, int A2>() {
        std::string name = std::string(set) + "<";
        for (int c : {O, X1, X1, X2, A2})
            name += std::to_string(c) + ",";
        name.back() = '>';
        if constexpr (std::is_same_v<Mode, internalFuncHSL>)
            m.push_back({name,
                         O,
                         {X1, X1, X2, A2, -3},
                         true,
                         true,
                         &blendResult<BlendResultFn<Mode>, O, X1, X2, A2>,
                         &blendResult<Reference::BlendResultFn<Mode>, O, X1, X2, A2>});
        else
            m.push_back({name,
                         O,
                         {X1, X1, X2, A2},
                         true,
                         true,
                         &blend<BlendFn<Mode>, O, X1, X2, A2>,
                         &blend<Reference::BlendFn<Mode>, O, X1, X2, A2>});
    });
}

// One per unit.
void addLightenToSubtract(std::vector<KernelMember>& m);
void addDivideToPlus(std::vector<KernelMember>& m);
void addBurnAndLight(std::vector<KernelMember>& m);

} // namespace SimdTest::BlendMembers
