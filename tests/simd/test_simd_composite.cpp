// The vector kernels of interpolation, source-over and alpha union against
// exact integer arithmetic and against their references where the result
// alpha is 0 or a2 must not be read; the whole-pixel walks (AVX2, AVX-512)
// against the per-plane kernels, on 8-bit, 16-bit and float planes.

#include "PixelWalks.h"

#include "datastorage/simd/BlendBytesAvx2.h"
#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/CompositeAvx2.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/NormalPixelsAvx512.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace Veltrin::Simd;

namespace {

bool haveSimd() { return level() > 0; }

template <class T>
struct alignas(16) Tile {
    T v[4096];
};

} // namespace

// 16-bit lerps and the scaled mask against 64-bit integer arithmetic.
TEST(SimdComposite, Lerp16AndScaledMaskEqualExactArithmetic)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    std::mt19937 rng(26);
    auto x1 = std::make_unique<Tile<uint16_t>>(), x2 = std::make_unique<Tile<uint16_t>>(),
         m = std::make_unique<Tile<uint16_t>>(), out = std::make_unique<Tile<uint16_t>>();
    auto lerp = [](uint64_t a, uint64_t b, uint64_t t) { return ((65535 - t) * a + t * b + 32767) / 65535; };
    for (int round = 0; round < 64; ++round) {
        for (int i = 0; i < 4096; ++i) {
            // Extremes mixed in: the largest sums sit at the division's edge.
            const uint32_t r = rng();
            x1->v[i] = r & 1 ? 65535 : uint16_t(rng());
            x2->v[i] = r & 2 ? 65535 : r & 4 ? 0 : uint16_t(rng());
            m->v[i] = r & 8 ? 65535 : r & 16 ? 1 : uint16_t(rng());
        }
        LerpByMaskFn::run<-2, -2, -2, -2>(4096, 1, out->v, x1->v, x2->v, m->v);
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ(out->v[i], lerp(x1->v[i], x2->v[i], m->v[i])) << x1->v[i] << " " << x2->v[i] << " " << m->v[i];
        const uint16_t w = round == 0 ? 65535 : round == 1 ? 32768 : uint16_t(rng());
        LerpByScaledMaskFn::run<-2, -2, -2, -2>(4096, 1, w, out->v, x1->v, x2->v, m->v);
        for (int i = 0; i < 4096; ++i) {
            const uint64_t t = (uint64_t(w) * m->v[i] + 32767) / 65535;
            ASSERT_EQ(out->v[i], lerp(x1->v[i], x2->v[i], t)) << w;
        }
        LerpByConstantFn::run<-2, -2, -2, -2>(4096, 1, w, out->v, x1->v, x2->v);
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ(out->v[i], lerp(x1->v[i], x2->v[i], w)) << w;
    }
}

