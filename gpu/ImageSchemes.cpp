// The image draw schemes of GPUWidget: how the texels of an image cell become
// screen colour under each draw kind. A begin sets units, combiners, blending
// and alpha test once per item; a quad draws one cell; an end restores.
#include "gpu/Combiner.h"
#include "gpu/GLUnits.h"
#include "gpu/GPUCaps.h"
#include "gpu/GPUWidget.h"
#include "gpu/Texture.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::GPU {

namespace {

// Every coordinate moves by this fraction of a texel, so that nearest
// sampling of an edge pixel centre never falls on the next texel.
constexpr float kTexelShift = 0.033f;
constexpr int kStripOrder[4] = {0, 1, 3, 2};

void EnvColour(const QColor& c)
{
    const GLfloat v[4] = {c.red() * kByteToFloat, c.green() * kByteToFloat, c.blue() * kByteToFloat,
                          c.alpha() * kByteToFloat};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v);
}

// The opacity reaches the combiners through an 8-bit colour, so it is a multiple of 1/255.
void OpacityColour(float opacity) { EnvColour(QColor(255, 255, 255, int(std::lround(opacity * 255.0f)))); }

void ResetUnit()
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void BlendOn()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void BlendOff()
{
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
}

// Cell coordinates: p0 top-left, p1 top-right, p2 bottom-right, p3 bottom-left.
void CellCoordinates(ISize extent, const cTexture& t, FPoint out[4])
{
    const float w = float(t.Width()), h = float(t.Height());
    const float s0 = -kTexelShift / w, t0 = -kTexelShift / h;
    const float s1 = float(extent.width) / w - kTexelShift / w, t1 = float(extent.height) / h - kTexelShift / h;
    out[0] = {s0, t0};
    out[1] = {s1, t0};
    out[2] = {s1, t1};
    out[3] = {s0, t1};
}

// Pattern coordinates from the screen corners; remainders keep them small
// however far the cell lies from the origin. The cell counts as axis-aligned.
void PatternCoordinates(const FPoint quad[4], FPoint origin, const cTexture& pattern, FPoint out[4])
{
    const float pw = float(pattern.Width()), ph = float(pattern.Height());
    const float s0 = std::fmod((quad[0].x - origin.x) / pw, pw) - kTexelShift / pw;
    const float t0 = std::fmod((quad[0].y - origin.y) / ph, ph) - kTexelShift / ph;
    const float s2 = std::fmod((quad[2].x - origin.x) / pw, pw) - kTexelShift / pw;
    const float t2 = std::fmod((quad[2].y - origin.y) / ph, ph) - kTexelShift / ph;
    out[0] = {s0, t0};
    out[1] = {s2, t0};
    out[2] = {s2, t2};
    out[3] = {s0, t2};
}

void StripOneUnit(const FPoint quad[4], const FPoint cell[4])
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i : kStripOrder) {
        GLExt::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, cell[i].x, cell[i].y);
        glVertex2f(quad[i].x, quad[i].y);
    }
    glEnd();
}

void StripTwoUnits(const FPoint quad[4], const FPoint pattern[4], const FPoint cell[4])
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i : kStripOrder) {
        GLExt::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, pattern[i].x, pattern[i].y);
        GLExt::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, cell[i].x, cell[i].y);
        glVertex2f(quad[i].x, quad[i].y);
    }
    glEnd();
}

// Unit 0 shows the pattern as it is.
void PatternOnUnit0(cTexture* pattern)
{
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    pattern->Bind();
    ApplyCombiner({CombineReplace(GL_TEXTURE, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)});
}

float ClampedOpacity(float opacity) { return std::clamp(opacity, 0.0f, 1.0f); }

} // namespace

void GPUWidget::QuadCell(const FPoint quad[4], FPoint, ISize extent, cTexture* texture, bool testState)
{
    if (!texture || (testState && texture->State() < 0))
        return;
    texture->Bind();
    FPoint cell[4];
    CellCoordinates(extent, *texture, cell);
    StripOneUnit(quad, cell);
}

