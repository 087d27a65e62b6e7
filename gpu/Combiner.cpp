#include "gpu/Combiner.h"

#include "gpu/GLHeaders.h"

namespace Veltrin::GPU {

CombinerHalf CombineReplace(unsigned source, unsigned operand)
{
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

void ApplyAlphaCombiner(const CombinerStage& stage)
{
    const auto alphaOperand = [](unsigned op) -> GLint {
        if (op == GL_SRC_COLOR) return GL_SRC_ALPHA;
        if (op == GL_ONE_MINUS_SRC_COLOR) return GL_ONE_MINUS_SRC_ALPHA;
        return GLint(op);
    };
    const CombinerHalf& a = stage.alpha;
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GLint(a.function));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GLint(a.source0));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, alphaOperand(a.operand0));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GLint(a.source1));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, alphaOperand(a.operand1));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_ALPHA, GLint(a.source2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, alphaOperand(a.operand2));
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, a.scale);
}

void ApplyCombiner(const CombinerStage& stage)
{
    const CombinerHalf& c = stage.rgb;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GLint(c.function));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GLint(c.source0));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GLint(c.operand0));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GLint(c.source1));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GLint(c.operand1));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GLint(c.source2));
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GLint(c.operand2));
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, c.scale);
    ApplyAlphaCombiner(stage);
}

}  // namespace Veltrin::GPU
