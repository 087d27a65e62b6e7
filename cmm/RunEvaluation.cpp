#include "cmm/RunEvaluation.h"

#include "cmm/GridArithmetic.h"

namespace Veltrin::CMM {

namespace {

void RunPerPixel(const cXForm& xf, const uint16_t* in, uint16_t* out, int count, int stride)
{
    const cXForm::Operation eval = xf.evaluate;
    for (int i = 0; i < count; ++i, in += stride, out += stride)
        eval(xf, in, out);
}

// EvalPrecalc (with input curves) or EvalPrecalcTetrahedral, unrolled.
template <int Outputs, bool Curves>
void RunTetrahedral(const cXForm& xf, const uint16_t* in, uint16_t* out, int count, int stride)
{
    const cLUT& lut = xf.precalcLUT;
    const cGridParams& g = lut.grid;
    const uint16_t* table = lut.table.data();
    const int last = lut.inputCurveLast;
    const uint16_t* curve[3] = {lut.inputCurves[0].table.data(), lut.inputCurves[1].table.data(),
                                lut.inputCurves[2].table.data()};
    for (int i = 0; i < count; ++i, in += stride, out += stride) {
        unsigned v[3] = {in[0], in[1], in[2]};
        if constexpr (Curves)
            for (int c = 0; c < 3; ++c)
                v[c] = EvalCurve(last, curve[c], v[c]);
        Grid::Tetrahedral<Outputs>(Grid::Position(v[0], g.domain, g.strides[2]),
                                   Grid::Position(v[1], g.domain, g.strides[1]),
                                   Grid::Position(v[2], g.domain, g.strides[0]), table, out, g.outputs);
    }
}

template <bool Curves>
RunOperation TetrahedralFor(int outputs)
{
    switch (outputs) {
    case 1: return &RunTetrahedral<1, Curves>;
    case 3: return &RunTetrahedral<3, Curves>;
    case 4: return &RunTetrahedral<4, Curves>;
    default: return &RunTetrahedral<0, Curves>;
    }
}

} // namespace

RunOperation SelectRunEvaluation(const cXForm& xf)
{
    const cLUT& lut = xf.precalcLUT;
    const bool tetrahedral =
        lut.IsValid() && lut.grid.inputs == 3 && lut.inputChannels == 3 && lut.kernel() == &cGridParams::Eval3Tetrahedral;
    if (tetrahedral && xf.evaluate == &EvalPrecalcTetrahedral)
        return TetrahedralFor<false>(lut.grid.outputs);
    if (tetrahedral && xf.evaluate == &EvalPrecalc) {
        if (lut.evaluator() == cLUT::Evaluator::GridOnly)
            return TetrahedralFor<false>(lut.grid.outputs);
        if (lut.evaluator() == cLUT::Evaluator::CurvesGrid)
            return TetrahedralFor<true>(lut.grid.outputs);
    }
    return &RunPerPixel;
}

} // namespace Veltrin::CMM
