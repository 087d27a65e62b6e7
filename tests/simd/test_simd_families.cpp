// The simple families at SIMD levels 0, 1 and 2: over widths 1 to 80 and a whole
// tile as one row, each Process writes its element operation with the
// rounding of the path that the dispatch rule picks (the block kernel for
// widths that are multiples of 16 from level 1 on, the scalar loop otherwise).

#include "CodeCombos.h"
#include "KernelCheck.h"

#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

template <int C>
using S = Simd::Sample<C>;

constexpr int kSamples = 64 * 64 + 64;

template <int C>
std::vector<S<C>> samples(std::mt19937& rng)
{
    const SimdTest::Bits bits = [&] { return uint32_t(rng()); };
    std::vector<S<C>> v(kSamples);
    for (auto& x : v) {
        if constexpr (C == -3)
            x = SimdTest::interestingFloat(bits);
        else
            x = S<C>(rng());
    }
    return v;
}

template <class T>
bool same(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
    else
        return a == b;
}

// The sizes: every width from 1 to 80 as one row, a few blocks of several
// rows, and a whole tile as one row.
std::vector<ISize> sizes()
{
    std::vector<ISize> s;
    for (int w = 1; w <= 80; ++w)
        s.push_back({w, 1});
    for (ISize b : {ISize{16, 3}, ISize{48, 64}, ISize{15, 4}, ISize{64, 2}, ISize{4096, 1}})
        s.push_back(b);
    return s;
}

// Runs process(size, out) and expects, element by element, what op gives with
// the rounding of the path that a block of this size takes at this level.
template <int Tout, class Process, class Expected>
void expectPaths(const std::string& name, Process process, Expected expected)
{
    for (const ISize size : sizes()) {
        std::vector<S<Tout>> out(kSamples, S<Tout>(0)), want(out);
        process(size, out.data());
        const bool kernel = useBlockKernel(size);
        if (kernel)
            expected(size, want.data(), Simd::KernelRounding{});
        else
            expected(size, want.data(), Simd::ScalarRounding{});
        for (int i = 0; i < kSamples; ++i) {
            if (!same(out[i], want[i])) {
                std::ostringstream m;
                m << name << " " << size.width << "x" << size.height << (kernel ? " kernel" : " loop") << ": element "
                  << i << " " << double(out[i]) << " expected " << double(want[i]);
                FAIL() << m.str();
            }
        }
    }
}

std::string nameOf(const char* family, std::initializer_list<int> codes)
{
    std::string s = family;
    for (int c : codes)
        s += " " + std::to_string(c);
    return s;
}

