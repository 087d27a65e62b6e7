/*
 * Copies opaque cells from their textures into the framebuffer by blits. Begin reads the GL state,
 * refuses any under which a copy would differ from a quad, and stores the window scale and shift,
 * the scissor box and the mask boxes. Copy works from these stored values, so transform, viewport
 * and scissor must stay as they were until End deletes the framebuffer object. When Copy returns
 * false it has drawn nothing and the cell is still to be drawn. WarmUp stands outside this
 * sequence, with a framebuffer object of its own.
 */
#include "gpu/CellCopy.h"

#include "gpu/GLHeaders.h"
#include "gpu/GPUCaps.h"
#include "gpu/Texture.h"
#include "gpu/TextureFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Veltrin::GPU {

struct CellCopier::Procs {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blit = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
};

namespace {

// Framebuffer objects with blits: OpenGL 3.0 or the ARB extension, whose
// entry points carry the same names.
bool hasFramebufferBlits()
{
    // The leading number decides: "3.3.0" gives 3 and is enough, "2.1" gives 2 and goes on to the
    // extension string. A null version string also falls through to that test.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3)
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && GPUCaps::FindExtension("GL_ARB_framebuffer_object", extensions, true);
}

// Whole device pixels, within what float corners carry.
bool whole(double v, int* out)
{
    // Takes 99.9996 as 100 but refuses 99.99. On false, out keeps its old value.
    const double r = std::round(v);
    if (std::fabs(v - r) > 1e-3)
        return false;
    *out = int(r);
    return true;
}

} // namespace

bool CellCopier::Supported()
{
    // One table serves all copiers, while support_ belongs to each copier, so each one's first
    // call fills the table again.
    static Procs procs;
    if (support_ == 0) {
        // Set to "none" before the tests, so a single missing entry point leaves it there and the
        // question is not asked again.
        support_ = -1;
        if (hasFramebufferBlits()) {
            procs.gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(GetGLProcAddress("glGenFramebuffers"));
            procs.remove = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(GetGLProcAddress("glDeleteFramebuffers"));
            procs.bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(GetGLProcAddress("glBindFramebuffer"));
            procs.attach =
                reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(GetGLProcAddress("glFramebufferTexture2D"));
            procs.blit = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(GetGLProcAddress("glBlitFramebuffer"));
            procs.status =
                reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(GetGLProcAddress("glCheckFramebufferStatus"));
            if (procs.gen && procs.remove && procs.bind && procs.attach && procs.blit && procs.status) {
                procs_ = &procs;
                support_ = 1;
            }
        }
    }
    return support_ > 0;
}

bool CellCopier::Begin(const IRegion* mask)
{
    const bool supported = Supported();
    // Cleared ahead of the early returns, so that Copy refuses after a failed Begin. The old name
    // is overwritten, not deleted, which is why End must come before the next Begin.
    framebuffer_ = 0;
    checked_ = false;
    mask_.clear();
    if (!supported)
        return false;
    // A copy passes the fragment tests by, and a multisampled target cannot take one.
    masked_ = glIsEnabled(GL_DEPTH_TEST);
    // A depth test is acceptable only with a mask whose rectangles can stand in for it. With the
    // depth test off, the mask is ignored.
    if ((masked_ && !mask) || glIsEnabled(GL_STENCIL_TEST) || glIsEnabled(GL_ALPHA_TEST) || glIsEnabled(GL_BLEND))
        return false;
    GLint samples = 0, readBinding = 0;
    // The read binding must be 0 because Copy sets it back to 0 after each cell, without
    // remembering another one.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    if (samples != 0 || readBinding != 0)
        return false;
    GLboolean writes[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    if (!writes[0] || !writes[1] || !writes[2] || !writes[3])
        return false;
    // The drawing transform must be a scale and a shift per axis.
    GLint viewport[4] = {};
    GLfloat projection[16] = {}, modelView[16] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    double m[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // Projection times model-view, summed in doubles.
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += double(projection[k * 4 + r]) * double(modelView[c * 4 + k]);
            m[c * 4 + r] = s;
        }
    // Column-major: m[c * 4 + r]. x' depends on x alone, y' on y alone, w is 1.
    if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[15] != 1 || m[0] == 0 || m[5] == 0)
        return false;
    // Joins the matrix with the viewport. For an 800 x 600 viewport at 0,0 and a top-down pixel
    // projection, m[5] is -2/600 and m[13] is 1, so ay is -1 and by is 600: drawing row 10 lands
    // at window row 590.
    ax_ = m[0] * viewport[2] / 2, bx_ = viewport[0] + (m[12] + 1) * viewport[2] / 2;
    ay_ = m[5] * viewport[3] / 2, by_ = viewport[1] + (m[13] + 1) * viewport[3] / 2;
    scissored_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
    // From origin and size to edges: 10, 20, 100, 50 becomes left 10, bottom 20, right 110, top
    // 70.
    scissor_ = {scissorBox_[0], scissorBox_[1], scissorBox_[0] + scissorBox_[2], scissorBox_[1] + scissorBox_[3]};
    if (masked_)
        for (const IRect& r : mask->rects()) {
            Box b{};
            if (r.isEmpty())
                continue;
            // A mask rectangle off the pixel grid cannot be expressed as a scissor box, so the
            // whole run is refused. No framebuffer object exists yet that would need deleting.
            if (!ToWindow(r.left, r.top, r.right, r.bottom, &b))
                return false;
            mask_.push_back(b);
        }
    procs_->gen(1, &framebuffer_);
    return framebuffer_ != 0;
}

