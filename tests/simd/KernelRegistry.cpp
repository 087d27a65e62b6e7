/*
 * Builds a table that pairs each vector kernel with its reference for every combination of sample
 * types, both as plain function pointers of one signature. The adapter templates turn the untyped
 * pointers back into typed ones and put the arguments in the order each set expects. Both halves
 * of a pair come from the same adapter with only K exchanged, so a difference in results comes
 * from the kernels and not from the call. The codes stored in a member must match the adapter's
 * template arguments, since the casts from void pointers check nothing.
 */
#include "KernelRegistry.h"

#include "CodeCombos.h"

#include "datastorage/simd/ArithKernels.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"

namespace SimdTest {

namespace {

using namespace Veltrin::Simd;

// The two overloads keep constness: the output pointer resolves to this one, and the entries of in
// to the const one below. The caller must pass memory that really holds samples of code C.
template <int C>
Sample<C>* at(void* p)
{
    return static_cast<Sample<C>*>(p);
}
template <int C>
const Sample<C>* at(const void* p)
{
    return static_cast<const Sample<C>*>(p);
}

// One adapter per set: the vector entry (K = the set) or the reference (K = Reference::set).
template <class K, int Tout, int Tin>
void invert(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, Tin>(w, h, at<Tout>(o), at<Tin>(in[0]));
}
// Serves both MulFn and InvertMulFn, whose run functions take the same argument list.
template <class K, int Tout, int T1, int T2>
void twoInputs(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, T1, T2>(w, h, at<Tout>(o), at<T1>(in[0]), at<T2>(in[1]));
}
template <class K, int Tout, int T1, int T2, int T3>
void threeInputs(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, T1, T2, T3>(w, h, at<Tout>(o), at<T1>(in[0]), at<T2>(in[1]), at<T3>(in[2]));
}
// The float is handed on unconverted here, whereas the lerp adapters below first turn it into a
// sample.
template <class K, int Tout, int Ta2>
void alphaScale(int w, int h, void* o, const void* const* in, float weight, bool)
{
    K::template run<Tout, Ta2>(w, h, at<Tout>(o), at<Ta2>(in[0]), weight);
}

// The composite sets: the float after the inputs becomes each set's own
// parameter (a weight in the lerp type, an opacity or a constant alpha).
template <class K, int Tout, int Tx1, int Tx2, int Tm>
void lerpByMask(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, Tx1, Tx2, Tm>(w, h, at<Tout>(o), at<Tx1>(in[0]), at<Tx2>(in[1]), at<Tm>(in[2]));
}
// Converts the float to a sample of code W. The vector entry and the reference both get their
// weight from here, so a mismatch between them cannot stem from this conversion.
template <int W>
Sample<W> weightOf(float f)
{
    return opacityWeight<W, KernelRounding>(f);
}
// W is the type of the constant, not of an input, so in holds only two pointers although the set
// has four codes. The weight goes before the pointers in this set's run.
template <class K, int Tout, int Tx1, int Tx2, int W>
void lerpByConstant(int w, int h, void* o, const void* const* in, float k, bool)
{
    K::template run<Tout, Tx1, Tx2, W>(w, h, weightOf<W>(k), at<Tout>(o), at<Tx1>(in[0]), at<Tx2>(in[1]));
}
template <class K, int Tout, int Tx1, int Tx2, int Tm>
void lerpByScaledMask(int w, int h, void* o, const void* const* in, float k, bool)
{
    // The weight's type is worked out at compile time from the three input codes; the output code
    // has no influence on it.
    K::template run<Tout, Tx1, Tx2, Tm>(w, h, weightOf<workingType({Tx1, Tx2, Tm})>(k), at<Tout>(o), at<Tx1>(in[0]),
                                        at<Tx2>(in[1]), at<Tm>(in[2]));
}
// Inputs x1, a1, x2, a2 (a1 of x1's type).
template <class K, int Tout, int Tx1, int Tx2, int Ta2>
void blendMask(int w, int h, void* o, const void* const* in, float, bool)
{
    // Tx1 is passed twice because a1 shares the type of x1. That leaves four free codes instead of
    // five, and so 81 combinations instead of 243.
    K::template run<Tout, Tx1, Tx1, Tx2, Ta2>(w, h, at<Tout>(o), at<Tx1>(in[0]), at<Tx1>(in[1]), at<Tx2>(in[2]),
                                              at<Ta2>(in[3]));
}
// Serves both BlendScaledMaskAlphaFn and BlendConstAlphaFn: p is the trailing argument of either
// run, whatever it means to the set.
template <class K, int Tout, int Tx1, int Tx2, int Ta2>
void blendWeighted(int w, int h, void* o, const void* const* in, float p, bool)
{
    K::template run<Tout, Tx1, Tx1, Tx2, Ta2>(w, h, at<Tout>(o), at<Tx1>(in[0]), at<Tx1>(in[1]), at<Tx2>(in[2]),
                                              at<Ta2>(in[3]), p);
}
template <class K, int Tout, int Ta1, int Ta2>
void alphaUnion(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, Ta1, Ta2>(w, h, at<Tout>(o), at<Ta1>(in[0]), at<Ta2>(in[1]));
}
template <class K, int Tout, int Ta1, int Ta2>
void alphaUnionScaled(int w, int h, void* o, const void* const* in, float p, bool)
{
    K::template run<Tout, Ta1, Ta2>(w, h, at<Tout>(o), at<Ta1>(in[0]), at<Ta2>(in[1]), p);
}

// Each code is followed by a comma and the last comma is then replaced: "InvertFn<-1,-3," becomes
// "InvertFn<-1,-3>". At least one code is needed, or the opening bracket itself would be
// overwritten.
std::string nameOf(const char* set, std::initializer_list<int> codes)
{
    std::string s = std::string(set) + "<";
    for (int c : codes)
        s += std::to_string(c) + ",";
    s.back() = '>';
    return s;
}

// The member count is 9 x 2 + 27 x 4 + 81 x 7 = 693. The order is fixed by the combinations and
// the push_back calls; the fuzz target picks members by index, so a reordering changes which
// member a stored input reaches.
std::vector<KernelMember> build()
{
    std::vector<KernelMember> m;
    // The codes arrive as template arguments rather than values, which is what lets the lambda
    // instantiate the adapters with them.
    forEachCombo<2>([&]<int O, int A>() {
        // The initialisers follow the field order of KernelMember: name, output code, input codes,
        // weighted, invertible, vector, reference. The two flags are both bool, so swapping them
        // would still compile.
        m.push_back({nameOf("InvertFn", {O, A}),
                     O,
                     {A},
                     false,
                     false,
                     &invert<InvertFn, O, A>,
                     &invert<Reference::InvertFn, O, A>});
        m.push_back({nameOf("AlphaScaleFn", {O, A}),
                     O,
                     {A},
                     true,
                     false,
                     &alphaScale<AlphaScaleFn, O, A>,
                     &alphaScale<Reference::AlphaScaleFn, O, A>});
    });
    forEachCombo<3>([&]<int O, int A, int B>() {
        m.push_back({nameOf("MulFn", {O, A, B}),
                     O,
                     {A, B},
                     false,
                     false,
                     &twoInputs<MulFn, O, A, B>,
                     &twoInputs<Reference::MulFn, O, A, B>});
        m.push_back({nameOf("InvertMulFn", {O, A, B}),
                     O,
                     {A, B},
                     false,
                     false,
                     &twoInputs<InvertMulFn, O, A, B>,
                     &twoInputs<Reference::InvertMulFn, O, A, B>});
        m.push_back({nameOf("AlphaUnionFn", {O, A, B}),
                     O,
                     {A, B},
                     false,
                     false,
                     &alphaUnion<AlphaUnionFn, O, A, B>,
                     &alphaUnion<Reference::AlphaUnionFn, O, A, B>});
        m.push_back({nameOf("AlphaUnionScaledFn", {O, A, B}),
                     O,
                     {A, B},
                     true,
                     false,
                     &alphaUnionScaled<AlphaUnionScaledFn, O, A, B>,
                     &alphaUnionScaled<Reference::AlphaUnionScaledFn, O, A, B>});
    });
    forEachCombo<4>([&]<int O, int A, int B, int C>() {
        m.push_back({nameOf("Mul3Fn", {O, A, B, C}),
                     O,
                     {A, B, C},
                     false,
                     false,
                     &threeInputs<Mul3Fn, O, A, B, C>,
                     &threeInputs<Reference::Mul3Fn, O, A, B, C>});
        m.push_back({nameOf("LerpByMaskFn", {O, A, B, C}),
                     O,
                     {A, B, C},
                     false,
                     false,
                     &lerpByMask<LerpByMaskFn, O, A, B, C>,
                     &lerpByMask<Reference::LerpByMaskFn, O, A, B, C>});
        m.push_back({nameOf("LerpByScaledMaskFn", {O, A, B, C}),
                     O,
                     {A, B, C},
                     true,
                     false,
                     &lerpByScaledMask<LerpByScaledMaskFn, O, A, B, C>,
                     &lerpByScaledMask<Reference::LerpByScaledMaskFn, O, A, B, C>});
        // C is the type of the constant here.
        m.push_back({nameOf("LerpByConstantFn", {O, A, B, C}),
                     O,
                     {A, B},
                     true,
                     false,
                     &lerpByConstant<LerpByConstantFn, O, A, B, C>,
                     &lerpByConstant<Reference::LerpByConstantFn, O, A, B, C>});
        // A appears twice in the input list to match blendMask, which reads in[0] and in[1] as the
        // same type. The name carries four codes, though the member has four inputs and an output.
        m.push_back({nameOf("BlendMaskAlphaFn", {O, A, B, C}),
                     O,
                     {A, A, B, C},
                     false,
                     false,
                     &blendMask<BlendMaskAlphaFn, O, A, B, C>,
                     &blendMask<Reference::BlendMaskAlphaFn, O, A, B, C>});
        m.push_back({nameOf("BlendScaledMaskAlphaFn", {O, A, B, C}),
                     O,
                     {A, A, B, C},
                     true,
                     false,
                     &blendWeighted<BlendScaledMaskAlphaFn, O, A, B, C>,
                     &blendWeighted<Reference::BlendScaledMaskAlphaFn, O, A, B, C>});
        m.push_back({nameOf("BlendConstAlphaFn", {O, A, B, C}),
                     O,
                     {A, A, B, C},
                     true,
                     false,
                     &blendWeighted<BlendConstAlphaFn, O, A, B, C>,
                     &blendWeighted<Reference::BlendConstAlphaFn, O, A, B, C>});
    });
    return m;
}

} // namespace

const std::vector<KernelMember>& kernelMembers()
{
    // Built on the first call and kept until the program ends, so references to single members
    // stay valid. The language makes this initialisation happen once even with several threads.
    static const std::vector<KernelMember> members = build();
    return members;
}

} // namespace SimdTest
