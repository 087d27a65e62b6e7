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

// Every (x1, x2, m) of bytes: ((255 - m) x1 + m x2 + 127) div 255.
TEST(SimdComposite, LerpByMask8EqualsExactDivisionForAllTriples)
{
    if (level() < 1)
        GTEST_SKIP() << "no SSSE3";
    auto x1 = std::make_unique<Tile<uint8_t>>(), x2 = std::make_unique<Tile<uint8_t>>(),
         m = std::make_unique<Tile<uint8_t>>(), out = std::make_unique<Tile<uint8_t>>();
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t hi = 0; hi < 16; ++hi) {
            // 16 x 256 pairs (b, t) per run of one whole tile.
            for (uint32_t i = 0; i < 4096; ++i) {
                x1->v[i] = uint8_t(a);
                x2->v[i] = uint8_t(hi * 16 + i / 256);
                m->v[i] = uint8_t(i % 256);
            }
            LerpByMaskFn::run<-1, -1, -1, -1>(4096, 1, out->v, x1->v, x2->v, m->v);
            for (uint32_t i = 0; i < 4096; ++i) {
                const uint32_t b = x2->v[i], t = m->v[i];
                const uint32_t want = ((255 - t) * a + t * b + 127) / 255;
                ASSERT_EQ(out->v[i], want) << a << " " << b << " " << t;
            }
        }
    }
}

