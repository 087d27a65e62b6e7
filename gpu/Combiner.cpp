/*
 * Describes texture combiner halves and writes them to the active texture unit. The Combine
 * functions only fill in values; GL is touched when a stage is applied, through SetHalf. That
 * function matches values to names by position, so both orders must stay the same.
 */
#include "gpu/Combiner.h"

#include "gpu/GLHeaders.h"

namespace Veltrin::GPU {

CombinerHalf CombineReplace(unsigned source, unsigned operand)
{
    // Replace reads only the first source, but the rest is filled in too, so nothing from the
    // unit's previous stage survives.
    return {GL_REPLACE, source, operand, GL_PREVIOUS, GL_SRC_COLOR, GL_CONSTANT, GL_SRC_ALPHA, 1.0f};
}

CombinerHalf CombineModulate(unsigned source0, unsigned operand0, unsigned source1, unsigned operand1)
{
    return {GL_MODULATE, source0, operand0, source1, operand1, GL_CONSTANT, GL_SRC_ALPHA, 1.0f};
}

CombinerHalf CombineInterpolate(unsigned source0, unsigned operand0, unsigned source1, unsigned operand1,
                                unsigned source2, unsigned operand2)
{
    return {GL_INTERPOLATE, source0, operand0, source1, operand1, source2, operand2, 1.0f};
}

namespace {

// The eight environment names of one half: function, three sources and
// operands, scale.
constexpr GLenum kRGBNames[8] = {GL_COMBINE_RGB,  GL_SOURCE0_RGB, GL_OPERAND0_RGB, GL_SOURCE1_RGB,
                                 GL_OPERAND1_RGB, GL_SOURCE2_RGB, GL_OPERAND2_RGB, GL_RGB_SCALE};
constexpr GLenum kAlphaNames[8] = {GL_COMBINE_ALPHA,  GL_SOURCE0_ALPHA, GL_OPERAND0_ALPHA, GL_SOURCE1_ALPHA,
                                   GL_OPERAND1_ALPHA, GL_SOURCE2_ALPHA, GL_OPERAND2_ALPHA, GL_ALPHA_SCALE};

void SetHalf(const CombinerHalf& h, const GLenum (&names)[8], bool alpha)
{
    // An alpha half takes colour operands as their alpha forms.
    const auto operand = [alpha](unsigned op) -> GLint {
        // GL accepts only alpha operands in the alpha half. The conversion lets the same
        // CombinerHalf serve for both colour and alpha.
        if (alpha && op == GL_SRC_COLOR)
            return GL_SRC_ALPHA;
        if (alpha && op == GL_ONE_MINUS_SRC_COLOR)
            return GL_ONE_MINUS_SRC_ALPHA;
        return GLint(op);
    };
    const GLint values[7] = {GLint(h.function),   GLint(h.source0), operand(h.operand0), GLint(h.source1),
                             operand(h.operand1), GLint(h.source2), operand(h.operand2)};
    for (int i = 0; i < 7; ++i)
        glTexEnvi(GL_TEXTURE_ENV, names[i], values[i]);
    // The scale is sent apart from the loop because it is a float.
    glTexEnvf(GL_TEXTURE_ENV, names[7], h.scale);
}

} // namespace

// Leaves the environment mode alone, so the values take effect only while the unit is in
// GL_COMBINE mode.
void ApplyAlphaCombiner(const CombinerStage& stage) { SetHalf(stage.alpha, kAlphaNames, true); }

void ApplyCombiner(const CombinerStage& stage)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    SetHalf(stage.rgb, kRGBNames, false);
    ApplyAlphaCombiner(stage);
}

} // namespace Veltrin::GPU
