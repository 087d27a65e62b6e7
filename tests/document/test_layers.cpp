// Layer fields, cached extents and mask bounds, thumbnails, the group walk and
// the raster layer's mask application; the copy of style records.
#include "DocFixture.h"
#include "StyleRecordChecks.h"

#include "cmm/ColorExchange.h"

#include "document/model/LayerVisitor.h"
#include "document/vector/ShapeFillStroke.h"
#include "document/vector/ShapesLayer.h"

#include <gtest/gtest.h>

#include <random>

using namespace DocTest;

TEST(Layers, NewRasterLayerKeepsFlagsWhileItHasNoPixels)
{
    RasterLayer l;
    EXPECT_EQ(l.Flags(), 0x96Bu);
    EXPECT_EQ(l.Bounds(), IRect());
    EXPECT_EQ(l.Flags(), 0x96Bu);
    EXPECT_EQ(l.MaskBounds(), IRect());
    EXPECT_EQ(l.Flags(), 0x96Bu);
    EXPECT_EQ(l.Transform(nullptr).matrix, Matrix3x3());

    l.SetPosition(0, 0);
    EXPECT_EQ(l.Flags(), 0x96Bu); // same position: nothing changes
    l.SetPosition(3.5, -2);
    EXPECT_EQ(l.Flags(), 0x96Bu | 0x80u);

    // A plane without area is dropped; one with area settles the extent.
    l.SetPixels(RasterLayer::PlanePtr(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{0, 10})));
    EXPECT_FALSE(l.PixelsPtr());
    l.SetPixels(planeWith({100, 80}, {10, 20, 30, 40}));
    EXPECT_EQ(l.Bounds(), (IRect{10, 20, 30, 40}));
    EXPECT_EQ(l.Flags() & 0xC0u, 0u);
    const LayerTransform t = l.Transform(nullptr);
    EXPECT_EQ(t.matrix.m31, 3.5);
    EXPECT_EQ(t.matrix.m32, -2);
    EXPECT_EQ(t.size.x, 100);
}

TEST(Layers, ComputeExtentCases)
{
    RasterLayer l;
    l.SetPixels(planeWith({256, 256}, {50, 50, 150, 150}));
    EXPECT_EQ(l.Bounds(), (IRect{50, 50, 150, 150}));
    DataChannel* alpha = l.PixelsForChange()->writableChannel(kChAlpha);
    const uint8_t v = 255;

    // Strictly inside: extent kept, dirty bits cleared.
    const IRect inside{60, 60, 70, 70};
    l.UpdateExtent(&inside);
    EXPECT_EQ(l.Extent(), (IRect{50, 50, 150, 150}));
    EXPECT_EQ(l.Flags() & 0xC0u, 0u);

    // Disjoint and empty: nothing changes, not even the flags.
    l.Invalidate();
    const uint32_t before = l.Flags();
    const IRect away{200, 200, 220, 220};
    l.UpdateExtent(&away);
    EXPECT_EQ(l.Extent(), (IRect{50, 50, 150, 150}));
    EXPECT_EQ(l.Flags(), before);

    // Disjoint with content: union with the content found there.
    alpha->fill({205, 210, 206, 211}, &v);
    l.UpdateExtent(&away);
    EXPECT_EQ(l.Extent(), (IRect{50, 50, 206, 211}));

    // Overlapping: content bounds inside the union.
    alpha->fill({50, 50, 206, 211}, nullptr);
    alpha->fill({100, 100, 101, 101}, &v);
    const IRect over{40, 40, 260, 260};
    l.UpdateExtent(&over);
    EXPECT_EQ(l.Extent(), (IRect{100, 100, 101, 101}));

    // Everything erased: the all-zero rectangle.
    alpha->fill(alpha->rect(), nullptr);
    l.UpdateExtent(&over);
    EXPECT_EQ(l.Extent(), IRect());
}

TEST(Layers, ComputeExtentAfterEditsAlwaysCoversTheContent)
{
    std::mt19937 rng(12);
    for (int round = 0; round < 20; ++round) {
        RasterLayer l;
        l.SetPixels(planeWith({300, 200}, {}));
        EXPECT_EQ(l.Bounds(), IRect());
        for (int step = 0; step < 30; ++step) {
            DataChannel* alpha = l.PixelsForChange()->writableChannel(kChAlpha);
            std::uniform_int_distribution<int> x(-40, 320), y(-40, 220), len(0, 90);
            IRect R{x(rng), y(rng), 0, 0};
            R.right = R.left + len(rng);
            R.bottom = R.top + len(rng);
            // A few edits inside R, some of them erasing.
            for (int e = 0; e < 3 && !R.isEmpty(); ++e) {
                std::uniform_int_distribution<int> ex(R.left, R.right - 1), ey(R.top, R.bottom - 1);
                IRect E{ex(rng), ey(rng), 0, 0};
                E.right = std::min(R.right, E.left + 1 + int(rng() % 20));
                E.bottom = std::min(R.bottom, E.top + 1 + int(rng() % 20));
                const uint8_t v = rng() % 3 ? uint8_t(1 + rng() % 255) : 0;
                alpha->fill(E, &v);
            }
            l.UpdateExtent(&R);
            const IRect content = alpha->contentBounds(alpha->rect());
            if (!content.isEmpty()) {
                ASSERT_TRUE(l.Extent().contains(content)) << round << ":" << step;
            }
        }
    }
}

