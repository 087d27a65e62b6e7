// Opaque layers (both alphas at full scale, opacity 1) on both paths: every
// pair of 8-bit colours in the modes with an exact integer form and their
// inverted duals, and for 16-bit lighten and darken every backdrop against
// 512 sources each (all 2^32 pairs would take minutes). The expected values
// are exact integers: max, min, the rounded product x1 x2 / max, the rounded
// screen, max(x1 - x2, 0), |x1 - x2| and the bounded sums of linear dodge and
// burn; exclusion and divide lie within one of their exact rounded values.
// Colour dodge and burn are checked where their value is exact: the special
// sources and the region that burns to black.

#include "BlendTesting.h"

#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BlendTest;

namespace {

// The exact rounded result of an opaque pair in a type with maximum M; -1
// for a mode without an exact integer form.
int64_t opaque(Mode m, int64_t x1, int64_t x2, int64_t M)
{
    switch (m) {
    case Lighten: return std::max(x1, x2);
    case Darken: return std::min(x1, x2);
    case Multiply: return (x1 * x2 + M / 2) / M;
    case Screen: return M - ((M - x1) * (M - x2) + M / 2) / M;
    case Subtract: return std::max<int64_t>(x1 - x2, 0);
    case Difference: return std::abs(x1 - x2);
    case Exclusion: return (2 * ((x1 + x2) * M - 2 * x1 * x2) + M) / (2 * M);
    case Divide: return x1 >= x2 ? M : (2 * x1 * M + x2) / (2 * x2); // a zero source: full scale
    case LinearDodge: return std::min(x1 + x2, M);
    case LinearBurn: return std::max(x1 + x2 - M, int64_t(0));
    default: return -1;
    }
}

// How far the family may lie from opaque(): the modes whose exact value is
// a quotient round it in single precision.
int64_t slack(Mode m) { return m == Exclusion || m == Divide ? 1 : 0; }

// The inverted family composites the dual mode: the complement of the mode
// on the complemented colours.
int64_t opaqueInverted(Mode m, int64_t x1, int64_t x2, int64_t M) { return M - opaque(m, M - x1, M - x2, M); }

// Runs the member over the pairs that pairOf gives for i = 0 .. count - 1,
// a whole tile at a time, and expects want(x1, x2).
void expectPairs(Mode m, const Codes& c, bool inverted, int64_t count,
                 const std::function<std::pair<int, int>(int64_t)>& pairOf,
                 const std::function<int64_t(int64_t, int64_t)>& want, int64_t tolerance = 0)
{
    DataProcessingRef p = make(m, c, 1.0f, inverted);
    Tiles t(c);
    t.a1.fill(maxOf(c.x1));
    t.a2.fill(maxOf(c.a2));
    auto* x1 = reinterpret_cast<uint16_t*>(t.x1.data());
    auto* x2 = reinterpret_cast<uint16_t*>(t.x2.data());
    for (int64_t base = 0; base < count; base += 4096) {
        for (int e = 0; e < 4096; ++e) {
            const auto [a, b] = pairOf(base + e);
            if (c.x1 == -1) {
                t.x1.data()[e] = uint8_t(a);
                t.x2.data()[e] = uint8_t(b);
            } else {
                x1[e] = uint16_t(a);
                x2[e] = uint16_t(b);
            }
        }
        t.process(*p, 4096, 1);
        for (int e = 0; e < 4096; ++e) {
            const auto [a, b] = pairOf(base + e);
            const int64_t got = int64_t(t.out.get(e));
            if (std::abs(got - want(a, b)) > tolerance) {
                FAIL() << modeName(m) << c.str() << (inverted ? " inverted" : "") << " level " << Simd::level()
                       << ": x1 " << a << " x2 " << b << " gives " << got << ", not " << want(a, b);
            }
        }
    }
}

class OpaquePairs : public ::testing::TestWithParam<int> {
protected:
    Simd::ScopedLevelOverride level{GetParam()};
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Level, OpaquePairs, ::testing::Values(0, 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_P(OpaquePairs, Every8BitPair)
{
    for (Mode m : kModes) {
        if (opaque(m, 0, 0, 255) < 0)
            continue;
        for (bool inverted : {false, true})
            expectPairs(
                m, {-1, -1, -1, -1}, inverted, 65536,
                [](int64_t i) {
                    return std::pair{int(i & 255), int(i >> 8)};
                },
                [m, inverted](int64_t a, int64_t b) {
                    return inverted ? opaqueInverted(m, a, b, 255) : opaque(m, a, b, 255);
                },
                slack(m));
    }
}

TEST_P(OpaquePairs, Every16BitBackdropLightenAndDarken)
{
    // Source k of backdrop x1: the 256 nearest (x1 - 128 .. x1 + 127), then
    // 256 spread over the whole range.
    auto pairOf = [](int64_t i) {
        const int x1 = int(i >> 9), k = int(i & 511);
        const int x2 =
            k < 256 ? (x1 + k - 128) & 0xFFFF : int((uint32_t(x1) * 40503u + uint32_t(k) * 2654435761u) >> 16);
        return std::pair{x1, x2};
    };
    for (Mode m : {Lighten, Darken})
        for (bool inverted : {false, true})
            expectPairs(m, {-2, -2, -2, -2}, inverted, int64_t(65536) * 512, pairOf,
                        [m, inverted](int64_t a, int64_t b) {
                            return inverted ? opaqueInverted(m, a, b, 65535) : opaque(m, a, b, 65535);
                        });
}

// Colour dodge and burn, plain and as each other's inverted dual, on every
// opaque 8-bit pair where the value is exact: a white source dodges to 0
// over 0 and to 255 elsewhere; a black source burns to 255 over 255 and to 0
// elsewhere; 0 < x2 <= 255 - x1 burns to exactly 0, and no other pair does.
TEST_P(OpaquePairs, Every8BitPairOfColourDodgeAndBurnWhereExact)
{
    const Codes c{-1, -1, -1, -1};
    for (Mode m : {ColorDodge, ColorBurn})
        for (bool inverted : {false, true}) {
            const Mode e = !inverted ? m : m == ColorDodge ? ColorBurn : ColorDodge; // the dual mode
            DataProcessingRef p = make(m, c, 1.0f, inverted);
            Tiles t(c);
            t.a1.fill(255);
            t.a2.fill(255);
            for (int base = 0; base < 65536; base += 4096) {
                for (int k = 0; k < 4096; ++k) {
                    t.x1.set(k, (base + k) & 255);
                    t.x2.set(k, (base + k) >> 8);
                }
                t.process(*p, 4096, 1);
                for (int k = 0; k < 4096; ++k) {
                    const int x1 = (base + k) & 255, x2 = (base + k) >> 8;
                    const int got = int(t.out.get(k));
                    bool ok = true;
                    if (e == ColorDodge && x2 == 255)
                        ok = got == (x1 == 0 ? 0 : 255);
                    else if (e == ColorBurn && x2 == 0)
                        ok = got == (x1 == 255 ? 255 : 0);
                    else if (e == ColorBurn)
                        ok = (got == 0) == (x2 <= 255 - x1);
                    ASSERT_TRUE(ok) << modeName(m) << (inverted ? " inverted" : "") << " level " << Simd::level()
                                    << ": x1 " << x1 << " x2 " << x2 << " gives " << got;
                }
            }
        }
}
