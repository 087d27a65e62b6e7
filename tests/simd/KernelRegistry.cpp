#include "KernelRegistry.h"

#include "CodeCombos.h"

#include "datastorage/simd/ArithKernels.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"

namespace SimdTest {

namespace {

using namespace Veltrin::Simd;

template <int C>
Sample<C>* at(void* p) { return static_cast<Sample<C>*>(p); }
template <int C>
const Sample<C>* at(const void* p) { return static_cast<const Sample<C>*>(p); }

// One adapter per set: the vector entry (K = the set) or the reference (K = Reference::set).
template <class K, int Tout, int Tin>
void invert(int w, int h, void* o, const void* const* in, float, bool)
{
    K::template run<Tout, Tin>(w, h, at<Tout>(o), at<Tin>(in[0]));
}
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
template <class K, int Tout, int Ta2>
void alphaScale(int w, int h, void* o, const void* const* in, float weight, bool)
{
    K::template run<Tout, Ta2>(w, h, at<Tout>(o), at<Ta2>(in[0]), weight);
}

std::string nameOf(const char* set, std::initializer_list<int> codes)
{
    std::string s = std::string(set) + "<";
    for (int c : codes)
        s += std::to_string(c) + ",";
    s.back() = '>';
    return s;
}

std::vector<KernelMember> build()
{
    std::vector<KernelMember> m;
    forEachCombo<2>([&]<int O, int A>() {
        m.push_back({nameOf("InvertFn", {O, A}), O, {A}, false, false, &invert<InvertFn, O, A>,
                     &invert<Reference::InvertFn, O, A>});
        m.push_back({nameOf("AlphaScaleFn", {O, A}), O, {A}, true, false, &alphaScale<AlphaScaleFn, O, A>,
                     &alphaScale<Reference::AlphaScaleFn, O, A>});
    });
    forEachCombo<3>([&]<int O, int A, int B>() {
        m.push_back({nameOf("MulFn", {O, A, B}), O, {A, B}, false, false, &twoInputs<MulFn, O, A, B>,
                     &twoInputs<Reference::MulFn, O, A, B>});
        m.push_back({nameOf("InvertMulFn", {O, A, B}), O, {A, B}, false, false, &twoInputs<InvertMulFn, O, A, B>,
                     &twoInputs<Reference::InvertMulFn, O, A, B>});
    });
    forEachCombo<4>([&]<int O, int A, int B, int C>() {
        m.push_back({nameOf("Mul3Fn", {O, A, B, C}), O, {A, B, C}, false, false, &threeInputs<Mul3Fn, O, A, B, C>,
                     &threeInputs<Reference::Mul3Fn, O, A, B, C>});
    });
    return m;
}

} // namespace

const std::vector<KernelMember>& kernelMembers()
{
    static const std::vector<KernelMember> members = build();
    return members;
}

} // namespace SimdTest