// Kind 0: the image blended by its own alpha over the repeating pattern; the
// result replaces the framebuffer.
bool GPUWidget::BeginImageOverPattern(cTexture* pattern)
{
    if (!pattern)
        return false;
    boundTexture_ = pattern;
    PatternOnUnit0(pattern);
    ActiveUnit(1);
    glEnable(GL_TEXTURE_2D);
    ApplyCombiner({CombineInterpolate(GL_TEXTURE, GL_SRC_COLOR, GL_PREVIOUS, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA),
                   CombineReplace(GL_PREVIOUS, GL_SRC_ALPHA)});
    return true;
}

void GPUWidget::QuadImageOverPattern(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture)
{
    if (!texture || !boundTexture_)
        return;
    texture->Bind();
    FPoint pattern[4], cell[4];
    PatternCoordinates(quad, origin, *boundTexture_, pattern);
    CellCoordinates(extent, *texture, cell);
    StripTwoUnits(quad, pattern, cell);
}

// Kind 0 with opaque cells over an opaque pattern: the cell alone gives the
// same colour and alpha, so unit 0 shows it and the pattern is not sampled.
// Cells that may not be opaque (another format, a shared single-colour or
// placeholder texture) wait for the end and go over the pattern then.
void GPUWidget::BeginOpaqueCells(cTexture* pattern)
{
    boundTexture_ = pattern;
    opaqueCells_ = true;
    deferredCells_.clear();
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void GPUWidget::QuadOpaqueCell(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture)
{
    if (!texture)
        return;
    if (texture->Format() != TF_XRGB8888 || texture->State() != 0) {
        deferredCells_.push_back({{quad[0], quad[1], quad[2], quad[3]}, origin, extent, texture});
        return;
    }
    texture->Bind();
    FPoint cell[4];
    CellCoordinates(extent, *texture, cell);
    StripOneUnit(quad, cell);
}

void GPUWidget::EndOpaqueCells()
{
    opaqueCells_ = false;
    ActiveUnit(0);
    ResetUnit();
    if (deferredCells_.empty()) {
        boundTexture_ = nullptr;
        return;
    }
    BeginImageOverPattern(boundTexture_);
    for (const DeferredCell& d : deferredCells_)
        QuadImageOverPattern(d.quad, d.origin, d.extent, d.texture);
    deferredCells_.clear();
    EndImageOverPattern();
}

void GPUWidget::EndImageOverPattern()
{
    boundTexture_ = nullptr;
    ActiveUnit(1);
    ResetUnit();
    ActiveUnit(0);
    ResetUnit();
}

// Kind 1: the pattern's colour where the image has alpha, at an opacity.
bool GPUWidget::BeginPatternThroughAlpha(cTexture* pattern, float opacity)
{
    opacity = ClampedOpacity(opacity);
    if (opacity < 1e-5f || !pattern)
        return false;
    glEnable(GL_ALPHA_TEST);
    BlendOn();
    boundTexture_ = pattern;
    PatternOnUnit0(pattern);
    ActiveUnit(1);
    glEnable(GL_TEXTURE_2D);
    CombinerStage stage{CombineReplace(GL_PREVIOUS, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)};
    if (opacity != 1.0f) {
        OpacityColour(opacity);
        stage.alpha = CombineModulate(GL_TEXTURE, GL_SRC_ALPHA, GL_CONSTANT, GL_SRC_ALPHA);
    }
    ApplyCombiner(stage);
    return true;
}

void GPUWidget::QuadPatternThroughAlpha(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture)
{
    if (!texture || texture->State() < 0)
        return;
    QuadImageOverPattern(quad, origin, extent, texture);
}

void GPUWidget::EndPatternThroughAlpha()
{
    EndImageOverPattern();
    BlendOff();
    glDisable(GL_ALPHA_TEST);
}

// Kinds 2 and 7: an image layer at an opacity.
bool GPUWidget::BeginImageOpacity(int textureFormat, float opacity)
{
    opacity = ClampedOpacity(opacity);
    if (opacity < 1e-5f)
        return false;
    glEnable(GL_ALPHA_TEST);
    BlendOn();
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    CombinerStage stage{CombineReplace(GL_TEXTURE, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)};
    if (opacity <= 0.99999f) {
        OpacityColour(opacity);
        stage.alpha = TextureHasAlpha(textureFormat)
                          ? CombineModulate(GL_TEXTURE, GL_SRC_ALPHA, GL_CONSTANT, GL_SRC_ALPHA)
                          : CombineReplace(GL_CONSTANT, GL_SRC_ALPHA);
    }
    ApplyCombiner(stage);
    return true;
}

void GPUWidget::EndImageOpacity()
{
    ResetUnit();
    BlendOff();
    glDisable(GL_ALPHA_TEST);
}

// Kind 3: the alpha channel as opaque grey.
bool GPUWidget::BeginAlphaAsGray()
{
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    EnvColour(QColor(255, 255, 255, 255));
    ApplyCombiner({CombineReplace(GL_TEXTURE, GL_SRC_ALPHA), CombineReplace(GL_CONSTANT, GL_SRC_ALPHA)});
    return true;
}

void GPUWidget::EndAlphaAsGray() { ResetUnit(); }

// Kind 4: transparent texels black, opaque white, everything between dark grey.
bool GPUWidget::BeginAlphaThreeLevels()
{
    glEnable(GL_ALPHA_TEST);
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    ApplyCombiner({CombineReplace(GL_CONSTANT, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)});
    return true;
}

void GPUWidget::QuadAlphaThreeLevels(const FPoint quad[4], FPoint, ISize extent, cTexture* texture)
{
    if (!texture)
        return;
    texture->Bind();
    FPoint cell[4];
    CellCoordinates(extent, *texture, cell);
    EnvColour(QColor(Qt::darkGray));
    glAlphaFunc(GL_ALWAYS, 1.0f);
    StripOneUnit(quad, cell);
    EnvColour(QColor(Qt::black));
    glAlphaFunc(GL_EQUAL, 0.0f);
    StripOneUnit(quad, cell);
    EnvColour(QColor(Qt::white));
    glAlphaFunc(GL_EQUAL, 1.0f);
    StripOneUnit(quad, cell);
}

void GPUWidget::EndAlphaThreeLevels()
{
    ResetUnit();
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_ALPHA_TEST);
}

