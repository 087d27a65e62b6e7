/*
 * Picks, from a transform's evaluator pointer and its precalculated table, the loop that runs it
 * over many pixels. TetrahedralKindOf decides for the run entries, the byte path and the 8-bit
 * position table alike, so they agree on whether input curves apply. The position table is filled
 * by the same AxisPosition that the loops call, so a lookup can replace the arithmetic without
 * changing a value.
 */
#include "cmm/RunEvaluation.h"

#include "cmm/PixelConverters.h"

namespace Veltrin::CMM {

namespace {

void RunPerPixel(const cXForm& xf, const sPositions8*, const uint16_t* in, uint16_t* out, int count, int stride)
{
    const cXForm::Operation eval = xf.evaluate;
    for (int i = 0; i < count; ++i, in += stride, out += stride)
        eval(xf, in, out);
}

// The position of working value v on axis c (0 for the first input) of the
// precalculated table, through its input curve when Curves.
template <bool Curves>
Grid::AxisPos AxisPosition(const cLUT& lut, int c, unsigned v)
{
    if constexpr (Curves)
        v = EvalCurve(lut.inputCurveLast, lut.inputCurves[size_t(c)].table.data(), v);
    // The strides are stored in the reverse order of the inputs: input 0 takes strides[2], input 2
    // takes strides[0].
    return Grid::Position(v, lut.grid.domain, lut.grid.strides[2 - c]);
}

// EvalPrecalc (with input curves) or EvalPrecalcTetrahedral, unrolled.
template <int Outputs, bool Curves>
void RunTetrahedral(const cXForm& xf, const sPositions8* pos8, const uint16_t* in, uint16_t* out, int count,
                    int stride)
{
    const cLUT& lut = xf.precalcLUT;
    const uint16_t* table = lut.table.data();
    const auto position = [&](int c, unsigned v) {
        if (pos8) {
            const unsigned b = v >> 8;
            // Only values with two equal bytes are in the table: 0x8080 is 128 * 257 and is looked
            // up, while 0x8081 has the same high byte but must be computed.
            if (v == b * 257u)
                return pos8->axis[c][b];
        }
        return AxisPosition<Curves>(lut, c, v);
    };
    for (int i = 0; i < count; ++i, in += stride, out += stride)
        Grid::Tetrahedral<Outputs>(position(0, in[0]), position(1, in[1]), position(2, in[2]), table, out,
                                   lut.grid.outputs);
}

template <bool Curves>
RunOperation TetrahedralFor(int outputs)
{
    switch (outputs) {
    case 1: return &RunTetrahedral<1, Curves>;
    case 3: return &RunTetrahedral<3, Curves>;
    case 4: return &RunTetrahedral<4, Curves>;
    // Other counts, such as 2, share this variant; the actual count reaches Tetrahedral at run
    // time as grid.outputs.
    default: return &RunTetrahedral<0, Curves>;
    }
}

enum class TetrahedralKind { None, Plain, Curves };

// Whether the run entry evaluates a precalculated tetrahedral table, and
// whether through input curves.
TetrahedralKind TetrahedralKindOf(const cXForm& xf)
{
    const cLUT& lut = xf.precalcLUT;
    // The kernel is compared by address, so a three-input table set up for another interpolation
    // stays on the per-pixel path.
    const bool tetrahedral = lut.IsValid() && lut.grid.inputs == 3 && lut.inputChannels == 3 &&
                             lut.kernel() == &cGridParams::Eval3Tetrahedral;
    if (tetrahedral && xf.evaluate == &EvalPrecalcTetrahedral)
        return TetrahedralKind::Plain;
    // EvalPrecalc leaves the question of curves to the table's own evaluator; a value other than
    // the two below falls through to None.
    if (tetrahedral && xf.evaluate == &EvalPrecalc) {
        if (lut.evaluator() == cLUT::Evaluator::GridOnly)
            return TetrahedralKind::Plain;
        if (lut.evaluator() == cLUT::Evaluator::CurvesGrid)
            return TetrahedralKind::Curves;
    }
    return TetrahedralKind::None;
}

} // namespace

RunOperation SelectRunEvaluation(const cXForm& xf)
{
    switch (TetrahedralKindOf(xf)) {
    case TetrahedralKind::Plain: return TetrahedralFor<false>(xf.precalcLUT.grid.outputs);
    case TetrahedralKind::Curves: return TetrahedralFor<true>(xf.precalcLUT.grid.outputs);
    default: return &RunPerPixel;
    }
}

bool RunsTetrahedral3(const cXForm& xf)
{
    return TetrahedralKindOf(xf) != TetrahedralKind::None && xf.precalcLUT.grid.outputs == 3;
}

// Requires RunsTetrahedral3(xf) and a pos8 made from this same transform: three outputs are
// assumed, and the curves and strides are already part of the positions.
void RunTetrahedral3Bytes(const cXForm& xf, const sPositions8& pos8, const uint8_t* src, const sBytes8& in,
                          uint8_t* dst, const sBytes8& out, int32_t count)
{
    const uint16_t* table = xf.precalcLUT.table.data();
    // The places in locals: stores through dst could alias the structs.
    const int i0 = in.colour[0], i1 = in.colour[1], i2 = in.colour[2], ie = in.extra, is = in.size;
    const int o0 = out.colour[0], o1 = out.colour[1], o2 = out.colour[2], oe = out.extra, os = out.size;
    // A pixel of the colour before it takes the bytes made for that one;
    // the colour is kept apart, as the output may have been written over it.
    uint32_t last = 0xFFFFFFFFu;
    uint8_t b0 = 0, b1 = 0, b2 = 0;
    for (int32_t k = 0; k < count; ++k, src += is, dst += os) {
        const uint8_t c0 = src[i0], c1 = src[i1], c2 = src[i2];
        // Read before the writes below, which may replace this byte when src is dst.
        const uint8_t extra = ie >= 0 ? src[ie] : uint8_t(255);
        // Bytes 1, 2, 3 give 0x030201. The top byte stays 0, so the starting value of last matches
        // no colour and the first pixel is always evaluated.
        const uint32_t colour = uint32_t(c0) | uint32_t(c1) << 8 | uint32_t(c2) << 16;
        if (colour != last) {
            uint16_t w[3];
            Grid::Tetrahedral<3>(pos8.axis[0][c0], pos8.axis[1][c1], pos8.axis[2][c2], table, w, 3);
            b0 = Conv::U8::Out(w[0], 0);
            b1 = Conv::U8::Out(w[1], 1);
            b2 = Conv::U8::Out(w[2], 2);
            last = colour;
        }
        dst[o0] = b0;
        dst[o1] = b1;
        dst[o2] = b2;
        if (oe >= 0)
            dst[oe] = extra;
    }
}

std::unique_ptr<sPositions8> MakePositions8(const cXForm& xf)
{
    const TetrahedralKind kind = TetrahedralKindOf(xf);
    if (kind == TetrahedralKind::None)
        return {};
    auto p = std::make_unique<sPositions8>();
    for (int c = 0; c < 3; ++c)
        for (unsigned b = 0; b < 256; ++b)
            p->axis[c][b] = kind == TetrahedralKind::Curves ? AxisPosition<true>(xf.precalcLUT, c, b * 257u)
                                                            : AxisPosition<false>(xf.precalcLUT, c, b * 257u);
    return p;
}

// The positions come from the xf of the first long run and later calls do not look at xf again, so
// one cache must serve one transform only.
const sPositions8* cPositions8Cache::For(const cXForm& xf, int32_t count) const
{
    if (count < kPositions8Repaid)
        return nullptr;
    // Concurrent first runs wait for a single build. A null result is kept too, so a transform
    // without a tetrahedral table is not examined again.
    std::call_once(once_, [&] { positions_ = MakePositions8(xf); });
    return positions_.get();
}

} // namespace Veltrin::CMM
