#pragma once
// The integer arithmetic of grid interpolation, shared by the one-pixel
// kernels and the run evaluation so that both give the same values.
#include <cstdint>

namespace Veltrin::CMM::Grid {

struct AxisPos {
    int32_t lower, upper; // table offsets
    int32_t f;            // fraction 0..65535
};

inline AxisPos Position(unsigned v, int32_t domain, int32_t stride)
{
    uint64_t p = uint64_t(v) * uint64_t(domain);
    p = p + (p + 32767) / 65535;
    const int32_t cell = int32_t(p >> 16);
    const int32_t f = int32_t(p & 0xFFFF);
    // No node beyond the last one is ever addressed (also for one-sample grids).
    const int32_t next = (v == 0xFFFF || cell >= domain) ? cell : cell + 1;
    return {cell * stride, next * stride, f};
}

inline uint16_t Interp(int32_t a, int32_t b, int32_t f)
{
    // Arithmetic shift: the floor for falling segments too.
    return uint16_t(a + int32_t((int64_t(b - a) * f + 0x8000) >> 16));
}

// Tetrahedral interpolation in the cube of three axis positions: the path
// from the lower corner steps along the axes in falling order of their
// fractions, and every output is c0 plus each step's difference weighted by
// its axis' fraction. The order is found without branches (on photographs
// and noise the tetrahedron changes from pixel to pixel); where fractions are
// equal, either order gives the same sum. Outputs: a fixed count, or 0 to
// take n. Always inlined: as a call per pixel it cost the run loops about a
// tenth.
template <int Outputs>
[[gnu::always_inline]] inline void Tetrahedral(const AxisPos& x, const AxisPos& y, const AxisPos& z,
                                               const uint16_t* t, uint16_t* out, int n)
{
    // (fraction, step) of the three axes, sorted by falling fraction.
    int32_t f1 = x.f, d1 = x.upper - x.lower;
    int32_t f2 = y.f, d2 = y.upper - y.lower;
    int32_t f3 = z.f, d3 = z.upper - z.lower;
    // Exchanged through a mask: written as selections, the compiler turned
    // some into branches, which mispredict on varied pixels.
    const auto order = [](int32_t& fa, int32_t& da, int32_t& fb, int32_t& db) {
        const int32_t swap = -int32_t(fb > fa);
        const int32_t tf = (fa ^ fb) & swap, td = (da ^ db) & swap;
        fa ^= tf;
        fb ^= tf;
        da ^= td;
        db ^= td;
    };
    order(f1, d1, f2, d2);
    order(f2, d2, f3, d3);
    order(f1, d1, f2, d2);
    const int32_t n0 = x.lower + y.lower + z.lower, n1 = n0 + d1, n2 = n1 + d2, n3 = n2 + d3;
    // Each output is t0 + (rest + 32767) / 65535, rest the weighted steps,
    // the quotient truncated towards zero. With f1 >= f2 >= f3 the corners'
    // weights are all non-negative and sum to 65535, so the same value comes
    // from unsigned 32-bit sums without a 64-bit signed division: a negative
    // numerator (s below t0 x 65535) rounds up, i.e. 65534 more before the
    // floor division; x / 65535 = x * 0x80008001 >> 47 for every 32-bit x.
    const uint32_t w0 = 65535u - uint32_t(f1), w1 = uint32_t(f1 - f2), w2 = uint32_t(f2 - f3), w3 = uint32_t(f3);
    const int count = Outputs > 0 ? Outputs : n;
    // Unrolled, a fixed count's outputs stay in registers.
#pragma GCC unroll 4
    for (int c = 0; c < count; ++c) {
        const uint32_t t0 = t[n0 + c], t1 = t[n1 + c], t2 = t[n2 + c], t3 = t[n3 + c];
        const uint32_t s = t0 * w0 + t1 * w1 + t2 * w2 + t3 * w3 + 32767u;
        const uint32_t x = s + (s < t0 * 65535u ? 65534u : 0u);
        out[c] = uint16_t((uint64_t(x) * 0x80008001u) >> 47);
    }
}

} // namespace Veltrin::CMM::Grid