bool CellCopier::ToWindow(double left, double top, double right, double bottom, Box* out) const
{
    // The order tests refuse mirrored mappings. A drawing top must come out as the higher window
    // row, so ay has to be negative for any rectangle with height.
    return whole(ax_ * left + bx_, &out->left) && whole(ax_ * right + bx_, &out->right) &&
           whole(ay_ * top + by_, &out->top) && whole(ay_ * bottom + by_, &out->bottom) && out->left <= out->right &&
           out->bottom <= out->top;
}

bool CellCopier::Copy(const FPoint quad[4], ISize extent, const cTexture& texture)
{
    if (!framebuffer_ || texture.Format() != TF_XRGB8888 || texture.State() != 0 || texture.GLName() == 0 ||
        !texture.SamplesNearest() || extent.width <= 0 || extent.height <= 0)
        return false;
    // An axis-aligned, unflipped rectangle on whole device pixels, one per texel.
    if (quad[1].y != quad[0].y || quad[3].x != quad[0].x || quad[2].x != quad[1].x || quad[2].y != quad[3].y)
        return false;
    Box cell{};
    if (!ToWindow(quad[0].x, quad[0].y, quad[2].x, quad[2].y, &cell))
        return false;
    // Size must match exactly: a 16 x 16 extent that covers 32 x 32 pixels is an enlargement and
    // is left to the quads.
    if (cell.right - cell.left != extent.width || cell.top - cell.bottom != extent.height)
        return false;
    procs_->bind(GL_READ_FRAMEBUFFER, framebuffer_);
    procs_->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GLName(), 0);
    // A driver that cannot read the cells' textures this way leaves the run to the quads.
    if (!checked_) {
        // Asked once per run, for its first cell; later cells rely on that answer. On failure End
        // zeroes framebuffer_, so the rest of the run is refused by the first test above.
        checked_ = true;
        if (procs_->status(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            End();
    }
    if (!framebuffer_) {
        procs_->bind(GL_READ_FRAMEBUFFER, 0);
        return false;
    }
    // Window rows count upwards: the cell's first texel row is its highest.
    const auto blit = [&] {
        // Source row 0 is paired with cell.top, which turns the image over. The whole cell is
        // named each time and the scissor does the trimming.
        procs_->blit(0, 0, extent.width, extent.height, cell.left, cell.top, cell.right, cell.bottom,
                     GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    // Without a mask, a scissor set by the caller still applies, since blits obey the scissor
    // test.
    if (!masked_) {
        blit();
    } else {
        // The mask's rectangles as scissors, within the scissor set before.
        glEnable(GL_SCISSOR_TEST);
        for (const Box& m : mask_) {
            // The intersection of cell, mask box and, if one was on, the earlier scissor. Empty
            // results are skipped, as glScissor rejects negative sizes.
            Box b{std::max(cell.left, m.left), std::max(cell.bottom, m.bottom), std::min(cell.right, m.right),
                  std::min(cell.top, m.top)};
            if (scissored_)
                b = {std::max(b.left, scissor_.left), std::max(b.bottom, scissor_.bottom),
                     std::min(b.right, scissor_.right), std::min(b.top, scissor_.top)};
            if (b.left >= b.right || b.bottom >= b.top)
                continue;
            glScissor(b.left, b.bottom, b.right - b.left, b.top - b.bottom);
            blit();
        }
        glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
        if (!scissored_)
            glDisable(GL_SCISSOR_TEST);
    }
    procs_->bind(GL_READ_FRAMEBUFFER, 0);
    ++copies_;
    warm_ = true;
    // True also when the mask hides the cell completely: nothing is left for a quad to draw.
    return true;
}

bool CellCopier::WarmUp(const cTexture& texture, int width, int height)
{
    if (!Supported() || texture.GLName() == 0 || width <= 0 || height < 2 || width > texture.Width() ||
        height > texture.Height())
        return false;
    // Unlike Begin, this accepts any read binding and any scissor state, so both are saved here
    // and put back below.
    GLint readBinding = 0, box[4] = {};
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    unsigned framebuffer = 0;
    procs_->gen(1, &framebuffer);
    if (!framebuffer)
        return false;
    procs_->bind(GL_READ_FRAMEBUFFER, framebuffer);
    procs_->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GLName(), 0);
    const bool complete = procs_->status(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glEnable(GL_SCISSOR_TEST);
        // A copy wholly inside the scissor box the driver makes a plain
        // copy; one the box cuts takes the program a frame's cells take.
        glScissor(0, 0, width, height / 2);
        // With height 8 the scissor keeps window rows 0 to 3, which receive texel rows 7 down to
        // 4. A height of 1 would halve to an empty box, hence the minimum of 2.
        procs_->blit(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glScissor(box[0], box[1], box[2], box[3]);
        if (!scissored)
            glDisable(GL_SCISSOR_TEST);
    }
    procs_->bind(GL_READ_FRAMEBUFFER, GLuint(readBinding));
    procs_->remove(1, &framebuffer);
    warm_ |= complete;
    return complete;
}

void CellCopier::End()
{
    // May be called repeatedly, and after a Copy that has already ended the run.
    if (framebuffer_)
        procs_->remove(1, &framebuffer_);
    framebuffer_ = 0;
}

} // namespace Veltrin::GPU
