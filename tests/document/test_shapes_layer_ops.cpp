// The shapes layer's placement steps: rotation-only transforms, re-origin by
// stroke join, validation that never touches a shared holder, moves of
// document-fixed gradients, and the render context's direct-transform switch.
#include "ShapesFixture.h"

#include "document/model/DocumentData.h"

#include <gtest/gtest.h>

using namespace ShapesTest;

namespace {

// The layer takes the caller's own holder, so a test that keeps its pointer can later compare
// addresses to see whether the layer still shares it. The raw pointer is new; callers hand it to a
// Layer::ptr_t.
ShapesLayer* layerWith(SharedPtr<ShapesLayerData> holder)
{
    auto* l = new ShapesLayer();
    l->HolderForChange() = holder;
    return l;
}

// The angle goes in before SetPlacement, the same order as for Y below, which sets its placement
// again after scaleX changes.
LayerTransform placedAt(DPoint position, DPoint size, float angle)
{
    LayerTransform t;
    t.angle = angle;
    t.SetPlacement(position, size);
    return t;
}

} // namespace

TEST(ShapesLayerOps, RotationOnlyAddsTheAngle)
{
    PlanePool pool;
    auto h = holderOf(rectPath(0, 0, 80, 50), {30, 40});
    // In order these are angle, scaleX, scaleY, shearY and shearX. The five values differ from one
    // another, so a swapped or reset field shows in the checks.
    h->placement = {10.0f, 1.5, 0.75, 0.2, 0.1, 0, 0};
    Layer::ptr_t source(layerWith(h));
    Layer::ptr_t target(static_cast<Layer*>(source->Clone()));
    const LayerTransform X = placedAt({30, 40}, {80, 50}, 25.0f);
    target->RenderTransformed(source.get(), X, {500, 500}, &pool, 0, nullptr);

    const auto& T = static_cast<const ShapesLayer&>(*target);
    const PlacementParams& p = T.Holder()->placement;
    // 10 from the source plus 25 from X gives 35; scale and shear pass through unchanged.
    EXPECT_FLOAT_EQ(p.angle, 35.0f);
    EXPECT_EQ(p.scaleX, 1.5);
    EXPECT_EQ(p.scaleY, 0.75);
    EXPECT_EQ(p.shearY, 0.2);
    EXPECT_EQ(p.shearX, 0.1);
    // The source's holder was shared: it keeps its placement and plane.
    EXPECT_NE(T.Holder().get(), h.get());
    EXPECT_EQ(h->placement.angle, 10.0f);
    EXPECT_EQ(h->plane.width(), 0);
    EXPECT_GT(T.Holder()->plane.width(), 0);
    // The read of the context's switch created nothing.
    EXPECT_EQ(pool.findBuffer(QStringLiteral("DirectXForm")), nullptr);

    // With the switch set, X's own placement words are taken.
    *pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true) = 1;
    LayerTransform Y = placedAt({0, 0}, {80, 50}, 5.0f);
    Y.scaleX = 2;
    Y.SetPlacement(DPoint{0, 0}, DPoint{80, 50});
    target->RenderTransformed(source.get(), Y, {500, 500}, &pool, 0, nullptr);
    // The source still has angle 10, so adding would give 15. Equality with Y's parameters, angle
    // 5 and scaleX 2, shows that they replace the old ones.
    EXPECT_EQ(T.Holder()->placement, Y.Params());
}

