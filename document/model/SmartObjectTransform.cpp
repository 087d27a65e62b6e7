// Moving and redrawing a smart object: its placed content and the masks of
// its smart filters, with the workspace that edits those filters kept in step.
#include "datastorage/ProgressData.h"
#include "document/model/DecomposeTransform.h"
#include "document/model/SmartObjectLayer.h"
#include "document/model/TransformRendering.h"
#include "document/resample/ResampleDispatch.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

using FilterCache = sBaseSOFsCache;

// Drops a stale cache; then the cache that a workspace edits, or null.
FilterCache* boundCache(SmartObjectLayer& layer)
{
    if (layer.Cache() && layer.Cache()->IsStale())
        layer.SetCache({});
    // The pointer is read after the drop above, so a cache that was just discarded is not handed
    // out. The layer keeps ownership; callers only borrow it.
    FilterCache* cache = layer.Cache().get();
    return cache && cache->IsBound() ? cache : nullptr;
}

// The filter mask that the bound workspace edits, 0 for none.
int editedMaskId(const FilterCache* cache) { return cache ? cache->EditedMaskId() : 0; }

// The position is rounded down, not cut towards zero: at x = -0.5 the bounds shift by -1, where a
// plain cast would give 0.
IRect placedBounds(const Selection& s)
{
    return s.Bounds().translated(int(std::floor(s.Position().x)), int(std::floor(s.Position().y)));
}

// The workspace's own copy of an edited mask: changes it, then redraws the
// area it covered before and covers now.
template <class Change>
void changeEditedMask(FilterCache& cache, SmartObjectLayer& layer, int id, Change&& change)
{
    // Without a selection to change, neither the change nor the redraw happens.
    Selection* own = cache.MaskSelectionForChange(layer, id);
    if (!own)
        return;
    IRegion region;
    // The old area has to be taken before the change moves or redraws the selection; afterwards it
    // can no longer be derived from it. Empty bounds add nothing to the region.
    const IRect before = placedBounds(*own);
    if (!before.isEmpty())
        region.add(before);
    change(*own);
    cache.InvalidateMaskRect(*own, region);
}

void requestMaskThumbnail(FilterCache* cache, int id)
{
    if (cache)
        cache->RequestMaskThumbnail(id);
}

// RenderTransformed relies on this answer: its search for the first mask has no end check of its
// own.
bool anyMask(const std::vector<SmartFilterEntry>& filters)
{
    for (const SmartFilterEntry& e : filters)
        if (e.mask)
            return true;
    return false;
}

} // namespace

void SmartObjectLayer::Translate(DPoint offset)
{
    if (SOFlags() & Rasterized) {
        RasterLayer::Translate(offset);
        return;
    }
    // A zero move leaves before the cache, the flags or the masks are touched, so it causes no
    // redraw.
    if (offset.x == 0 && offset.y == 0)
        return;
    // The smart object's own position and the layer position take the same offset; moving only one
    // would pull them apart.
    soPosition_ = {soPosition_.x + offset.x, soPosition_.y + offset.y};
    SetPosition(Position().x + offset.x, Position().y + offset.y);
    FilterCache* cache = boundCache(*this);
    if (cache && !filters_.empty())
        SetMovedAfterFilters(true);
    const int edited = editedMaskId(cache);
    // One change serves both kinds of mask below: the workspace's copy and the one held in the
    // filter entry.
    const auto move = [&](Selection& s) {
        s.SetPosition(s.Position().x + offset.x, s.Position().y + offset.y);
        s.MarkForValidation();
    };
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        if (!filters_[i].mask)
            continue;
        const int id = filters_[i].mask->Id();
        // The test for a cache is needed besides the id, because editedMaskId gives 0 when no
        // workspace is bound.
        if (cache && id == edited) {
            // The edited mask is moved in the workspace's copy, with its old and new areas
            // redrawn; the filter entry's mask is not touched by this branch.
            changeEditedMask(*cache, *this, id, move);
        } else {
            move(*filters_[i].mask.ForChange());
            requestMaskThumbnail(cache, id);
        }
    }
    AddFlags(PixelsChanged);
}