// Kinds 5, 6 and 8: an overlay colour where the image is opaque (useAlpha) or
// transparent; a fully transparent colour shows the pattern instead.
bool GPUWidget::BeginColorThroughAlpha(cTexture* pattern, const QColor& colour, bool useAlpha)
{
    boundTexture_ = pattern;
    overlayColor_ = colour;
    if (useAlpha && overlayColor_.alpha() < 128)
        overlayColor_.setAlpha(128);
    glEnable(GL_ALPHA_TEST);
    BlendOn();
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    const GLenum operand = useAlpha ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
    if (overlayColor_.alphaF() >= 1e-5) {
        EnvColour(overlayColor_);
        ApplyCombiner({CombineReplace(GL_CONSTANT, GL_SRC_COLOR),
                       CombineModulate(GL_TEXTURE, operand, GL_CONSTANT, GL_SRC_ALPHA)});
        return true;
    }
    if (pattern)
        pattern->Bind();
    ApplyCombiner({CombineReplace(GL_TEXTURE, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)});
    ActiveUnit(1);
    glEnable(GL_TEXTURE_2D);
    ApplyCombiner({CombineReplace(GL_PREVIOUS, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, operand)});
    return true;
}

void GPUWidget::QuadColorThroughAlpha(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture)
{
    if (!texture)
        return;
    if (overlayColor_.alphaF() >= 1e-5) {
        texture->Bind();
        FPoint cell[4];
        CellCoordinates(extent, *texture, cell);
        StripOneUnit(quad, cell);
    } else {
        QuadImageOverPattern(quad, origin, extent, texture);
    }
}

void GPUWidget::EndColorThroughAlpha()
{
    boundTexture_ = nullptr;
    if (overlayColor_.alphaF() < 1e-5) {
        ActiveUnit(1);
        ResetUnit();
        ActiveUnit(0);
    }
    ResetUnit();
    BlendOff();
    glDisable(GL_ALPHA_TEST);
    overlayColor_ = QColor();
}

