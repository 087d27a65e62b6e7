// 8-bit interpolation by a mask over every input triple, and the 8-bit
// whole-pixel walks over every input of a colour channel: seconds in
// release, too long under the sanitizers.

#include "PixelWalks.h"

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrin::Simd;

namespace {

template <class T>
struct alignas(16) Tile {
    T v[4096];
};

} // namespace

// Every (x1, x2, m) of bytes at every vector level: ((255 - m) x1 + m x2 +
// 127) div 255. The scaled-mask form at full weight and the constant form
// with m as the constant must give the same.
TEST(SimdComposite, LerpByMask8EqualsExactDivisionForAllTriples)
{
    if (level() < 1)
        GTEST_SKIP() << "no SSSE3";
    auto x1 = std::make_unique<Tile<uint8_t>>(), x2 = std::make_unique<Tile<uint8_t>>(),
         m = std::make_unique<Tile<uint8_t>>(), out = std::make_unique<Tile<uint8_t>>(),
         scaled = std::make_unique<Tile<uint8_t>>(), constant = std::make_unique<Tile<uint8_t>>();
    for (int l = 1; l <= level(); ++l) {
        ScopedLevelOverride forced(l);
        for (uint32_t a = 0; a < 256; ++a) {
            for (uint32_t hi = 0; hi < 16; ++hi) {
                // 16 x 256 pairs (b, t) per run of one whole tile.
                for (uint32_t i = 0; i < 4096; ++i) {
                    x1->v[i] = uint8_t(a);
                    x2->v[i] = uint8_t(hi * 16 + i / 256);
                    m->v[i] = uint8_t(i % 256);
                }
                LerpByMaskFn::run<-1, -1, -1, -1>(4096, 1, out->v, x1->v, x2->v, m->v);
                LerpByScaledMaskFn::run<-1, -1, -1, -1>(4096, 1, 255, scaled->v, x1->v, x2->v, m->v);
                for (uint32_t i = 0; i < 4096; ++i) {
                    const uint32_t b = x2->v[i], t = m->v[i];
                    const uint32_t want = ((255 - t) * a + t * b + 127) / 255;
                    ASSERT_EQ(out->v[i], want) << "level " << l << ": " << a << " " << b << " " << t;
                    ASSERT_EQ(scaled->v[i], want) << "level " << l << ": " << a << " " << b << " " << t;
                }
                // One constant per run: t = hi * 16 + a % 16 over every (x1, x2) pair in the tile.
                const uint32_t t = hi * 16 + a % 16;
                for (uint32_t i = 0; i < 4096; ++i) {
                    x1->v[i] = uint8_t(i % 256);
                    x2->v[i] = uint8_t((i / 256) * 16 + a / 16);
                }
                LerpByConstantFn::run<-1, -1, -1, -1>(4096, 1, uint8_t(t), constant->v, x1->v, x2->v);
                for (uint32_t i = 0; i < 4096; ++i) {
                    const uint32_t u = x1->v[i], b = x2->v[i];
                    ASSERT_EQ(constant->v[i], ((255 - t) * u + t * b + 127) / 255)
                        << "level " << l << ": " << u << " " << b << " " << t;
                }
            }
        }
    }
}