void SmartObjectLayer::RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size,
                                         RenderContext* context, int renderFlags,
                                         DataStorage::BaseProgressData* progress)
{
    if (SOFlags() & Rasterized) {
        RasterLayer::RenderTransformed(source, placement, size, context, renderFlags, progress);
        return;
    }
    const auto* from = dynamic_cast<const SmartObjectLayer*>(source);
    // The mask loop indexes the source's masks by this layer's filter positions, so the source
    // needs at least as many entries. A null source fails the cast and ends here too.
    if (!from || from->filters_.size() < filters_.size() || placement.size.x <= 0 || placement.size.y <= 0)
        return;
    // The source may be this layer: what is read from it is held here.
    const LayerTransform S = from->Transform(context);
    const PlacementParams sourceParams = from->placement_;
    std::vector<Selection::ptr_t> sourceMasks;
    for (const SmartFilterEntry& e : from->filters_)
        sourceMasks.push_back(e.mask);
    FilterCache* cache = boundCache(*this);
    const int32_t* buffer = context ? context->GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true) : nullptr;
    // A non-zero first value means that placement.matrix already maps source pixels to the
    // document. Otherwise, and also without a context, the map is composed from the source's
    // placement and the new one.
    const bool direct = buffer && buffer[0] != 0;
    const Matrix3x3 R = direct ? placement.matrix : PlacementMap(S.matrix, placement);

    if (anyMask(filters_)) {
        LayerTransform maskPlacement = placement;
        if (direct) {
            // RenderTransformedMask composes each mask's own transform with the placement, so an
            // absolute placement has to be turned into one relative to S first. Half size and
            // centre then take on the difference between the two: half widths of 50 before and 80
            // now add 30.
            maskPlacement.SetParams(LayerTransform::Relative(S, placement));
            maskPlacement.SetPlacement(DPoint{0, 0}, DPoint{double(size.width), double(size.height)});
            maskPlacement.halfSize.x += placement.halfSize.x - S.halfSize.x;
            maskPlacement.halfSize.y += placement.halfSize.y - S.halfSize.y;
            maskPlacement.centre.x += placement.centre.x - S.centre.x;
            maskPlacement.centre.y += placement.centre.y - S.centre.y;
            // The matrices are rebuilt last, after the parameters, half size and centre have been
            // adjusted.
            maskPlacement.UpdateMatrices();
        }
        const int edited = editedMaskId(cache);
        std::size_t first = 0;
        // This ends because anyMask has found at least one mask.
        while (!filters_[first].mask)
            ++first;
        for (std::size_t i = first; i < filters_.size(); ++i) {
            const Selection::ptr_t& from_mask = sourceMasks[i];
            if (!from_mask)
                continue;
            // The id comes from the source's mask, since this layer may have no mask at this index
            // yet.
            const int id = from_mask->Id();
            const auto draw = [&](Selection& s) {
                RenderTransformedMask(s, *from_mask, maskPlacement, renderFlags, progress);
            };
            if (cache && id == edited) {
                changeEditedMask(*cache, *this, id, draw);
            } else {
                // A filter without a mask starts from the source's mask, which is then redrawn
                // through ForChange().
                if (!filters_[i].mask)
                    filters_[i].mask = from_mask;
                draw(*filters_[i].mask.ForChange());
                requestMaskThumbnail(cache, id);
            }
            // A cancelled mask ends the whole call before placement_, source_ and soPosition_ are
            // changed.
            if (progress && progress->isCancelled())
                return;
            SetMovedAfterFilters(true);
        }
    }

    AddFlags(PixelsChanged);
    if (direct) {
        placement_ = placement.Params();
    } else if (!placement.IsPureRotation()) {
        // Matrices apply from left to right, so the shift by the half size comes first and the
        // decomposed map starts at the middle of the source. With a half size of (50, 20) and R
        // moving by (10, 5), the origin goes to (60, 25).
        const Matrix3x3 moved = Matrix3x3::Translation(S.halfSize.x, S.halfSize.y) * R;
        sDecomposedTransform d;
        DecomposeTransform(moved, d);
        placement_ = d.Params();
    } else {
        // A pure rotation needs no decomposition: the source's parameters stay as they were and
        // only the angles add up, 30 and 15 giving 45.
        placement_ = sourceParams;
        placement_.angle = sourceParams.angle + placement.angle;
    }

    DRect mapped;
    MapRectBounds(R, DRect(0, 0, S.size.x, S.size.y), mapped);
    // Rounding outwards keeps partly covered edge pixels: 10.2 to 20.1 becomes 10 to 21.
    // Non-finite bounds give an empty box, since they cannot be cast to int.
    const IRect box = isFinite(mapped) ? IRect{int(std::floor(mapped.left)), int(std::floor(mapped.top)),
                                               int(std::ceil(mapped.right)), int(std::ceil(mapped.bottom))}
                                       : IRect();
    // This is the result when nothing can be drawn: with an empty box the layer shows its content
    // as it is.
    source_ = content_;
    if (!box.isEmpty() && content_) {
        // Pixel (0, 0) of the new plane lies at the box's corner, so the same corner serves as
        // soPosition_ and as the origin of the resample record.
        soPosition_ = {double(box.left), double(box.top)};
        PlanePtr drawn(new DataStorage::PixelPlane(content_->pixelFormat(0x7FFFFFFE),
                                                   ISize{box.width(), box.height()}, content_->profile()));
        source_ = drawn;
        // Pixels are read from content_, not from the plane drawn last time, so repeated
        // transforms do not resample their own results.
        ResamplePlane(*content_, *drawn, IRect{0, 0, box.width(), box.height()},
                      ResampleRecord(R, {box.left, box.top}), InterpolationKindForFlags(renderFlags), progress);
        SetSourceBoundsStale(true);
        if (progress && progress->isCancelled())
            return;
    }
    if (HasActiveFilters())
        SetMovedAfterFilters(true);
    ShowSource();
}

} // namespace Veltrin::Document