// Where the result alpha is 0, x1 passes through and x2 (all NaN) is not
// used: in each lane position alone and in whole groups, for every output
// type; BlendConstAlphaFn never reads a2.
TEST(SimdComposite, ZeroResultAlphaPassesTheBackdropThrough)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    std::mt19937 rng(5);
    alignas(16) float x1[64], a1[64], x2[64], a2[64], got[64], want[64];
    for (int lane = -1; lane < 16; ++lane) {
        for (int i = 0; i < 64; ++i) {
            x1[i] = float(rng() % 1000) / 999.0f;
            // Lane `lane` of every group (or all of group 1) has result alpha 0.
            const bool zero = lane < 0 ? i / 16 == 1 : i % 16 == lane;
            a1[i] = zero ? 0.0f : float(rng() % 1000) / 999.0f;
            a2[i] = zero ? 0.0f : float(rng() % 1000) / 999.0f;
            x2[i] = zero ? std::numeric_limits<float>::quiet_NaN() : float(rng() % 1000) / 999.0f;
        }
        BlendMaskAlphaFn::run<-3, -3, -3, -3, -3>(64, 1, got, x1, a1, x2, a2);
        Reference::BlendMaskAlphaFn::run<-3, -3, -3, -3, -3>(64, 1, want, x1, a1, x2, a2);
        ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << "lane " << lane;
        for (int i = 0; i < 64; ++i) {
            if (a1[i] == 0.0f && a2[i] == 0.0f) {
                ASSERT_EQ(got[i], x1[i]) << i;
            }
        }
        alignas(16) uint8_t g8[64], w8[64];
        alignas(16) uint16_t g16[64], w16[64];
        BlendScaledMaskAlphaFn::run<-1, -3, -3, -3, -3>(64, 1, g8, x1, a1, x2, a2, 0.75f);
        Reference::BlendScaledMaskAlphaFn::run<-1, -3, -3, -3, -3>(64, 1, w8, x1, a1, x2, a2, 0.75f);
        ASSERT_EQ(std::memcmp(g8, w8, sizeof g8), 0) << "lane " << lane;
        BlendMaskAlphaFn::run<-2, -3, -3, -3, -3>(64, 1, g16, x1, a1, x2, a2);
        Reference::BlendMaskAlphaFn::run<-2, -3, -3, -3, -3>(64, 1, w16, x1, a1, x2, a2);
        ASSERT_EQ(std::memcmp(g16, w16, sizeof g16), 0) << "lane " << lane;
    }
    // A constant source alpha: a2 is a null pointer, never touched.
    for (float as : {0.0f, 0.25f, 1.0f}) {
        BlendConstAlphaFn::run<-3, -3, -3, -3, -3>(64, 1, got, x1, a1, a1, nullptr, as);
        Reference::BlendConstAlphaFn::run<-3, -3, -3, -3, -3>(64, 1, want, x1, a1, a1, nullptr, as);
        ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << as;
    }
}

// Known pixels of 8-bit source-over (x1, a1, x2, a2 -> out), and a 16-bit
// backdrop passing through into 8 bits.
TEST(SimdComposite, SourceOverVectors)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    struct Vec {
        uint8_t x1, a1, x2, a2, out;
    } vecs[] = {{194, 200, 233, 13, 196}, {9, 200, 227, 24, 34}};
    for (const Vec& v : vecs) {
        alignas(16) uint8_t x1[16], a1[16], x2[16], a2[16], out[16];
        std::memset(x1, v.x1, 16);
        std::memset(a1, v.a1, 16);
        std::memset(x2, v.x2, 16);
        std::memset(a2, v.a2, 16);
        BlendMaskAlphaFn::run<-1, -1, -1, -1, -1>(16, 1, out, x1, a1, x2, a2);
        for (uint8_t o : out)
            EXPECT_EQ(o, v.out) << int(v.x1) << " " << int(v.a1) << " " << int(v.x2) << " " << int(v.a2);
    }
    alignas(16) uint16_t x1[16], a1[16] = {}, x2[16], a2[16] = {};
    alignas(16) uint8_t out[16];
    for (int i = 0; i < 16; ++i) {
        x1[i] = uint16_t(i % 2 ? 130 : 129);
        x2[i] = 5;
    }
    BlendMaskAlphaFn::run<-1, -2, -2, -2, -2>(16, 1, out, x1, a1, x2, a2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], i % 2 ? 1 : 0) << i;
}

