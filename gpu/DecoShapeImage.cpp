// The image shape: a part of a plane shown through the viewport's image
// effects, or, in draw mode 8, the animated outline of its mask.
#include "gpu/DecoShape.h"

#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/Decoration.h"
#include "gpu/ScreenGeometry.h"
#include "gpu/Texture.h"
#include "gpu/TextureGrid.h"
#include "gpu/VirtualImage.h"

#include <atomic>
#include <cmath>

namespace Veltrin::GPU {

using DataStorage::DataPyramid;
using DataStorage::PixelPlane;

int NextImageSerial()
{
    // Unsigned, so that running over wraps around instead of being undefined. Relaxed order is
    // enough because callers need distinct numbers only. Zero is skipped since a shape's
    // gridSerial starts at 0, which must differ from the serial of loaded pixels.
    static std::atomic<unsigned> counter{0};
    unsigned v = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (v == 0)
        v = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return int(v);
}

namespace {

// The plane's own profile, else the working profile of its colour model.
PixelPlane::ProfilePtr displayProfile(const PixelPlane& plane)
{
    // The result may be null, when the colour model is unknown or there is no manager, so Load
    // tests it before use.
    if (plane.profile())
        return plane.profile();
    const int kind = DataStorage::ColorSpaceFromChannelSet(plane.channelSet());
    if (kind == 0)
        return {};
    auto* manager = DataStorage::cManagerCMM_Profile::instance();
    if (!manager)
        return {};
    return manager->GetProfile(manager->WorkingProfileName(kind));
}

// The part must already be cut to the plane. Its top left pixel lands at (0, 0) of the copy, which
// matches the imageRect that Load sets.
PixelPlane partOf(const PixelPlane& plane, const IRect& part, PixelPlane::ProfilePtr profile)
{
    PixelPlane copy(plane.pixelFormat(), ISize{part.width(), part.height()}, std::move(profile));
    copy.setPalette(plane.palette());
    copy.copyFrom(plane, plane.channelSet(), part, IPoint{0, 0});
    return copy;
}

} // namespace

cShapeImage::cShapeImage(Decoration* owner_, int id_, bool visible_, const DecoStyle& style_, const PixelPlane& plane,
                         const IRect& sourceRect, const DPoint& anchor_)
    : cDecoShape(owner_, id_, visible_, style_), pyramid(std::make_unique<DataPyramid>())
{
    Load(plane, sourceRect, anchor_);
}

cShapeImage::~cShapeImage() = default;

// Clears the old contents before looking at the plane, so a plane without pixels leaves an empty
// shape. The mode decides what is kept: mode 8 fills only the outline, the others only the
// pyramid, so a later change of style.mode alone would find nothing to show.
void cShapeImage::Load(const PixelPlane& plane, const IRect& sourceRect, const DPoint& anchor_)
{
    anchor = anchor_;
    pyramid = std::make_unique<DataPyramid>();
    outline = MaskOutline{};
    notReady = true;
    imageRect = {};
    if (plane.width() < 1 || plane.height() < 1)
        return;
    imageRect = {0, 0, double(plane.width()), double(plane.height())};
    const IRect part = sourceRect.intersected(plane.rect());
    const bool whole = sourceRect == plane.rect();
    // The rectangle takes the size of the part but starts at 0. From a plane of 100 by 80, the
    // source (90, 70) to (120, 100) leaves a part of 10 by 10 and the rectangle (0, 0) to (10,
    // 10). The anchor is therefore relative to the part, not to the plane.
    if (!whole)
        imageRect = part.isEmpty() ? DRect() : DRect(0, 0, part.width(), part.height());
    if (style.mode == 8) {
        if (whole)
            outline.BuildFromPlane(plane);
        else if (!part.isEmpty())
            outline.BuildFromPlane(partOf(plane, part, plane.profile()));
    } else {
        PixelPlane::ProfilePtr profile = displayProfile(plane);
        if (whole) {
            pyramid->assign(plane);
            if (!pyramid->profile() && profile)
                pyramid->setProfile(profile);
        } else if (!part.isEmpty()) {
            pyramid->assign(partOf(plane, part, profile));
        }
    }
    // Tells PrepareTextures, which compares it with gridSerial, that the textures in the grid are
    // out of date.
    serial = NextImageSerial();
}

bool cShapeImage::IsEmpty() const
{
    if (imageRect.isEmpty())
        return true;
    if (style.mode == 8)
        return outline.ContourCount() == 0;
    return pyramid->levelCount() == 0;
}

DRect cShapeImage::GetBounds()
{
    // The anchor is the point of the image that lies on the origin: an image of 10 by 10 with
    // anchor (5, 5) covers -5 to 5 both ways.
    bounds = visible && !IsEmpty() ? imageRect.translated(-anchor.x, -anchor.y) : DRect();
    if (!isFinite(bounds))
        bounds = {};
    return bounds;
}

// The exactness is ignored: the whole rectangle hits, whatever its pixels or mask hold.
void cShapeImage::HitTest(const DPoint& point, int, std::vector<int>& ids)
{
    if (Hittable() && bounds.contains(point.x, point.y))
        ids.push_back(id);
}

bool cShapeImage::PrepareFrame(DrawItemHost* host, IRegion& dirty, const IRect& clip)
{
    if (!visible || IsEmpty())
        return false;
    // Stays set on each early return below, which keeps Draw from showing geometry of an earlier
    // frame.
    notReady = true;
    // The anchor shift comes first, in image pixels, and the decoration's transform after it.
    const DAffineTransform T = DAffineTransform::Translation(-anchor.x, -anchor.y) * Transform();
    DRect back;
    // The clip is taken back into image pixels, so that an image outside the viewport costs no
    // outline or texture work.
    MapRectBounds(T.Inverted(), DRect(clip.left, clip.top, clip.right, clip.bottom), back);
    const DRect visiblePart = back.intersected(imageRect);
    if (back.isEmpty() || visiblePart.isEmpty())
        return false;
    if (style.mode == 8) {
        const IRect pixels = PixelBoundsOf(visiblePart);
        outline.BuildScreen(pixels, clip, T);
        // The outline is complete within one frame, so this branch never asks for another.
        outline.CollectDirty(dirty, clip);
        notReady = false;
        return false;
    }
    return PrepareTextures(host, T);
}

bool cShapeImage::PrepareTextures(DrawItemHost* host, const DAffineTransform& T)
{
    if (!grid)
        grid = std::make_unique<cTextureGrid>();
    if (gridSerial != serial) {
        // New pixels: the grid sets up its conversion again and uploads everything.
        grid->Invalidate(serial);
        gridSerial = serial;
    }
    // Without a host there is no monitor profile to convert to, and null is passed on.
    const CMM::cProfile::ptr_t* monitor = host ? host->HostMonitorProfile() : nullptr;
    const int channels = int(pyramid->level(0).channelSet(DataPyramid::kIdMask));
    // On failure notReady stays true, so Draw skips the image.
    if (!grid->Prepare(pyramid.get(), channels, monitor))
        return false;
    double sx = 1, sy = 1;
    T.Scales(&sx, &sy);
    const LevelChoice choice = ChooseLevel(*pyramid, sx);
    // Each level halves the size, so one pixel of level 2 spans 4 image pixels.
    const int f = 1 << choice.level;
    const ISize ls = pyramid->level(choice.level).size();
    const IRect lr{0, 0, ls.width, ls.height};
    const int k = cTextureGrid::kCell;
    // Rounds up, so a width of 2k + 1 pixels needs 3 cells, and keeps at least one cell each way.
    const IRect cells{0, 0, std::max(1, (lr.right + k - 1) / k), std::max(1, (lr.bottom + k - 1) / k)};
    DAffineTransform levelToView = DAffineTransform::Scaling(f, f) * T;
    // Viewport pixels per level pixel: a view scale of 0.25 at level 2 gives 1.
    const double scale[2] = {sx * f, sy * f};
    const int linear = owner && owner->IsSmooth() ? TFK_Linear : choice.magFilter;
    const int left = grid->Update(cells, choice.level, scale, levelToView, choice.minFilter, linear, true);
    // Set even when cells are still left, so that Draw can already show the grid while later
    // frames go on with the rest.
    notReady = false;
    return left != 0;
}

void cShapeImage::Draw(DrawItemHost& host, const IRegion& dirty)
{
    if (!visible || IsEmpty() || notReady)
        return;
    if (style.mode == 8) {
        outline.Draw(host, dirty);
        return;
    }
    DrawDevice* device = host.PaintDevice();
    if (!device || !grid)
        return;
    ImageEffect e;
    e.kind = style.mode;
    e.opacity = style.opacity;
    e.textureFormat = grid->TextureFormat();
    // The pattern and overlay colour are asked from the host at each draw, so the shape keeps no
    // copy of them.
    if (e.kind == 0 || e.kind == 5 || e.kind == 6)
        e.pattern = host.SchemeTexture(1);
    if (e.kind == 1)
        e.pattern = host.SchemeTexture(2);
    if (e.kind == 5 || e.kind == 6)
        e.colour = host.SchemeOverlayColour();
    grid->DrawCells(*device, e, dirty);
}

bool cShapeImage::ProfileChanged()
{
    // An outline has no colours to convert, and without a grid nothing has been converted yet; the
    // first PrepareTextures will ask for the profile then in force.
    if (style.mode == 8 || !grid || grid->IsProfileIndependent())
        return false;
    // The grid gets a fresh serial while serial and gridSerial stay equal, so PrepareTextures does
    // not invalidate it a second time.
    grid->Invalidate(NextImageSerial());
    return true;
}

bool cShapeImage::HasGPUResources() { return grid && grid->HasTextures(); }

void cShapeImage::ReleaseGPU()
{
    // Only the textures go. The grid object and the pixels in the pyramid stay.
    if (grid)
        grid->ReleaseTextures();
}

} // namespace Veltrin::GPU
