// The fixed-function primitives of GPUWidget: overlays and masks in immediate
// mode. Each leaves the GL state as it found it unless its description says
// otherwise.
#include "gpu/Combiner.h"
#include "gpu/GLUnits.h"
#include "gpu/GPUCaps.h"
#include "gpu/GPUWidget.h"
#include "gpu/OGLContext.h"
#include "gpu/Texture.h"

#include <algorithm>

namespace Veltrin::GPU {

namespace {

// Added to point and line vertices so that a whole coordinate falls inside its pixel, not on the
// edge where rounding could pick either neighbour: x = 10 is sent as 10.375. FillQuad, FillFan and
// FillMaskRects pass their corners unshifted.
constexpr float kPixelCentre = 0.375f;

float ClampedAlpha(const QColor& c) { return std::clamp(float(c.alphaF()), 0.0f, 1.0f); }

void SetColour(const QColor& c, float alpha)
{
    glColor4f(c.red() * kByteToFloat, c.green() * kByteToFloat, c.blue() * kByteToFloat, alpha);
}

// Blending and alpha test for a translucent solid colour, undone at the end.
class SolidAlpha {
public:
    // The choice is kept in blended_ so that the destructor undoes only what was switched on; an
    // opaque colour touches no blend state at all.
    explicit SolidAlpha(float alpha) : blended_(alpha < 1.0f)
    {
        if (!blended_)
            return;
        // No glAlphaFunc is set here. The test runs with the function in force, which ResetGLState
        // makes GL_GREATER 0, so fragments of zero alpha are dropped.
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~SolidAlpha()
    {
        if (!blended_)
            return;
        glDisable(GL_BLEND);
        // This returns to the values ResetGLState sets, not to whatever was current before, so a
        // caller with its own blend function has to set it again.
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_ALPHA_TEST);
    }
    // A copy would run the destructor twice and switch blending off while the first object still
    // needs it.
    SolidAlpha(const SolidAlpha&) = delete;
    SolidAlpha& operator=(const SolidAlpha&) = delete;

private:
    bool blended_;
};

// Line stipple of a stipple word with a non-zero pattern; off at the end.
class Stipple {
public:
    // The low 16 bits are the pattern and the next 8 the repeat factor: 0x0002F0F0 gives pattern
    // 0xF0F0 with each bit covering 2 pixels. A solid 0xFFFF leaves stippling off, and a factor of
    // 0 counts as 1.
    explicit Stipple(int word)
    {
        const int pattern = word & 0xFFFF;
        if (pattern == 0xFFFF)
            return;
        const int factor = (word >> 16) & 0xFF;
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(factor ? factor : 1, GLushort(pattern));
    }
    // Disabling is harmless when the constructor enabled nothing, so no flag is kept.
    ~Stipple() { glDisable(GL_LINE_STIPPLE); }
    Stipple(const Stipple&) = delete;
    Stipple& operator=(const Stipple&) = delete;
};

void Vertices(GLenum mode, const FPoint* points, std::size_t count)
{
    glBegin(mode);
    for (std::size_t i = 0; i < count; ++i)
        glVertex2f(points[i].x + kPixelCentre, points[i].y + kPixelCentre);
    glEnd();
}

// White drawn so that it inverts the framebuffer. With GL_NV_blend_square the
// background is first doubled and squared eight times, which pushes it to
// white (from one half up) or near black, so the result is black over light
// and white over dark.
template <class Draw>
void InvertingPasses(bool blendSquare, Draw draw)
{
    glEnable(GL_BLEND);
    if (blendSquare) {
        // The source must be white for these factors to work: white * dst + dst gives twice the
        // background, clamped at 1. A value of 0.5 becomes 1, and 0.49 becomes 0.98.
        glBlendFunc(GL_DST_COLOR, GL_ONE);
        draw();
        // The source is multiplied by zero and the background by itself, so eight draws raise it
        // to the power 256: 1 stays 1, while 0.98 falls to about 0.006.
        glBlendFunc(GL_ZERO, GL_DST_COLOR);
        for (int i = 0; i < 8; ++i)
            draw();
    }
    // White times (1 - dst) replaces the background with its inverse. Without the passes above, a
    // mid-grey of 0.5 inverts to 0.5 and the drawing can't be seen there.
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
    draw();
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
}

} // namespace

void GPUWidget::ResetGLState()
{
    glClearDepth(1.0);
    glClearStencil(0);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    // Depth writes stay off in normal drawing; BeginDepthMask turns them on and EndDepthMask off
    // again.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.0, 1.0);
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    // Without caps only unit 0 is reset, and a reported count of 0 is raised to 1.
    const int units = currentCaps_ ? std::max(1, currentCaps_->maxTextureUnits) : 1;
    for (int unit = 0; unit < units; ++unit) {
        ActiveUnit(unit);
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        // Each unit has its own texture matrix, so it has to be reset inside the loop.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
    }
    // The drawing methods expect unit 0 and the modelview matrix to be selected, so both are
    // restored last.
    ActiveUnit(0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
}

// Starts a mask: until EndDepthMask, drawing changes depth only. Without depth bits it returns
// early, having at most forgotten the known region.
void GPUWidget::BeginDepthMask(bool clear, float depth)
{
    if (clear)
        maskRegionKnown_ = false;
    const OGL::Context* context = currentContext_;
    if (!context || context->format.depthBits == 0)
        return;
    glDepthMask(GL_TRUE);
    if (clear) {
        glClearDepth(depth);
        GLbitfield buffers = GL_DEPTH_BUFFER_BIT;
        // Stencil is cleared along with depth, but only if the context has stencil bits.
        if (context->format.stencilBits != 0)
            buffers |= GL_STENCIL_BUFFER_BIT;
        glClear(buffers);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_NOTEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Moves FillQuad and the rim of FillFan to a z other than the 0 at which FillMaskRects draws.
    // EndDepthMask puts it back to 0.
    if (depth == 0.0f)
        depthZ_ = -1.0f;
}

// From here on a fragment passes only where its depth equals the stored one, so masked drawing
// must use exactly the z of the mask. The depth test stays enabled until DisableDepthMask.
void GPUWidget::EndDepthMask()
{
    glDepthFunc(GL_EQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    depthZ_ = 0.0f;
}

void GPUWidget::DisableDepthMask()
{
    glDisable(GL_DEPTH_TEST);
    maskRegionKnown_ = false;
}

void GPUWidget::FillMaskRects(const QVector<QRect>& rects)
{
    // The colour has no effect while BeginDepthMask keeps colour writes off. Its alpha is 0, so an
    // enabled alpha test with GL_GREATER 0 would discard the rectangles before they reach the
    // depth buffer.
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (const QRect& r : rects) {
        glBegin(GL_TRIANGLE_STRIP);
        glVertex2i(r.left(), r.top());
        glVertex2i(r.right(), r.top());
        glVertex2i(r.left(), r.bottom());
        glVertex2i(r.right(), r.bottom());
        glEnd();
    }
}

// Only records the region and makes no GL call. Null marks it unknown, and adding to an unknown
// region leaves it unknown, because the union could not be stated.
void GPUWidget::SetMaskRegion(const IRegion* region, bool add)
{
    if (!region)
        maskRegionKnown_ = false;
    else if (!add)
        maskRegion_ = *region, maskRegionKnown_ = true;
    else if (maskRegionKnown_)
        for (const IRect& r : region->rects())
            maskRegion_.add(r);
}

void GPUWidget::DrawPoints(const FPoint* points, std::size_t count, const QColor& colour)
{
    const float alpha = ClampedAlpha(colour);
    // An 8-bit alpha of 1 is about 0.004, far above this limit, so such colours are skipped only
    // when fully transparent.
    if (alpha < 1e-5f)
        return;
    SolidAlpha blend(alpha);
    SetColour(colour, alpha);
    Vertices(GL_POINTS, points, count);
}

void GPUWidget::DrawPointsInverted(const FPoint* points, std::size_t count)
{
    // InvertingPasses relies on a white source in its blend factors.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    InvertingPasses(HasBlendSquare(), [&] { Vertices(GL_POINTS, points, count); });
}

void GPUWidget::DrawLines(const FPoint* points, std::size_t count, bool strip, const QColor& colour, int stipple,
                          float width)
{
    const float alpha = ClampedAlpha(colour);
    // An empty pattern draws nothing. Stipple doesn't check for it, so it has to be ruled out
    // before one is made.
    if (alpha < 1e-5f || (stipple & 0xFFFF) == 0)
        return;
    SolidAlpha blend(alpha);
    Stipple pattern(stipple);
    glLineWidth(width);
    SetColour(colour, alpha);
    Vertices(strip ? GL_LINE_STRIP : GL_LINES, points, count);
    glLineWidth(1.0f);
}

void GPUWidget::DrawLinesInverted(const FPoint* points, std::size_t count, bool strip, int stipple, float width)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if ((stipple & 0xFFFF) == 0)
        return;
    Stipple pattern(stipple);
    glLineWidth(width);
    // The stipple restarts at each glBegin, so every pass hits the same pixels. The doubling and
    // squaring depend on that.
    InvertingPasses(HasBlendSquare(), [&] { Vertices(strip ? GL_LINE_STRIP : GL_LINES, points, count); });
    glLineWidth(1.0f);
}

void GPUWidget::DrawLinesPatterned(const FPoint* points, std::size_t count, bool strip, cTexture* pattern,
                                   const QColor& colour)
{
    if (!pattern || !GLExt::glMultiTexCoord2fARB)
        return;
    ActiveUnit(0);
    glEnable(GL_TEXTURE_2D);
    pattern->Bind();
    // White and black both show the pattern in its own colours; multiplying by black would blank
    // it.
    const bool plain = (colour.red() == 255 && colour.green() == 255 && colour.blue() == 255) ||
                       (colour.red() == 0 && colour.green() == 0 && colour.blue() == 0);
    CombinerStage stage{CombineReplace(GL_TEXTURE, GL_SRC_COLOR), CombineReplace(GL_TEXTURE, GL_SRC_ALPHA)};
    if (!plain) {
        const GLfloat env[4] = {colour.red() * kByteToFloat, colour.green() * kByteToFloat,
                                colour.blue() * kByteToFloat, colour.alpha() * kByteToFloat};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
        // Only the colour stage is tinted. Alpha still comes from the texture alone.
        stage.rgb = CombineModulate(GL_TEXTURE, GL_SRC_COLOR, GL_CONSTANT, GL_SRC_COLOR);
    }
    ApplyCombiner(stage);
    // One pattern width every ten seconds.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // At 12500 ms the remainder is 2500, a shift of -0.25. The wrap comes at one whole texture
    // unit, where a repeating pattern shows no jump.
    glTranslatef(-float(double(animationTime_ % 10000) / 10000.0), 0.0f, 0.0f);
    const float w = float(pattern->Width()), h = float(pattern->Height());
    glBegin(strip ? GL_LINE_STRIP : GL_LINES);
    for (std::size_t i = 0; i < count; ++i) {
        // Coordinates come from the position, not the distance along the line, so one texel covers
        // one pixel and the pattern lies fixed in the plane apart from the scroll.
        GLExt::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, points[i].x / w, points[i].y / h);
        glVertex2f(points[i].x + kPixelCentre, points[i].y + kPixelCentre);
    }
    glEnd();
    ActiveUnit(0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    // The texture matrix is still selected here, so this removes the scroll before the mode
    // returns to modelview.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void GPUWidget::FillQuad(const FPoint corners[4], const QColor& colour)
{
    const float alpha = ClampedAlpha(colour);
    if (alpha < 1e-5f)
        return;
    SolidAlpha blend(alpha);
    SetColour(colour, alpha);
    glBegin(GL_TRIANGLE_STRIP);
    // The corners run around the outline, while a strip needs the last two swapped; in plain order
    // its triangles would overlap and leave part of the quad empty.
    for (int i : {0, 1, 3, 2})
        glVertex3f(corners[i].x, corners[i].y, depthZ_);
    glEnd();
}

void GPUWidget::FillFan(const FPoint& centre, const FPoint* rim, std::size_t count, const QColor& colour)
{
    const float alpha = ClampedAlpha(colour);
    if (alpha < 1e-5f)
        return;
    // Blending is enabled for opaque colours too, where it simply yields the source colour. The
    // fan is not closed here: for a full disc, the rim must repeat its first point at the end.
    SetColour(colour, alpha);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centre.x, centre.y, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        glVertex3f(rim[i].x, rim[i].y, depthZ_);
    glEnd();
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_ALPHA_TEST);
}

} // namespace Veltrin::GPU