namespace {

using Testing::planeKernel;
using Testing::pixelWalks;
using Testing::WalkFn;

template <class S>
bool sameBits(S a, S b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The planes of a walk: 1 to 4 colours, with or without the alpha result.
struct PlaneCount {
    int colours = 3;
    bool alpha = true;
};

// One tile through a walk (the colour planes and the alpha at once)
// against the per-plane kernels it stands in for, bit for bit. fill(i, a1,
// a2, x1, x2) sets the inputs of pixel i in three colour planes; a fourth
// takes the first's with x1 and x2 swapped.
template <int T, class Fill>
void checkWalkTile(WalkFn walk, const char* name, BlendModeId mode, float opacity, Fill fill, PlaneCount planes = {})
{
    using S = Sample<T>;
    using Plane = Tile<S>;
    const int n = planes.colours;
    auto a1 = std::make_unique<Plane>(), a2 = std::make_unique<Plane>(), outA = std::make_unique<Plane>(),
         wantA = std::make_unique<Plane>(), want = std::make_unique<Plane>();
    std::unique_ptr<Plane> x1[4], x2[4], out[4];
    for (int c = 0; c < n; ++c) {
        x1[c] = std::make_unique<Plane>();
        x2[c] = std::make_unique<Plane>();
        out[c] = std::make_unique<Plane>();
    }
    for (int i = 0; i < 4096; ++i) {
        S b[4], s[4];
        fill(i, a1->v[i], a2->v[i], b, s);
        b[3] = s[0];
        s[3] = b[0];
        for (int c = 0; c < n; ++c) {
            x1[c]->v[i] = b[c];
            x2[c]->v[i] = s[c];
        }
    }
    Avx2::NormalPixels p;
    p.mode = mode;
    p.type = T;
    p.colours = n;
    for (int c = 0; c < n; ++c) {
        p.out[c] = out[c]->v;
        p.x1[c] = x1[c]->v;
        p.x2[c] = x2[c]->v;
    }
    p.a1 = a1->v;
    p.a2 = a2->v;
    p.outAlpha = planes.alpha ? outA->v : nullptr;
    walk(p, 4096, opacity);
    if (opacity == 1.0f)
        AlphaUnionFn::run<T, T, T>(64, 64, wantA->v, a1->v, a2->v);
    else
        AlphaUnionScaledFn::run<T, T, T>(64, 64, wantA->v, a1->v, a2->v, opacity);
    for (int i = 0; planes.alpha && i < 4096; ++i)
        ASSERT_TRUE(sameBits(outA->v[i], wantA->v[i]))
            << name << " type " << T << " mode " << int(mode) << " opacity " << opacity << " a1 " << +a1->v[i]
            << " a2 " << +a2->v[i] << ": " << +outA->v[i] << " for " << +wantA->v[i];
    for (int c = 0; c < n; ++c) {
        planeKernel<T>(mode, opacity, want->v, x1[c]->v, a1->v, x2[c]->v, a2->v);
        for (int i = 0; i < 4096; ++i)
            ASSERT_TRUE(sameBits(out[c]->v[i], want->v[i]))
                << name << " type " << T << " mode " << int(mode) << " opacity " << opacity << " a1 " << +a1->v[i]
                << " a2 " << +a2->v[i] << " x1 " << +x1[c]->v[i] << " x2 " << +x2[c]->v[i] << ": " << +out[c]->v[i]
                << " for " << +want->v[i] << " (plane " << c << " of " << n << ")";
    }
}

constexpr BlendModeId kPixelModes[] = {BlendModeId::Normal, BlendModeId::Multiply, BlendModeId::Screen};

} // namespace

// Every pair of alphas with random colours, at opacities 1, 0.8 and near
// none; sixteen tiles cover the 65536 pairs, and a few zero groups pass x1
// through.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernels)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(34);
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f, 0.3f / 255.0f})
                for (int first = 0; first < 65536; first += 4096)
                    checkWalkTile<-1>(walk, name, mode, opacity,
                                      [&](int i, uint8_t& a1, uint8_t& a2, uint8_t* b, uint8_t* s) {
                                          a1 = uint8_t((first + i) >> 8);
                                          a2 = uint8_t(first + i);
                                          for (int c = 0; c < 3; ++c) {
                                              b[c] = uint8_t(rng());
                                              s[c] = uint8_t(rng());
                                          }
                                      });
}

// Every pair of colours, in all three planes, at alphas where rounding and
// pass-through differ most: opaque, half, faint and one side empty.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernelsOnEveryColourPair)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    const std::pair<int, int> alphas[] = {{255, 255}, {255, 128}, {128, 255}, {1, 1},   {0, 200},
                                          {200, 0},   {37, 219},  {254, 1},   {1, 254}, {0, 0}};
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f})
                for (const auto& [alpha1, alpha2] : alphas)
                    for (int first = 0; first < 65536; first += 4096)
                        checkWalkTile<-1>(walk, name, mode, opacity,
                                          [&](int i, uint8_t& a1, uint8_t& a2, uint8_t* b, uint8_t* s) {
                                              const int pair = first + i;
                                              a1 = uint8_t(alpha1);
                                              a2 = uint8_t(alpha2);
                                              // Each plane meets every pair, in another order.
                                              for (int c = 0; c < 3; ++c) {
                                                  const int k = (pair * (2 * c + 1)) & 0xFFFF;
                                                  b[c] = uint8_t(k >> 8);
                                                  s[c] = uint8_t(k);
                                              }
                                          });
}

