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

// Tetrahedral interpolation in the cube of three axis positions: the
// tetrahedron is chosen once, then every output is c0 plus the weighted
// differences along its three edges. Outputs: a fixed count, or 0 to take n.
template <int Outputs>
inline void Tetrahedral(const AxisPos& x, const AxisPos& y, const AxisPos& z, const uint16_t* t, uint16_t* out, int n)
{
    const int32_t rx = x.f, ry = y.f, rz = z.f;
    const int32_t X0 = x.lower, X1 = x.upper, Y0 = y.lower, Y1 = y.upper, Z0 = z.lower, Z1 = z.upper;
    const int32_t o0 = X0 + Y0 + Z0;
    int32_t a1, b1, a2, b2, a3, b3; // c1 = T(a1) - T(b1) and so on
    if (rx >= ry && ry >= rz) {
        a1 = X1 + Y0 + Z0; b1 = o0; a2 = X1 + Y1 + Z0; b2 = X1 + Y0 + Z0; a3 = X1 + Y1 + Z1; b3 = X1 + Y1 + Z0;
    } else if (rx >= rz && rz >= ry) {
        a1 = X1 + Y0 + Z0; b1 = o0; a2 = X1 + Y1 + Z1; b2 = X1 + Y0 + Z1; a3 = X1 + Y0 + Z1; b3 = X1 + Y0 + Z0;
    } else if (rz >= rx && rx >= ry) {
        a1 = X1 + Y0 + Z1; b1 = X0 + Y0 + Z1; a2 = X1 + Y1 + Z1; b2 = X1 + Y0 + Z1; a3 = X0 + Y0 + Z1; b3 = o0;
    } else if (ry >= rx && rx >= rz) {
        a1 = X1 + Y1 + Z0; b1 = X0 + Y1 + Z0; a2 = X0 + Y1 + Z0; b2 = o0; a3 = X1 + Y1 + Z1; b3 = X1 + Y1 + Z0;
    } else if (ry >= rz && rz >= rx) {
        a1 = X1 + Y1 + Z1; b1 = X0 + Y1 + Z1; a2 = X0 + Y1 + Z0; b2 = o0; a3 = X0 + Y1 + Z1; b3 = X0 + Y1 + Z0;
    } else {
        a1 = X1 + Y1 + Z1; b1 = X0 + Y1 + Z1; a2 = X0 + Y1 + Z1; b2 = X0 + Y0 + Z1; a3 = X0 + Y0 + Z1; b3 = o0;
    }
    const int count = Outputs > 0 ? Outputs : n;
    for (int c = 0; c < count; ++c) {
        const int32_t c0 = t[o0 + c];
        const int32_t c1 = int32_t(t[a1 + c]) - int32_t(t[b1 + c]);
        const int32_t c2 = int32_t(t[a2 + c]) - int32_t(t[b2 + c]);
        const int32_t c3 = int32_t(t[a3 + c]) - int32_t(t[b3 + c]);
        const int64_t rest = int64_t(c1) * rx + int64_t(c2) * ry + int64_t(c3) * rz;
        out[c] = uint16_t(c0 + int32_t((rest + 32767) / 65535));
    }
}

} // namespace Veltrin::CMM::Grid
