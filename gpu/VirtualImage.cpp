/*
 * Draws one image of a viewport from textures of the pyramid level that suits the zoom. TestPaint
 * comes first: it finds the visible part, chooses the level, updates the grid of texture cells and
 * notes the covered screen area in paintedRect_. NeedsPaint compares a region with that area, and
 * Paint draws the cells with an effect chosen by the draw kind, so both rely on the last
 * TestPaint.
 */
#include "gpu/VirtualImage.h"

#include "datastorage/DataPyramid.h"
#include "gpu/FastViewport.h"
#include "gpu/Log.h"
#include "gpu/ScreenGeometry.h"
#include "gpu/Texture.h"

#include <cmath>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;

LevelChoice ChooseLevel(const DataPyramid& source, double zoom)
{
    LevelChoice c;
    double relative = zoom;
    c.level = std::max(0, source.levelForScale(relative));
    // The scale still to be applied to the level's own pixels: zoom 0.2 at level 2 leaves 0.2 x 4
    // = 0.8.
    c.relative = zoom * double(1 << c.level);
    // Display filter flags: bit 0 smooth minification, bit 1 smooth magnification.
    const int flags = source.averaging() ? 1 : 0;
    if (c.relative < 1 && flags)
        c.minFilter = source.palette() ? source.palette()->flags : TFK_Linear;
    // At a zoom such as 1.5 nearest sampling would double some pixels and not others, so linear is
    // used between 1 and 2.
    c.magFilter = (zoom > 1 && zoom < 2) || (flags & 2) ? TFK_Linear : TFK_Nearest;
    return c;
}

VirtualImage::VirtualImage(FastViewport*, DataPyramid* source, const DPoint& offset, int drawKind, float opacity)
    : source_(source), offset_(offset), drawKind_(drawKind), opacity_(opacity)
{
    if (source_ && source_->levelCount() > 0)
        workingChannels_ = int(source_->level(0).channelSet(DataPyramid::kIdMask));
    CheckBaseOffset();
}

VirtualImage::~VirtualImage() = default;

void VirtualImage::CheckBaseOffset()
{
    // Runs after each change of offset or kind. Turning a shifted item into the base image drops
    // its offset for good; a later change of kind does not bring it back.
    if (drawKind_ == IDK_Base && (std::fabs(offset_.x) > 1e-6 || std::fabs(offset_.y) > 1e-6)) {
        qCCritical(DvLogCategory(), "At base image, offset not allowed\n");
        offset_ = {0, 0};
    }
}

void VirtualImage::SetOffset(const DPoint& offset)
{
    offset_ = offset;
    CheckBaseOffset();
}

void VirtualImage::SetDrawKind(int kind)
{
    drawKind_ = kind;
    CheckBaseOffset();
}

bool VirtualImage::TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool, int*)
{
    // Cleared first, so that an early return does not leave an earlier frame's area for
    // NeedsPaint.
    paintedRect_ = {};
    if (!visible_ || !source_ || source_->levelCount() == 0 || !viewport)
        return false;
    const ISize s0 = source_->level(0).size();
    DRect r = viewport->VisibleImageRect(source_, false).intersected(DRect(0, 0, s0.width, s0.height));
    if (r.isEmpty())
        return false;
    if (!grid_.Prepare(source_, workingChannels_, &viewport->MonitorProfile()))
        return false;
    const LevelChoice choice = ChooseLevel(*source_, viewport->GetZoom());
    const int level = choice.level;
    const int f = 1 << level;
    const ISize ls = source_->level(level).size();
    // Rounded outwards to whole level pixels: with f = 8, 100 to 900 becomes 12 to 113. The
    // intersection removes what ceil adds beyond the level's edge.
    IRect lr{int(std::floor(r.left / f)), int(std::floor(r.top / f)), int(std::ceil(r.right / f)),
             int(std::ceil(r.bottom / f))};
    lr = lr.intersected(IRect{0, 0, ls.width, ls.height});
    if (lr.isEmpty())
        return false;
    const DPoint scale = viewport->GetScale();
    const DPoint origin = viewport->ImageToViewport({0, 0}, source_);
    // The transform maps level pixels to the viewport: scale 0.25 at level 2 gives one screen
    // pixel per level pixel. The origin already contains the item's offset.
    DAffineTransform t = DAffineTransform::Scaling(scale.x * f, scale.y * f);
    t.m31 = origin.x, t.m32 = origin.y;
    const int k = cTextureGrid::kCell;
    IRect cells{lr.left / k, lr.top / k, (lr.right + k - 1) / k, (lr.bottom + k - 1) / k};
    cells.right = std::max(cells.right, cells.left + 1);
    cells.bottom = std::max(cells.bottom, cells.top + 1);
    minFilter_ = choice.minFilter, magFilter_ = choice.magFilter;
    const double levelScale[2] = {scale.x * f, scale.y * f};
    // A non-zero result requests another repaint, which gives the grid a further turn to update.
    if (grid_.Update(cells, level, levelScale, t, minFilter_, magFilter_, drawKind_ != IDK_Base) != 0)
        viewport->Repaint(1);
    // The mapped rectangle in whole pixels, without rounding the corners first.
    DRect mapped;
    MapRectBounds(t, DRect(lr.left, lr.top, lr.right, lr.bottom), mapped);
    paintedRect_ = PixelBoundsOf(mapped);
    // An image thinner than a pixel still covers one, or NeedsPaint could miss it. The clip comes
    // afterwards and may still empty the area.
    if (paintedRect_.right <= paintedRect_.left)
        paintedRect_.right = paintedRect_.left + 1;
    if (paintedRect_.bottom <= paintedRect_.top)
        paintedRect_.bottom = paintedRect_.top + 1;
    if (clip && !paintedRect_.isEmpty())
        paintedRect_ = paintedRect_.intersected(*clip);
    if (clip)
        grid_.AddUndrawn(dirty, *clip);
    return true;
}

bool VirtualImage::NeedsPaint(const IRegion& region) { return visible_ && region.intersects(paintedRect_); }

void VirtualImage::Paint(FastViewport* viewport, const IRegion& region)
{
    if (drawKind_ > 9 || !viewport)
        return;
    DrawDevice* device = viewport->PaintDevice();
    if (!device)
        return;
    ImageEffect e;
    e.kind = drawKind_;
    e.opacity = opacity_;
    e.textureFormat = grid_.TextureFormat();
    switch (drawKind_) {
    case 0: {
        e.pattern = viewport->SchemeTexture(1);
        const sSchemeStyle style = viewport->GetSchemeStyle1();
        // The pattern counts as opaque only if both of its colours have full alpha.
        e.opaquePattern = style.colour1.alpha() == 255 && style.colour2.alpha() == 255;
        break;
    }
    case 1: e.pattern = viewport->SchemeTexture(2); break;
    case 5:
    case 6:
    case 8:
        e.pattern = viewport->SchemeTexture(1);
        e.colour = viewport->SchemeColor3();
        break;
    default: break;
    }
    grid_.DrawCells(*device, e, region);
}

} // namespace Veltrin::GPU