// Whole groups with an empty source (any opacity) or an opaque one: the
// walks take these without the colour arithmetic, so every backdrop alpha
// meets every colour there.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernelsWhereTheSourceIsEmptyOrOpaque)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f, 0.3f / 255.0f})
                for (int source : {0, 255})
                    for (int first = 0; first < 65536; first += 4096)
                        checkWalkTile<-1>(walk, name, mode, opacity,
                                          [&](int i, uint8_t& a1, uint8_t& a2, uint8_t* b, uint8_t* s) {
                                              const int pair = first + i;
                                              a1 = uint8_t(pair >> 8);
                                              a2 = uint8_t(source);
                                              for (int c = 0; c < 3; ++c) {
                                                  b[c] = uint8_t(pair ^ (0x5A * c));
                                                  s[c] = uint8_t(pair ^ 0xA5);
                                              }
                                          });
}

// Every count of colour planes, with and without the alpha result: the
// 8-bit walks store planes two at a time, an odd colour paired with the
// alpha. Random alphas, an eighth of them 0, so that bare lanes meet pairs.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernelsForEveryPlaneCount)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(61);
    auto alpha = [&] { return rng() % 8 ? uint8_t(rng()) : uint8_t(0); };
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f})
                for (int colours = 1; colours <= 4; ++colours)
                    for (bool withAlpha : {true, false})
                        checkWalkTile<-1>(walk, name, mode, opacity,
                                          [&](int, uint8_t& a1, uint8_t& a2, uint8_t* b, uint8_t* s) {
                                              a1 = alpha();
                                              a2 = alpha();
                                              for (int c = 0; c < 3; ++c) {
                                                  b[c] = uint8_t(rng());
                                                  s[c] = uint8_t(rng());
                                              }
                                          },
                                          {colours, withAlpha});
}

namespace {

// Alphas and colours of the wider types: the ends of the range and their
// neighbours mixed into random samples; float adds signed zeros, NaN,
// infinities and values outside [0, 1].
uint16_t wordSample(std::mt19937& rng)
{
    static constexpr uint16_t edges[] = {0, 1, 2, 32767, 32768, 65534, 65535};
    const uint32_t r = rng();
    return r % 4 == 0 ? edges[(r >> 8) % 7] : uint16_t(r >> 16);
}

float floatSample(std::mt19937& rng, bool wild)
{
    static constexpr float edges[] = {0.0f, -0.0f, 1.0f, 1e-30f, 0.99999994f, 1.0f / 65535.0f, 0.5f};
    static constexpr float oddities[] = {std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         -0.25f,
                                         1.5f,
                                         3e38f,
                                         -1e-40f};
    const uint32_t r = rng();
    if (r % 4 == 0)
        return edges[(r >> 8) % 7];
    if (wild && r % 16 == 1)
        return oddities[(r >> 8) % 7];
    return float(r >> 8) / float(1u << 24);
}

template <int T>
Sample<T> wideSample(std::mt19937& rng, bool wild)
{
    if constexpr (T == -2)
        return wordSample(rng);
    else
        return floatSample(rng, wild);
}

template <int T>
void checkWideWalks(uint32_t seed)
{
    std::mt19937 rng(seed);
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f, 0.3f / 65535.0f})
                for (int round = 0; round < 8; ++round) {
                    // Round 0 keeps every sample in range; group 5 of each
                    // tile and one lane position per round have both alphas
                    // 0, and x2 NaN there, so the backdrop must pass alone.
                    const bool wild = round > 0;
                    checkWalkTile<T>(walk, name, mode, opacity,
                                     [&](int i, Sample<T>& a1, Sample<T>& a2, Sample<T>* b, Sample<T>* s) {
                                         const bool bare = i / 16 == 5 || i % 16 == round * 2;
                                         a1 = bare ? Sample<T>(0) : wideSample<T>(rng, wild);
                                         a2 = bare ? Sample<T>(0) : wideSample<T>(rng, wild);
                                         for (int c = 0; c < 3; ++c) {
                                             b[c] = wideSample<T>(rng, wild);
                                             s[c] = bare && T == -3
                                                        ? Sample<T>(std::numeric_limits<float>::quiet_NaN())
                                                        : wideSample<T>(rng, wild);
                                         }
                                     });
                }
}

} // namespace

