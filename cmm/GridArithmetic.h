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
// take n.
template <int Outputs>
inline void Tetrahedral(const AxisPos& x, const AxisPos& y, const AxisPos& z, const uint16_t* t, uint16_t* out, int n)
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
    const int count = Outputs > 0 ? Outputs : n;
    for (int c = 0; c < count; ++c) {
        const int32_t t0 = t[n0 + c], t1 = t[n1 + c], t2 = t[n2 + c], t3 = t[n3 + c];
        const int64_t rest = int64_t(t1 - t0) * f1 + int64_t(t2 - t1) * f2 + int64_t(t3 - t2) * f3;
        out[c] = uint16_t(t0 + int32_t((rest + 32767) / 65535));
    }
}

} // namespace Veltrin::CMM::Grid
