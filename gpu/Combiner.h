#pragma once
// One texture-environment combiner stage (GL_COMBINE) of a texture unit.

namespace Veltrin::GPU {

struct CombinerHalf {
    unsigned function; // GL_REPLACE, GL_MODULATE, GL_INTERPOLATE
    unsigned source0, operand0;
    unsigned source1, operand1;
    unsigned source2, operand2;
    float scale;
};

// The RGB half, then the alpha half: the 16 values of a stage.
struct CombinerStage {
    CombinerHalf rgb;
    CombinerHalf alpha;
};

// Halves with the unused inputs at GL's defaults.
CombinerHalf CombineReplace(unsigned source, unsigned operand);
CombinerHalf CombineModulate(unsigned source0, unsigned operand0, unsigned source1, unsigned operand1);
CombinerHalf CombineInterpolate(unsigned source0, unsigned operand0, unsigned source1, unsigned operand1,
                                unsigned source2, unsigned operand2);

// Sets the alpha half on the active unit. Colour operands become their alpha
// forms; the ARB and EXT combine extensions share the token values.
void ApplyAlphaCombiner(const CombinerStage& stage);
// Environment mode GL_COMBINE with both halves on the active unit.
void ApplyCombiner(const CombinerStage& stage);

} // namespace Veltrin::GPU