TEST(ShapesLayerOps, ReOriginByStrokeJoin)
{
    PlanePool pool;
    struct Row {
        int mode;
        int join;
        double margin;
    } rows[] = {{1, 0x40, 1.5}, {1, 0x00, 6.0}, {0, 0x00, 0.0}};
    // With width 3, join 0x40 (bevel) has a margin of half the width, 1.5, and join 0x00 (miter)
    // twice the width, 6. With mode 0 the margin is 0 whatever the width.
    for (const Row& r : rows) {
        // The paths' bounds moved to (5, 7) by an edit.
        auto h = holderOf(rectPath(5, 7, 40, 30), {20, 30});
        h->stroke.mode = r.mode;
        h->stroke.width = 3;
        h->stroke.joinStyle = r.join;
        ShapesLayer layer;
        layer.HolderForChange() = h;
        // Taken before ReOrigin changes the holder, because ReOrigin needs the transform that
        // belonged to the old bounds.
        const LayerTransform before = LayerTransformOfHolder(*h, pool);
        ShapesLayer::ReOrigin(*h, layer, before, pool);
        const DRect b = h->paths->BoundingRect(pool);
        EXPECT_EQ(b.left, 0) << r.join;
        EXPECT_EQ(b.top, 0) << r.join;
        // The bounds' offset moves into the origin: 20 + 5 and 30 + 7. The layer then sits one
        // margin up and left of it, at (23.5, 35.5) for the bevel row.
        EXPECT_EQ(h->origin, (DPoint{25, 37})) << r.join;
        EXPECT_EQ(layer.Position(), (DPoint{25 - r.margin, 37 - r.margin})) << r.join;
    }

    // Empty paths have no bounds to carry over, so the origin drops from (12, 13) to zero.
    auto empty = holderOf(QPainterPath(), {12, 13});
    ShapesLayer layer;
    layer.HolderForChange() = empty;
    EXPECT_EQ(layer.Transform(&pool).matrix, Matrix3x3());
    ShapesLayer::ReOrigin(*empty, layer, LayerTransformOfHolder(*empty, pool), pool);
    EXPECT_EQ(empty->origin, (DPoint{0, 0}));
    EXPECT_EQ(layer.Position(), (DPoint{0, 0}));
}

TEST(ShapesLayerOps, ValidateKeepsMatchingPlaneAndSharedHolders)
{
    PlanePool pool;
    DocumentData doc;
    doc.SetSize({300, 200});
    doc.SetWorkingChannels(kRGBA);
    doc.SetChannelType(kTypeU8);

    auto h = holderOf(rectPath(0, 0, 40, 30), {5, 5});
    h->Render({300, 200}, pool, nullptr);
    Layer::ptr_t layer(layerWith(h));
    // The channel's address stands for the plane's identity: a new render or conversion would
    // bring another channel.
    const DataChannel* red = h->plane.channel(kChRed);
    layer->Validate(doc, 0);
    const auto& L = static_cast<const ShapesLayer&>(*layer);
    EXPECT_EQ(L.Holder().get(), h.get());
    EXPECT_EQ(L.Holder()->plane.channel(kChRed), red);

    // A 16-bit document: the shared holder (as in a snapshot) keeps its
    // 8-bit plane, the layer gets a private converted one.
    doc.SetChannelType(kTypeU16);
    Layer::ptr_t snapshot(static_cast<Layer*>(layer->Clone()));
    layer->Validate(doc, 0);
    EXPECT_NE(L.Holder().get(), h.get());
    EXPECT_EQ(L.Holder()->plane.channelType(), kTypeU16);
    EXPECT_EQ(h->plane.channelType(), kTypeU8);
    EXPECT_EQ(h->plane.channel(kChRed), red);
    EXPECT_EQ(static_cast<const ShapesLayer&>(*snapshot).Holder().get(), h.get());
}

TEST(ShapesLayerOps, TranslateRendersOnlyDocumentFixedGradients)
{
    PlanePool pool;
    struct Row {
        int mode;
        bool alignWithLayer;
        bool rendered;
    } rows[] = {{ShapeFill::Solid, false, false},
                {ShapeFill::GradientFill, true, false},
                {ShapeFill::GradientFill, false, true}};
    for (const Row& r : rows) {
        auto h = holderOf(rectPath(0, 0, 60, 40), {10, 10});
        h->fill.mode = r.mode;
        h->fill.alignWithLayer = r.alignWithLayer;
        h->Render({300, 200}, pool, nullptr);
        Layer::ptr_t layer(layerWith(h));
        static_cast<ShapesLayer&>(*layer).SetDocumentSize({300, 200});
        // Kept to tell a plain move, which leaves the channel in place, from a render, which
        // replaces it.
        const DataChannel* alpha = h->plane.channel(kChAlpha);
        layer->Translate({10, 0});
        const auto& L = static_cast<const ShapesLayer&>(*layer);
        // The origin moves from 10 to 20, while the position starts at the new layer's (0, 0) and
        // so ends at (10, 0).
        EXPECT_EQ(L.Holder()->origin, (DPoint{20, 10})) << r.mode;
        EXPECT_EQ(layer->Position(), (DPoint{10, 0})) << r.mode;
        EXPECT_EQ(L.Holder()->plane.channel(kChAlpha) != alpha, r.rendered) << r.mode << r.alignWithLayer;
    }
}