class SimpleFamilies : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Level 2 sends the all-8-bit members to AVX2 code of their own.
        if (Simd::detectLevel() < GetParam())
            GTEST_SKIP() << "SIMD level " << Simd::detectLevel();
    }
    Simd::ScopedLevelOverride level{GetParam()};
    std::mt19937 rng{uint32_t(1000 + GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Level, SimpleFamilies, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

} // namespace

TEST_P(SimpleFamilies, InvertFollowsItsPath)
{
    SimdTest::forEachCombo<2>([&]<int O, int A>() {
        auto p = MakeDataProcessing_invert(O, A);
        const auto a = samples<A>(rng);
        expectPaths<O>(
            nameOf("invert", {O, A}), [&](ISize s, S<O>* o) { p->Process(o, a.data(), s, 0); },
            [&]<class R>(ISize s, S<O>* o, R) {
                Simd::forEachElement(
                    s.width, s.height, o, [](auto x) { return Simd::InvertOp<O, A>::template apply<R>(x); },
                    a.data());
            });
    });
}

TEST_P(SimpleFamilies, MultiplyAndInvertedMultiplyFollowTheirPaths)
{
    SimdTest::forEachCombo<3>([&]<int O, int A, int B>() {
        const auto a = samples<A>(rng);
        const auto b = samples<B>(rng);
        auto mul = MakeDataProcessing_mul(O, A, B);
        expectPaths<O>(
            nameOf("mul", {O, A, B}), [&](ISize s, S<O>* o) { mul->Process(o, a.data(), b.data(), s, 0); },
            [&]<class R>(ISize s, S<O>* o, R) {
                Simd::forEachElement(
                    s.width, s.height, o,
                    [](auto x, auto y) { return Simd::MulOp<O, A, B>::template apply<R>(x, y); }, a.data(), b.data());
            });
        auto imul = MakeDataProcessing_invert_mul(O, A, B);
        expectPaths<O>(
            nameOf("invert_mul", {O, A, B}), [&](ISize s, S<O>* o) { imul->Process(o, a.data(), b.data(), s, 0); },
            [&]<class R>(ISize s, S<O>* o, R) {
                Simd::forEachElement(
                    s.width, s.height, o,
                    [](auto x, auto y) { return Simd::InvertMulOp<O, A, B>::template apply<R>(x, y); }, a.data(),
                    b.data());
            });
    });
}

TEST_P(SimpleFamilies, ThreeWayMultiplyFollowsItsPath)
{
    SimdTest::forEachCombo<4>([&]<int O, int A, int B, int C>() {
        const auto a = samples<A>(rng);
        const auto b = samples<B>(rng);
        const auto c = samples<C>(rng);
        auto p = MakeDataProcessing_mul3(O, A, B, C);
        expectPaths<O>(
            nameOf("mul3", {O, A, B, C}),
            [&](ISize s, S<O>* o) { p->Process(o, a.data(), b.data(), c.data(), s, 0); },
            [&]<class R>(ISize s, S<O>* o, R) {
                Simd::forEachElement(
                    s.width, s.height, o,
                    [](auto x, auto y, auto z) { return Simd::Mul3Op<O, A, B, C>::template apply<R>(x, y, z); },
                    a.data(), b.data(), c.data());
            });
    });
}

TEST_P(SimpleFamilies, AlphaBlendOverTransparentBackdropScalesTheSource)
{
    // Backdrop alpha uniformly 0, source alpha varying: out = a2 x opacity.
    const float halfLevel = 0.5f / 255.0f; // w8 is 0 in the kernel, 1 in the loop
    SimdTest::forEachCombo<3>([&]<int O, int A1, int A2>() {
        const auto a1 = samples<A1>(rng);
        const auto a2 = samples<A2>(rng);
        auto p = MakeDataProcessing_alpha_blend(O, A1, A2);
        const S<A1> zero = 0;
        for (float opacity : {0.5f, 0.3f, 1.0f, halfLevel}) {
            p->SetParameter(opacity);
            expectPaths<O>(
                nameOf("alpha_blend", {O, A1, A2}) + " opacity " + std::to_string(opacity),
                [&](ISize s, S<O>* o) {
                    ASSERT_EQ(p->Classify(&zero, nullptr), 0);
                    p->Process(o, a1.data(), a2.data(), s, 0);
                },
                [&]<class R>(ISize s, S<O>* o, R) {
                    const auto w = Simd::opacityWeight<A2, R>(opacity);
                    Simd::forEachElement(
                        s.width, s.height, o, [w](auto x) { return Simd::alphaScaled<O, A2, R>(x, w); }, a2.data());
                });
        }
    });
}

TEST_P(SimpleFamilies, AHalfwayFloatShowsWhichPathRan)
{
    // in2 * 255 is exactly 206.5: the kernel rounds it to 206 and gives
    // 218 x 206 / 255 = 176, the loop adds one half, takes 207 and gives 177.
    float x = 206.5f / 255.0f;
    while (x * 255.0f != 206.5f)
        x = std::nextafter(x, x * 255.0f < 206.5f ? 1.0f : 0.0f);
    auto p = MakeDataProcessing_mul(-1, -1, -3);
    std::vector<uint8_t> a(kSamples, 218), out(kSamples);
    std::vector<float> b(kSamples, x);
    const bool simd = Simd::level() > 0;
    for (int w : {16, 15, 64, 4096, 1}) {
        p->Process(out.data(), a.data(), b.data(), ISize{w, 1}, 0);
        EXPECT_EQ(out[0], simd && w % 16 == 0 ? 176 : 177) << "width " << w;
    }
}