// Every (a1, a2, x1, x2) of bytes through the walks against the per-plane
// kernels, bit for bit: the walks leave the kernels' cap at 255 to the
// packs' saturation (safe only while n / ar stays near 1, which the tiniest
// opacity tests hardest), and only the whole domain shows the same bytes.
// Four colour planes of one tile hold 16384 of the 65536 colour pairs; the
// alphas are one pair a tile.
TEST(SimdComposite, WholePixelWalk8EqualsPlaneKernelsForAllInputs)
{
    if (level() < 2)
        GTEST_SKIP() << "no AVX2";
    using Plane = Tile<uint8_t>;
    constexpr int kColours = 4, kCalls = 65536 / (kColours * 4096);
    std::unique_ptr<Plane> x1[kCalls][kColours], x2[kCalls][kColours], out[kColours];
    for (int k = 0; k < kCalls; ++k)
        for (int c = 0; c < kColours; ++c) {
            x1[k][c] = std::make_unique<Plane>();
            x2[k][c] = std::make_unique<Plane>();
            for (int i = 0; i < 4096; ++i) {
                const int pair = (k * kColours + c) * 4096 + i;
                x1[k][c]->v[i] = uint8_t(pair);
                x2[k][c]->v[i] = uint8_t(pair >> 8);
            }
        }
    for (auto& o : out)
        o = std::make_unique<Plane>();
    auto a1 = std::make_unique<Plane>(), a2 = std::make_unique<Plane>(), outA = std::make_unique<Plane>(),
         want = std::make_unique<Plane>();
    const struct {
        BlendModeId mode;
        float opacity;
    } cases[] = {{BlendModeId::Normal, 1.0f},   {BlendModeId::Normal, 0.8f},   {BlendModeId::Normal, 1e-30f},
                 {BlendModeId::Multiply, 1.0f}, {BlendModeId::Multiply, 0.8f}, {BlendModeId::Multiply, 1e-30f},
                 {BlendModeId::Screen, 0.8f}};
    for (const auto& [name, walk] : Testing::pixelWalks())
        for (const auto& t : cases)
            for (int alphas = 0; alphas < 65536; ++alphas) {
                std::memset(a1->v, alphas >> 8, 4096);
                std::memset(a2->v, alphas & 255, 4096);
                for (int k = 0; k < kCalls; ++k) {
                    Avx2::NormalPixels p;
                    p.mode = t.mode;
                    p.type = -1;
                    p.colours = kColours;
                    for (int c = 0; c < kColours; ++c) {
                        p.out[c] = out[c]->v;
                        p.x1[c] = x1[k][c]->v;
                        p.x2[c] = x2[k][c]->v;
                    }
                    p.a1 = a1->v;
                    p.a2 = a2->v;
                    p.outAlpha = outA->v;
                    walk(p, 4096, t.opacity);
                    for (int c = 0; c < kColours; ++c) {
                        Testing::planeKernel<-1>(t.mode, t.opacity, want->v, x1[k][c]->v, a1->v, x2[k][c]->v, a2->v);
                        if (std::memcmp(out[c]->v, want->v, 4096) == 0)
                            continue;
                        for (int i = 0; i < 4096; ++i)
                            ASSERT_EQ(+out[c]->v[i], +want->v[i])
                                << name << " mode " << int(t.mode) << " opacity " << t.opacity << " a1 "
                                << (alphas >> 8) << " a2 " << (alphas & 255) << " x1 " << +x1[k][c]->v[i] << " x2 "
                                << +x2[k][c]->v[i];
                    }
                }
            }
}

// Every (a1, a2, x1, x2) of bytes through the 8-bit source-over kernel at
// every vector level: the lane kernels leave the bound at 255 to the packs'
// saturation, which holds only while n / ar stays near 1 for every input, so
// all levels must give the same bytes everywhere. Each alpha pair also checks
// one slice of 4096 colour pairs against the scalar rule (the slices turn
// with the pair; the whole rule for every input took two minutes). One alpha
// pair a run, 16 runs of a whole tile for the 65536 colour pairs.
TEST(SimdComposite, SourceOver8AtEveryLevelEqualsTheScalarRuleForAllInputs)
{
    if (level() < 1)
        GTEST_SKIP() << "no SSSE3";
    auto x1 = std::make_unique<Tile<uint8_t>>(), x2 = std::make_unique<Tile<uint8_t>>(),
         a1 = std::make_unique<Tile<uint8_t>>(), a2 = std::make_unique<Tile<uint8_t>>();
    std::vector<std::unique_ptr<Tile<uint8_t>>> out;
    for (int l = 1; l <= level(); ++l)
        out.push_back(std::make_unique<Tile<uint8_t>>());
    const auto message = [&](int l, uint32_t alphas, uint32_t i) {
        return "level " + std::to_string(l) + ": a1 " + std::to_string(alphas >> 8) + " a2 " +
               std::to_string(alphas & 255) + " x1 " + std::to_string(x1->v[i]) + " x2 " + std::to_string(x2->v[i]);
    };
    for (uint32_t alphas = 0; alphas < 65536; ++alphas) {
        std::memset(a1->v, int(alphas >> 8), 4096);
        std::memset(a2->v, int(alphas & 255), 4096);
        const float as = unitValue<-1>(uint8_t(alphas & 255));
        for (uint32_t run = 0; run < 16; ++run) {
            for (uint32_t i = 0; i < 4096; ++i) {
                x1->v[i] = uint8_t(i);
                x2->v[i] = uint8_t(run * 16 + i / 256);
            }
            for (int l = 1; l <= level(); ++l) {
                ScopedLevelOverride forced(l);
                BlendMaskAlphaFn::run<-1, -1, -1, -1, -1>(4096, 1, out[size_t(l - 1)]->v, x1->v, a1->v, x2->v, a2->v);
            }
            for (int l = 2; l <= level(); ++l) {
                if (std::memcmp(out[0]->v, out[size_t(l - 1)]->v, 4096) != 0) {
                    for (uint32_t i = 0; i < 4096; ++i)
                        ASSERT_EQ(+out[0]->v[i], +out[size_t(l - 1)]->v[i])
                            << message(l, alphas, i) << " against level 1";
                }
            }
            if (run != alphas % 16)
                continue;
            for (uint32_t i = 0; i < 4096; ++i) {
                const uint8_t want = sourceOver<-1, -1, -1, KernelRounding>(x1->v[i], a1->v[i], x2->v[i], as);
                if (out[0]->v[i] != want) {
                    ASSERT_EQ(+out[0]->v[i], +want) << message(1, alphas, i);
                }
            }
        }
    }
}
