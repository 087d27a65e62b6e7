#pragma once
// Test helper: every member of the vector kernel sets beside its
// Simd::Reference namesake, behind one signature, for the table test and the
// differential fuzz target.

#include <string>
#include <vector>

namespace SimdTest {

struct KernelMember {
    // The set and the codes, e.g. "MulFn<-1,-1,-3>".
    std::string name;
    int out = 0;
    std::vector<int> in;
    // Takes the float after the inputs (AlphaScaleFn; an opacity, weight or
    // constant of the composite sets; the opacity of the blend modes).
    bool weighted = false;
    // Takes the inverted flag (blend modes).
    bool invertible = false;
    using Fn = void (*)(int width, int height, void* out, const void* const* in, float weight, bool inverted);
    Fn vector = nullptr;
    Fn reference = nullptr;
};

// All 693 members: InvertFn 9, MulFn 27, InvertMulFn 27, Mul3Fn 81,
// AlphaScaleFn 9; LerpByMaskFn, LerpByScaledMaskFn, LerpByConstantFn,
// BlendMaskAlphaFn, BlendScaledMaskAlphaFn, BlendConstAlphaFn 81 each;
// AlphaUnionFn, AlphaUnionScaledFn 27 each.
const std::vector<KernelMember>& kernelMembers();

// The members of the blend modes' kernel sets (LightenFn, DarkenFn,
// ScreenFn, MultiplyFn, SubtractFn, DivideFn, DifferenceFn, ExclusionFn, ...),
// 81 each, inputs x1, a1, x2, a2 (HSLFn: and the float mode result x3).
const std::vector<KernelMember>& blendMembers();

inline int sampleSize(int code) { return code == -1 ? 1 : code == -2 ? 2 : 4; }

} // namespace SimdTest