TEST(Layers, MaskBoundsAndMaskFlags)
{
    RasterLayer l;
    EXPECT_EQ(l.MaskBounds(), IRect());
    l.MaskForChange() = channelWith({64, 64}, {5, 6, 7, 8});
    EXPECT_EQ(l.Flags() & 0x30u, 0x30u);
    EXPECT_EQ(l.MaskBounds(), (IRect{5, 6, 7, 8}));
    EXPECT_EQ(l.Flags() & 0x18u, 0u);
    l.MaskForChange().reset();
    EXPECT_EQ(l.MaskBounds(), IRect());
    EXPECT_EQ(l.Flags() & 0x18u, 0x08u);
}

TEST(Layers, InsertChildPlacementAndFindLayer)
{
    auto g = groupLayer(1, {rasterLayer(2), rasterLayer(3)});
    auto& group = static_cast<LayerGroup&>(*g);
    group.InsertChild(rasterLayer(4), 3, 2);  // after the last: appended
    group.InsertChild(rasterLayer(5), 99, 2); // unknown anchor: first
    group.InsertChild(rasterLayer(6), 3, 0);  // before 3
    std::vector<uint32_t> ids;
    for (const auto& c : group.Children())
        ids.push_back(c->Id());
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 2, 6, 3, 4}));

    EXPECT_EQ(group.FindLayer(6).get(), group.Children()[2].get());
    EXPECT_FALSE(group.FindLayer(1)); // the group itself is not a descendant
    auto zero = rasterLayer(0);
    group.InsertChild(zero, 0, 0);
    EXPECT_FALSE(group.FindLayer(0));
}

TEST(Layers, VisibleContentOfGroups)
{
    auto empty = groupLayer(1);
    EXPECT_TRUE(empty->IsVisible());
    EXPECT_FALSE(empty->HasVisibleContent());
    auto hidden = rasterLayer(3);
    hidden->SetVisible(false);
    auto g = groupLayer(2, {hidden});
    EXPECT_FALSE(g->HasVisibleContent());
    static_cast<LayerGroup&>(*g).InsertChild(rasterLayer(4), 0, 0);
    EXPECT_TRUE(g->HasVisibleContent());
    g->SetChannels(0);
    EXPECT_FALSE(g->HasVisibleContent());
}

TEST(Layers, PostOrderVisitorStoppingDeepSeesTheAncestorsInOrder)
{
    // root(0) > 10 > 20 > {30, 31}; the visitor stops at 30 three levels deep.
    auto root = groupLayer(
        0, {rasterLayer(1), groupLayer(10, {groupLayer(20, {rasterLayer(30), rasterLayer(31)})}), rasterLayer(2)});
    struct Stopper : LayerVisitor {
        Stopper() : LayerVisitor(false, true) {}
        void VisitLayer(const Layer& l) override
        {
            if (stop)
                afterStop.push_back(l.Id());
            else
                before.push_back(l.Id());
            if (l.Id() == 30)
                stop = true;
        }
        std::vector<uint32_t> before, afterStop;
    } v;
    root->Accept(v);
    EXPECT_EQ(v.before, (std::vector<uint32_t>{1, 30}));
    EXPECT_EQ(v.afterStop, (std::vector<uint32_t>{20, 10, 0}));

    // Pre-order backwards walks the last child first.
    struct Order : LayerVisitor {
        Order() : LayerVisitor(true, false) {}
        void VisitLayer(const Layer& l) override { ids.push_back(l.Id()); }
        std::vector<uint32_t> ids;
    } o;
    root->Accept(o);
    EXPECT_EQ(o.ids, (std::vector<uint32_t>{0, 2, 10, 20, 31, 30, 1}));
}

