// 8-bit interpolation by a mask over every input triple: seconds in release,
// too long under the sanitizers.

#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <memory>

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