// 16-bit and float planes: random samples with the edges of the range (and,
// for float, samples outside it), at opacities 1, 0.8 and near none.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernelsOnWiderTypes)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    checkWideWalks<-2>(16);
    checkWideWalks<-3>(32);
}

// 16-bit groups with an empty source (layer alpha 0, or any alpha scaled by
// an opacity of 0) take no arithmetic in the walks: every backdrop colour in
// each plane, every backdrop alpha four times, against the plane kernels.
TEST(SimdComposite, WholePixelWalkEqualsPlaneKernelsWhereA16BitSourceIsEmpty)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    for (const auto& [name, walk] : pixelWalks())
        for (BlendModeId mode : kPixelModes)
            for (float opacity : {1.0f, 0.8f, 0.0f})
                for (int round = 0; round < 4; ++round)
                    for (int first = 0; first < 65536; first += 4096)
                        checkWalkTile<-2>(walk, name, mode, opacity,
                                          [&](int i, uint16_t& a1, uint16_t& a2, uint16_t* b, uint16_t* s) {
                                              const uint32_t pair = uint32_t(first + i);
                                              a1 = uint16_t(pair * 0x9E37u + uint32_t(round) * 0x4D2Bu);
                                              a2 = opacity == 0.0f ? uint16_t(pair ^ 0x5555u) : 0;
                                              for (int c = 0; c < 3; ++c) {
                                                  b[c] = uint16_t(pair * (2 * c + 1));
                                                  s[c] = uint16_t(pair ^ 0xA5A5u);
                                              }
                                          });
}

// The per-plane 8-bit source-over in eight lanes and, where the processor has
// it, sixteen, against the reference kernel: every alpha pair with random
// colours, at opacities 1, 0.8 and near none, into a fresh array and in
// place over x1.
TEST(SimdComposite, SourceOverBytesInEightAndSixteenLanesEqualsReference)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    using Form = void (*)(int, int, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, float);
    std::vector<std::pair<const char*, Form>> forms{{"AVX2", Avx2::sourceOverBytes}};
    if (Avx512::available())
        forms.push_back({"AVX-512", Avx512::sourceOverBytes});
    std::mt19937 rng(26);
    auto x1 = std::make_unique<Tile<uint8_t>>(), a1 = std::make_unique<Tile<uint8_t>>(),
         x2 = std::make_unique<Tile<uint8_t>>(), a2 = std::make_unique<Tile<uint8_t>>(),
         out = std::make_unique<Tile<uint8_t>>(), inPlace = std::make_unique<Tile<uint8_t>>(),
         want = std::make_unique<Tile<uint8_t>>();
    for (const auto& [name, form] : forms)
        for (float opacity : {1.0f, 0.8f, 0.3f / 255.0f})
            for (int first = 0; first < 65536; first += 4096) {
                for (int i = 0; i < 4096; ++i) {
                    a1->v[i] = uint8_t((first + i) >> 8);
                    a2->v[i] = uint8_t(first + i);
                    x1->v[i] = uint8_t(rng());
                    x2->v[i] = uint8_t(rng());
                }
                Reference::BlendScaledMaskAlphaFn::run<-1, -1, -1, -1, -1>(64, 64, want->v, x1->v, a1->v, x2->v,
                                                                           a2->v, opacity);
                form(64, 64, out->v, x1->v, a1->v, x2->v, a2->v, opacity);
                std::memcpy(inPlace->v, x1->v, 4096);
                form(64, 64, inPlace->v, inPlace->v, a1->v, x2->v, a2->v, opacity);
                for (int i = 0; i < 4096; ++i) {
                    ASSERT_EQ(out->v[i], want->v[i])
                        << name << " opacity " << opacity << " a1 " << +a1->v[i] << " a2 " << +a2->v[i] << " x1 "
                        << +x1->v[i] << " x2 " << +x2->v[i];
                    ASSERT_EQ(inPlace->v[i], want->v[i]) << name << " in place, opacity " << opacity;
                }
            }
}