// Kind 9: the alpha as an inverting overlay that stays visible on any background.
bool GPUWidget::BeginAlphaInverted()
{
    glEnable(GL_ALPHA_TEST);
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    ApplyCombiner({CombineReplace(GL_TEXTURE, GL_SRC_ALPHA), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)});
    glEnable(GL_BLEND);
    return true;
}

void GPUWidget::QuadAlphaInverted(const FPoint quad[4], FPoint, ISize extent, cTexture* texture)
{
    if (!texture || texture->State() < 0)
        return;
    texture->Bind();
    FPoint cell[4];
    CellCoordinates(extent, *texture, cell);
    if (HasBlendSquare()) {
        glBlendFunc(GL_DST_COLOR, GL_ONE);
        StripOneUnit(quad, cell);
        glBlendFunc(GL_ZERO, GL_DST_COLOR);
        for (int i = 0; i < 8; ++i)
            StripOneUnit(quad, cell);
    }
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
    StripOneUnit(quad, cell);
}

void GPUWidget::EndAlphaInverted()
{
    BlendOff();
    ResetUnit();
    glDisable(GL_ALPHA_TEST);
}

bool GPUWidget::BeginImageEffect(const ImageEffect& e)
{
    bool drawing = false;
    switch (e.kind) {
    case 0:
        // Opaque cells over an opaque pattern come out as the cells alone.
        if (e.pattern && e.opaquePattern && e.textureFormat == TF_XRGB8888) {
            BeginOpaqueCells(e.pattern);
            drawing = true;
        } else {
            drawing = BeginImageOverPattern(e.pattern);
        }
        copying_ = drawing && e.opaquePattern && cellCopier_.Begin(maskRegionKnown_ ? &maskRegion_ : nullptr);
        break;
    case 1: drawing = BeginPatternThroughAlpha(e.pattern, e.opacity); break;
    case 2:
    case 7: drawing = BeginImageOpacity(e.textureFormat, e.opacity); break;
    case 3: drawing = BeginAlphaAsGray(); break;
    case 4: drawing = BeginAlphaThreeLevels(); break;
    case 5: drawing = BeginColorThroughAlpha(e.pattern, e.colour, false); break;
    case 6:
    case 8: drawing = BeginColorThroughAlpha(e.pattern, e.colour, true); break;
    case 9: drawing = BeginAlphaInverted(); break;
    default: break;
    }
    effectKind_ = drawing ? e.kind : -1;
    return drawing;
}

void GPUWidget::QuadImageEffect(const FPoint quad[4], FPoint origin, ISize extent, cTexture* texture)
{
    switch (effectKind_) {
    case 0:
        if (copying_ && texture && cellCopier_.Copy(quad, extent, *texture))
            break;
        if (opaqueCells_)
            QuadOpaqueCell(quad, origin, extent, texture);
        else
            QuadImageOverPattern(quad, origin, extent, texture);
        break;
    case 1: QuadPatternThroughAlpha(quad, origin, extent, texture); break;
    case 2:
    case 7: QuadCell(quad, origin, extent, texture, true); break;
    case 3: QuadCell(quad, origin, extent, texture, false); break;
    case 4: QuadAlphaThreeLevels(quad, origin, extent, texture); break;
    case 5:
    case 6:
    case 8: QuadColorThroughAlpha(quad, origin, extent, texture); break;
    case 9: QuadAlphaInverted(quad, origin, extent, texture); break;
    default: break;
    }
}

void GPUWidget::EndImageEffect()
{
    switch (effectKind_) {
    case 0:
        if (copying_)
            cellCopier_.End();
        copying_ = false;
        if (opaqueCells_)
            EndOpaqueCells();
        else
            EndImageOverPattern();
        break;
    case 1: EndPatternThroughAlpha(); break;
    case 2:
    case 7: EndImageOpacity(); break;
    case 3: EndAlphaAsGray(); break;
    case 4: EndAlphaThreeLevels(); break;
    case 5:
    case 6:
    case 8: EndColorThroughAlpha(); break;
    case 9: EndAlphaInverted(); break;
    default: break;
    }
    effectKind_ = -1;
}

} // namespace Veltrin::GPU