TEST(Layers, ThumbnailCache)
{
    RasterLayer l;
    QImage big(512, 256, QImage::Format_ARGB32);
    big.fill(Qt::red);
    l.SetThumbnail(big, false, "k1");
    bool found = false;
    QImage first = l.Thumbnail(false, -1, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(first.size(), QSize(256, 128));
    EXPECT_EQ(l.ThumbnailKey(false), QStringLiteral("k1"));

    // Size 64: scaled, appended and then found in the cache.
    QImage small = l.Thumbnail(false, 64, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(std::max(small.width(), small.height()), 64);
    EXPECT_EQ(small.text("Thumbnail"), QStringLiteral("k1"));
    EXPECT_EQ(l.Thumbnails(false).Images().size(), 2u);
    l.Thumbnail(false, 64);
    EXPECT_EQ(l.Thumbnails(false).Images().size(), 2u);

    // The mask cache needs a mask.
    l.SetThumbnail(big, true, "m");
    EXPECT_TRUE(l.Thumbnails(true).IsEmpty());
    l.Thumbnail(true, 10, &found);
    EXPECT_FALSE(found);
    l.MaskForChange() = channelWith({16, 16}, {0, 0, 4, 4});
    l.SetThumbnail(big, true, "m");
    EXPECT_EQ(l.ThumbnailKey(true), QStringLiteral("m"));

    // A null image with an empty key only clears; copies carry the caches.
    RasterLayer copy(l);
    l.SetThumbnail(QImage(), false, QString());
    EXPECT_TRUE(l.Thumbnails(false).IsEmpty());
    EXPECT_EQ(copy.ThumbnailKey(false), QStringLiteral("k1"));
}

TEST(Layers, ApplyMaskMultipliesAlphaAtTheMaskOffset)
{
    RasterLayer l;
    l.SetPixels(planeWith({128, 128}, {0, 0, 128, 128}, 200));
    l.SetPosition(10.7, 5.2);
    RasterLayer::PlanePtr shared = l.PixelsPtr();
    l.Validate(DocumentData(), 0);
    EXPECT_EQ(l.Flags() & 0x120u, 0u);
    // Set after validation, which would re-place it on the canvas.
    l.SetMaskPosition(20.1, 5.9); // offset (10, 0) from the pixels
    l.MaskForChange() = channelWith({64, 64}, {0, 0, 32, 64}, 255);
    l.ApplyMask();
    EXPECT_NE(l.PixelsPtr().get(), shared.get()); // a shared plane is copied
    EXPECT_TRUE(l.Flags() & 0x100u);
    const DataChannel* a = l.Pixels().channel(kChAlpha);
    uint8_t px[4];
    getData(*a, {9, 0, 13, 1}, px, 4);
    EXPECT_EQ(px[0], 200); // outside the mask: left alone
    EXPECT_EQ(px[1], 200); // mask 255 from x = 10
    getData(*a, {72, 0, 76, 1}, px, 4);
    EXPECT_EQ(px[1], 0);   // mask column 63
    EXPECT_EQ(px[2], 200); // past the mask
    getData(*a, {41, 3, 45, 4}, px, 4);
    EXPECT_EQ(px[0], 200); // x = 41 is mask column 31
    EXPECT_EQ(px[1], 0);   // mask column 32 is zero
    // The other holder's plane is untouched.
    uint8_t orig = 0;
    EXPECT_TRUE(shared->channel(kChAlpha)->isUniform(&orig));
    EXPECT_EQ(orig, 200);
}

TEST(Layers, EffectsAreSharedByClonesAndCountedByKind)
{
    struct Effect : LayerEffect {
        explicit Effect(int k) : kind(k) {}
        Scriptable* Clone() const override { return new Effect(*this); }
        int KindId() const override { return kind; }
        uint32_t KindTraits() const override { return 0; }
        int kind;
    };
    RasterLayer l;
    for (int k : {0, 1, 1, 2})
        l.EffectsForChange().emplace_back(new Effect(k));
    EXPECT_EQ(l.CountEffects(1), 2);
    EXPECT_EQ(l.CountEffects(2), 1);
    EXPECT_EQ(l.CountEffects(3), 4);
    RasterLayer copy(l);
    EXPECT_EQ(copy.Effects()[1].get(), l.Effects()[1].get());
    EXPECT_EQ(l.Effects()[1]->refCount(), 2);
}

// The shapes layer's fill and stroke records copy member by member; the
// copy owns the dash pattern and the gradient's stops.
TEST(Layers, StyleRecordCopyIsMemberwise)
{
    ExpectMemberwiseCopy<ShapeStroke>(
        [] {
            ShapeStroke r;
            r.mode = 1;
            r.penStyle = 6;
            r.dashPattern = {3, 1, 0.5f};
            r.width = 4;
            r.color.values[0] = 0.25f;
            r.opacity = 40;
            return r;
        },
        [](ShapeStroke& r) {
            r.mode = 0;
            r.dashPattern[1] = 9;
            r.color.values[0] = 1;
        },
        [](const ShapeStroke& a, const ShapeStroke& b) { return a == b; },
        [](const ShapeStroke& r) { return std::vector<const void*>{r.dashPattern.data()}; });
    ExpectMemberwiseCopy<ShapeFill>(
        [] {
            ShapeFill r;
            r.mode = ShapeFill::GradientFill;
            r.alignWithLayer = false;
            r.gradient.stops.resize(3);
            r.gradient.stops[1].position = 0.5;
            return r;
        },
        [](ShapeFill& r) {
            r.mode = ShapeFill::Solid;
            r.gradient.stops[1].position = 0.75;
        },
        [](const ShapeFill& a, const ShapeFill& b) { return a == b; },
        [](const ShapeFill& r) { return std::vector<const void*>{r.gradient.stops.data()}; });
}
