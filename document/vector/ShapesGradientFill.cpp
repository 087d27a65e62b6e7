/*
 * Turns painted coverage masks into gradient colour and lays the stroke over it.
 * PrepareGradientFill hands out the masks, RenderPlacedPath paints coverage into them, and
 * ComposeGradientFill then colours the target from a cached gradient plane. The two steps share
 * the pool's cache: the stroke plane and opacity set by the first are read by the second, so both
 * need the same pool, with no preparation for another target in between.
 */
#include "document/vector/ShapesGradientFill.h"

#include "cmm/Profile.h"
#include "datastorage/DataProcessing_copy_not_zero.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/RunProcessing.h"
#include "document/blend/CombineWithAlpha.h"
#include "document/blend/LayerCombiner.h"
#include "document/vector/GradientRenderer.h"
#include "document/model/PoolObjects.h"

#include <vector>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

constexpr ChannelSet kAllChannels = 0x7FFFFFFE;

bool sameProfile(const PixelPlane& a, const PixelPlane& b) { return a.profile().get() == b.profile().get(); }

// The slot plane must be made again for another size, sample type, channel
// set or profile. (Either a new type or a new set reallocates: a plane that
// lacks a channel of the target could not colour it.)
bool needsNewPlane(const PixelPlane& slot, const PixelPlane& target, ISize span)
{
    return !(slot.size() == span) || slot.channelType() != target.channelType() ||
           slot.channelSet(kAllChannels) != target.channelSet(kAllChannels) || !sameProfile(slot, target);
}

} // namespace

Private::sShapesLayerFillCache& GetShapesLayerFillCache(PlanePool& pool)
{
    return PoolObject<Private::sShapesLayerFillCache>(pool, QStringLiteral("ShapesLayerFillCache"));
}

GradientMasks PrepareGradientFill(const ShapeFill& fill, const ShapeStroke& stroke, PlanePool& pool,
                                  PixelPlane& target)
{
    GradientMasks masks;
    if (fill.mode != ShapeFill::GradientFill || !target.hasChannel(kChAlpha))
        return masks;
    masks.fill = target.writableChannel(kChAlpha);
    if (stroke.mode == 0)
        return masks;

    Private::sShapesLayerFillCache& C = GetShapesLayerFillCache(pool);
    const ChannelSet set = target.channelSet(kAllChannels);
    if (!(C.strokePlane.size() == target.size()) || C.strokePlane.channelSet(kAllChannels) != set) {
        C.strokePlane = PixelPlane(set, kTypeU8, target.size(), target.profile());
        // A new plane has no stroke colour yet, so the colour must be filled in again even if the
        // setting is unchanged.
        C.strokeColorValid = false;
    }
    masks.stroke = C.strokePlane.writableChannel(kChAlpha);
    // Set ahead of the early return, because opacity can change while the colour stays. The stroke
    // mask is painted with an opaque white pen, so this factor enters only when the stroke is
    // blended.
    C.strokeOpacity = float(stroke.opacity) / 100.0f;
    if (C.strokeColorValid && stroke.color.IsEqual(C.strokeColor, false))
        return masks;
    C.strokeColor = stroke.color;
    C.strokeColorValid = true;
    const PixelFormat colour = C.strokePlane.pixelFormat(kSetColor);
    if (colour.count() > 0) {
        std::vector<uint8_t> pixel(std::size_t(colour.pixelSize()));
        stroke.color.ConvertToPixel(colour, CMM::ToProfile(C.strokePlane.profile()), pixel.data(), sXFormOptions{});
        C.strokePlane.fill(C.strokePlane.rect(), pixel.data(), colour);
    }
    return masks;
}

void ComposeGradientFill(ISize document, IPoint origin, const ShapeFill& fill, PlanePool& pool,
                         const DataChannel* strokeMask, PixelPlane& P, DataChannel* A)
{
    if (!A)
        return;
    const IRect E = A->contentBounds(A->rect());
    Private::sShapesLayerFillCache& C = GetShapesLayerFillCache(pool);
    if (!E.isEmpty()) {
        const bool withLayer = fill.alignWithLayer;
        // An aligned gradient spans the painted pixels, not the path's bounds: mask content from
        // (10, 20) to (110, 70) gives a 100 x 50 plane.
        const ISize G = withLayer ? ISize{E.width(), E.height()} : document;
        const int s = withLayer ? 0 : 1;
        PixelPlane& Q = C.slotPlanes[s];
        GradientFillParams& R = C.slotParams[s];

        bool render = !(C.gradient == fill.gradient) || !(R == fill.params);
        if (needsNewPlane(Q, P, G) && G.width > 0 && G.height > 0) {
            Q = PixelPlane(P.channelSet(kAllChannels), P.channelType(), G, P.profile());
            render = true;
        }
        if (render && G.width > 0 && G.height > 0) {
            C.gradient = fill.gradient;
            R = fill.params;
            const IRect span{0, 0, G.width, G.height};
            RenderGradient(Q, C.gradient, ComputeGradientGeometry(R, span), IRegion(span), nullptr, 0, nullptr);
        }

        // Plane position of the gradient's pixel (0, 0). For that mask it is (10, 20); a document
        // gradient on a target at document (30, 40) starts at (-30, -40), so it stays put when the
        // shape moves.
        const IPoint t = withLayer ? IPoint{E.left, E.top} : IPoint{-origin.x, -origin.y};
        // Colours are copied while A is still the painted mask; the multiplication below changes A
        // in place, and a fully transparent stop would then take its pixels out of the mask.
        for (ChannelId id = 1; id <= 12; ++id) {
            const DataChannel* from = Q.channel(id);
            if (!from || !P.hasChannel(id))
                continue;
            DataProcessingRef copy = MakeDataProcessing_copy_not_zero(P.channelTypeOf(id), from->type(), A->type());
            OutputRecord out;
            out.channel = P.writableChannel(id);
            out.region = IRegion(E);
            RunProcessing(*copy, out, InputRecord{from, t}, InputRecord{A, {0, 0}});
        }
        if (const DataChannel* stopAlpha = Q.channel(kChAlpha)) {
            DataProcessingRef mul = MakeDataProcessing_mul(A->type(), A->type(), stopAlpha->type());
            OutputRecord out;
            out.channel = A;
            out.region = IRegion(E);
            RunProcessing(*mul, out, InputRecord{A, {0, 0}}, InputRecord{stopAlpha, t});
        }
    }
    // Outside the branch above, so that a stroke is still blended when the fill mask is empty, as
    // with a fill opacity of 0.
    if (strokeMask)
        CombineWithAlpha(C.strokeOpacity, P, IRegion(C.strokePlane.rect()), P.channelSet(kAllChannels), C.strokePlane,
                         strokeMask, {0, 0}, {0, 0}, LayerCombiner::kModeNormal, true, pool, 0);
}

} // namespace Veltrin::Document
