// The blend-mode members of the kernel registry (KernelRegistry.h).
#include "KernelRegistry.h"

#include "CodeCombos.h"

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/ComparisonModes.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

namespace SimdTest {

namespace {

using namespace Veltrin::Simd;

// The vector entry (K = a kernel set) or its reference (K = Reference::set).
template <class K, int Tout, int Tx1, int Tx2, int Ta2>
void blend(int w, int h, void* o, const void* const* in, float opacity, bool inverted)
{
    K::template run<Tout, Tx1, Tx1, Tx2, Ta2>(w, h, inverted, static_cast<Sample<Tout>*>(o),
                                              static_cast<const Sample<Tx1>*>(in[0]),
                                              static_cast<const Sample<Tx1>*>(in[1]),
                                              static_cast<const Sample<Tx2>*>(in[2]), opacity,
                                              static_cast<const Sample<Ta2>*>(in[3]));
}

template <class Mode>
void add(std::vector<KernelMember>& m, const char* set)
{
    forEachCombo<4>([&]<int O, int X1, int X2, int A2>() {
        std::string name = std::string(set) + "<";
        for (int c : {O, X1, X1, X2, A2})
            name += std::to_string(c) + ",";
        name.back() = '>';
        m.push_back({name, O, {X1, X1, X2, A2}, true, true, &blend<BlendFn<Mode>, O, X1, X2, A2>,
                     &blend<Reference::BlendFn<Mode>, O, X1, X2, A2>});
    });
}

std::vector<KernelMember> build()
{
    std::vector<KernelMember> m;
    add<internalFuncLighten>(m, "LightenFn");
    add<internalFuncDarken>(m, "DarkenFn");
    add<internalFuncScreen>(m, "ScreenFn");
    add<internalFuncMultiply>(m, "MultiplyFn");
    add<internalFuncSubtract>(m, "SubtractFn");
    add<internalFuncDivide>(m, "DivideFn");
    add<internalFuncDifference>(m, "DifferenceFn");
    add<internalFuncExclusion>(m, "ExclusionFn");
    add<internalFuncColorDodge>(m, "ColorDodgeFn");
    add<internalFuncPlus>(m, "PlusFn");
    add<internalFuncColorBurn>(m, "ColorBurnFn");
    add<internalFuncOverlay>(m, "OverlayFn");
    add<internalFuncHardLight>(m, "HardLightFn");
    add<internalFuncSoftLight>(m, "SoftLightFn");
    return m;
}

} // namespace

const std::vector<KernelMember>& blendMembers()
{
    static const std::vector<KernelMember> members = build();
    return members;
}

} // namespace SimdTest
