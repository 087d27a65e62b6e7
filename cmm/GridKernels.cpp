/*
 * Interpolates 16-bit grid tables: Setup fixes the shape and strides, SelectKernel picks the
 * routine for the input count, and the kernel turns an input into two neighbouring nodes and a
 * fraction. Four to eight inputs recurse through EvalSlices, one input per level, down to the
 * tetrahedral kernel. The kernels read the parameters without checking them, so Setup has to come
 * first.
 */
#include "cmm/GridKernels.h"

#include "cmm/ColorMath.h"
#include "cmm/GridArithmetic.h"

#include <cmath>

namespace Veltrin::CMM {

namespace {

using Grid::AxisPos;
using Grid::Interp;
using Grid::Position;

// One level of the 4..8-input kernels: the first input picks two neighbouring
// sub-grids, the kernel for one input less evaluates both, f mixes them.
template <GridKernel Inner>
void EvalSlices(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* table, int n)
{
    // Strides grow from the last input to the first, so the first of n inputs owns strides[n - 1].
    // With 17 samples and 3 outputs they are 3, 51, 867 and 14739, and a four-input grid steps
    // 14739 entries per slice.
    const AxisPos w = Position(in[0], p.domain, p.strides[n - 1]);
    uint16_t s[16], t[16];
    Inner(p, in + 1, s, table + w.lower);
    Inner(p, in + 1, t, table + w.upper);
    for (int c = 0; c < p.outputs; ++c)
        out[c] = Interp(s[c], t[c], w.f);
}

} // namespace

void cGridParams::Setup(int s, int in, int out, bool tetra)
{
    samples = s;
    inputs = in;
    outputs = out;
    domain = s > 0 ? s - 1 : 0;
    tetrahedral = tetra;
    // Unsigned, because strides past the used inputs may exceed 32 bits and then wrap with defined
    // behaviour; the kernels do not read those.
    uint32_t stride = uint32_t(out);
    for (int i = 0; i < 8; ++i) {
        strides[i] = int32_t(stride);
        stride *= uint32_t(s);
    }
}

// The tetrahedral choice matters for three inputs only: from four up, the recursion ends in the
// tetrahedral kernel regardless of it.
GridKernel cGridParams::SelectKernel() const
{
    switch (inputs) {
    case 1: return &Eval1Linear;
    case 3: return tetrahedral ? &Eval3Tetrahedral : &Eval3Trilinear;
    case 4: return &Eval4;
    case 5: return &Eval5;
    case 6: return &Eval6;
    case 7: return &Eval7;
    case 8: return &Eval8;
    default: qCCritical(CmmLogCategory(), "Unsupported restoration (%d channels)\n", inputs); return nullptr;
    }
}

int32_t cGridParams::NodeIndex(const uint16_t* in, int count) const
{
    if (count != 1 && count != 3 && count != 4) {
        qCCritical(CmmLogCategory()) << "(internal)" << count << "Channels are not supported on PatchLUT\n";
        return -1;
    }
    // A node is hit when the scaled input is a whole number. With 16 samples, 4369 gives 15 * 4369
    // / 65535 = 1 and hits node 1, while 4370 misses.
    const float k = float(domain) * float(1.0 / 65535.0);
    int32_t n[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const float px = k * float(in[i]);
        n[i] = int32_t(px);
        if (float(n[i]) != px)
            return -1;
    }
    int32_t index = 0;
    for (int i = 0; i < count; ++i)
        index += n[i] * strides[count - 1 - i];
    return index;
}

void cGridParams::Eval1Linear(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    const AxisPos a = Position(in[0], p.domain, p.strides[0]);
    for (int c = 0; c < p.outputs; ++c)
        out[c] = Interp(t[a.lower + c], t[a.upper + c], a.f);
}

// Eight corners collapse to four along x, two along y and one along z. Each step rounds to 16
// bits, so another axis order could change the result.
void cGridParams::Eval3Trilinear(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    const AxisPos x = Position(in[0], p.domain, p.strides[2]);
    const AxisPos y = Position(in[1], p.domain, p.strides[1]);
    const AxisPos z = Position(in[2], p.domain, p.strides[0]);
    for (int c = 0; c < p.outputs; ++c) {
        auto T = [&](int32_t X, int32_t Y, int32_t Z) { return int32_t(t[X + Y + Z + c]); };
        const uint16_t a = Interp(T(x.lower, y.lower, z.lower), T(x.upper, y.lower, z.lower), x.f);
        const uint16_t b = Interp(T(x.lower, y.lower, z.upper), T(x.upper, y.lower, z.upper), x.f);
        const uint16_t e = Interp(T(x.lower, y.upper, z.lower), T(x.upper, y.upper, z.lower), x.f);
        const uint16_t g = Interp(T(x.lower, y.upper, z.upper), T(x.upper, y.upper, z.upper), x.f);
        const uint16_t h = Interp(a, e, y.f);
        const uint16_t k = Interp(b, g, y.f);
        out[c] = Interp(h, k, z.f);
    }
}

void cGridParams::Eval3Tetrahedral(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    Grid::Tetrahedral<0>(Position(in[0], p.domain, p.strides[2]), Position(in[1], p.domain, p.strides[1]),
                         Position(in[2], p.domain, p.strides[0]), t, out, p.outputs);
}

void cGridParams::Eval4(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    EvalSlices<&Eval3Tetrahedral>(p, in, out, t, 4);
}

void cGridParams::Eval5(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    EvalSlices<&Eval4>(p, in, out, t, 5);
}

void cGridParams::Eval6(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    EvalSlices<&Eval5>(p, in, out, t, 6);
}

void cGridParams::Eval7(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    EvalSlices<&Eval6>(p, in, out, t, 7);
}

// Each level doubles the work: eight inputs cost 32 tetrahedral lookups, four cost two.
void cGridParams::Eval8(const cGridParams& p, const uint16_t* in, uint16_t* out, const uint16_t* t)
{
    EvalSlices<&Eval7>(p, in, out, t, 8);
}

} // namespace Veltrin::CMM
