// Moving and redrawing layers through placements: the interpolation choice,
// the plane geometry on the tile grid, exact moves, plane reuse, rotations
// against the plane resampler, cancel, and smart objects with filter masks.
#include "DocFixture.h"

#include "datastorage/ProgressData.h"
#include "document/model/SmartObjectLayer.h"
#include "document/model/TransformRendering.h"
#include "document/resample/ResampleDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace DocTest;

namespace {

// An RGBA plane with a smooth pattern and full alpha over content.
RasterLayer::PlanePtr patternPlane(ISize size, const IRect& content, ChannelType type = kTypeU8)
{
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), type, size));
    std::vector<uint8_t> row(std::size_t(size.width) * size.height);
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        // The sum is cut to 8 bits and so wraps at 256; the channel id shifts the pattern so that
        // mixed-up channels do not compare equal.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                row[std::size_t(y) * size.width + x] = uint8_t((x * 7 + y * 3 + id * 40) & 0xFF);
        // The row buffer holds 8-bit samples, so for another type the plane comes back without the
        // pattern, and the alpha fill below is skipped too.
        if (type == kTypeU8)
            setData(*p->writableChannel(id), p->rect(), row.data(), unsigned(size.width));
    }
    const uint8_t full = 255;
    if (type == kTypeU8)
        p->writableChannel(kChAlpha)->fill(content, &full);
    return p;
}

// The cast is unchecked: the pointer must really hold a RasterLayer.
RasterLayer& raster(const Layer::ptr_t& l) { return static_cast<RasterLayer&>(*l); }

Layer::ptr_t layerWith(RasterLayer::PlanePtr plane, DPoint pos)
{
    Layer::ptr_t l = rasterLayer(1);
    // The plane is moved in, so the layer adds no holder beyond the caller's own pointer. The
    // reuse test depends on that count.
    raster(l).SetPixels(std::move(plane));
    l->SetPosition(pos.x, pos.y);
    return l;
}

LayerTransform moveBy(DPoint d, DPoint size)
{
    LayerTransform t;
    // The size has to have an area, otherwise rendering with this placement does nothing.
    t.size = size;
    t.matrix = Matrix3x3::Translation(d.x, d.y);
    return t;
}

} // namespace

// Either of the bits 0x001 and 0x400 gives Nearest and wins over 0x800, as 0x801 shows. 0x800
// alone gives Bilinear, and flags with none of the three, such as 0x1000, give Bicubic.
TEST(LayerTransformRendering, RenderFlagsChooseTheInterpolation)
{
    const struct {
        int flags;
        InterpolationKind kind;
    } cases[] = {{0x401, InterpolationKind::Nearest}, {0x001, InterpolationKind::Nearest},
                 {0x400, InterpolationKind::Nearest}, {0x800, InterpolationKind::Bilinear},
                 {0x801, InterpolationKind::Nearest}, {0, InterpolationKind::Bicubic},
                 {0x1000, InterpolationKind::Bicubic}};
    for (const auto& c : cases)
        EXPECT_EQ(InterpolationKindForFlags(c.flags), c.kind) << std::hex << c.flags;
}

// The plane starts at the tile corner at or before the content. Box is the whole-pixel cover of
// the mapped source, offset is where it lies in the plane, and size is offset plus box. In the
// first case x runs from -9.75 to 10.25, so the box is -10 to 11, the tile corner -64, the offset
// 54 and the width 75.
TEST(LayerTransformRendering, PlaneGeometryStartsOnTheTileGrid)
{
    const struct {
        IRect source;
        Matrix3x3 map;
        IRect box;
        ISize size;
        DPoint position;
        IPoint offset;
    } cases[] = {
        // A box from (-10, 5): the plane starts at (-64, 0) plus the fraction.
        {{0, 0, 20, 10},
         Matrix3x3::Translation(-9.75, 5.5),
         {-10, 5, 11, 16},
         {21 + 54, 11 + 5},
         {-64 + 0.25, 0.5},
         {54, 5}},
        // Already on the grid: no offset, the position keeps the fraction.
        {{0, 0, 10, 10}, Matrix3x3::Translation(64.5, 0), {64, 0, 75, 10}, {11, 10}, {64.5, 0}, {0, 0}},
        // Edges a rounding error off whole pixels snap before floor and ceil.
        {{0, 0, 100, 100},
         Matrix3x3::Translation(99.9999999, 100.0000001),
         {100, 100, 200, 200},
         {136, 136},
         {64, 64},
         {36, 36}},
        {{0, 0, 100, 100}, Matrix3x3::Scaling(2.000000001, 1), {0, 0, 200, 100}, {200, 100}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const TransformedPlane g = TransformedPlaneGeometry(c.source, c.map);
        EXPECT_EQ(g.box, c.box);
        EXPECT_EQ(g.size.width, c.size.width);
        EXPECT_EQ(g.size.height, c.size.height);
        // The position is floating point and gets a tolerance. It is still tighter than the 1e-7
        // error in the snapping case, so the snapped value has to reach the position too.
        EXPECT_NEAR(g.position.x, c.position.x, 1e-9);
        EXPECT_NEAR(g.position.y, c.position.y, 1e-9);
        EXPECT_EQ(g.offset.x, c.offset.x);
        EXPECT_EQ(g.offset.y, c.offset.y);
    }
    // A box without width still has one pixel.
    const TransformedPlane flat = TransformedPlaneGeometry({0, 0, 10, 10}, Matrix3x3::Scaling(0, 1));
    EXPECT_EQ(flat.box.width(), 1);
}

// A translation is split into whole pixels, which shift the content inside the plane, and a
// fraction, which goes into the position. For 10.3 and 4.7 the content starts at pixel (10, 4) and
// the position becomes (0.3, 0.7).
TEST(LayerTransformRendering, AMoveCopiesPixelsAndKeepsTheFraction)
{
    const RasterLayer::PlanePtr source = patternPlane({100, 80}, {0, 0, 100, 80});
    Layer::ptr_t l = layerWith(source, {0, 0});
    // The flag is cleared first so that finding it set below can be credited to the render.
    l->ClearFlags(Layer::PixelsChanged);
    l->RenderTransformed(l.get(), moveBy({10.3, 4.7}, {100, 80}), {}, nullptr, 0, nullptr);

    EXPECT_TRUE(l->Flags() & Layer::PixelsChanged);
    EXPECT_NEAR(l->Position().x, 0.3, 1e-9);
    EXPECT_NEAR(l->Position().y, 0.7, 1e-9);
    const PixelPlane& moved = l->Pixels();
    ASSERT_NE(&moved, source.get());
    // The content spans x from 10.3 to 110.3, which is covered by pixels 10 to 110, and the plane
    // starts at 0: 111 wide. Vertically 4.7 to 84.7 gives 85.
    EXPECT_EQ(moved.width(), 111);
    EXPECT_EQ(moved.height(), 85);
    // The samples match exactly although flags 0 stand for Bicubic, so a pure move must not pass
    // through an interpolating resampler.
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        EXPECT_EQ(samplesOf(*moved.channel(id), {10, 4, 110, 84}), samplesOf(*source->channel(id), source->rect()))
            << "channel " << id;
    // The four rows above the content belong to the plane just because it starts on the tile grid,
    // so they have to be transparent.
    EXPECT_EQ(samplesOf(*moved.channel(kChAlpha), {0, 0, 111, 4}), std::vector<uint8_t>(111 * 4, 0));

    // Translate only moves.
    l->Translate({2.5, -1});
    EXPECT_NEAR(l->Position().x, 2.8, 1e-9);
    EXPECT_NEAR(l->Position().y, -0.3, 1e-9);
}

// Drawing into the existing plane is allowed if the layer is its sole holder and size and format
// fit. Each section below breaks one condition, and the last one makes the layer its own source.
TEST(LayerTransformRendering, PlanesAreReusedOnlyWhenPrivateOfTheSourceFormat)
{
    const RasterLayer::PlanePtr source = patternPlane({64, 64}, {0, 0, 64, 64});
    const Layer::ptr_t from = layerWith(source, {0, 0});
    const LayerTransform move = moveBy({3, 0}, {64, 64}); // plane 67 x 64, content at 3
    const uint8_t full = 255;

    // Private, right size, same format: drawn in place, alpha cleared outside.
    RasterLayer::PlanePtr own(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, {67, 64}));
    // Opaque alpha everywhere makes leftovers visible: columns 0 to 2 lie outside the moved
    // content and must be cleared when the plane is drawn into again.
    own->writableChannel(kChAlpha)->fill(own->rect(), &full);
    Layer::ptr_t dest = layerWith(own, {0, 0});
    const PixelPlane* before = own.get();
    // Dropping this pointer leaves the layer as sole holder; the raw pointer kept above serves to
    // compare the address.
    own.reset();
    dest->RenderTransformed(from.get(), move, {}, nullptr, 0, nullptr);
    EXPECT_EQ(&dest->Pixels(), before);
    EXPECT_EQ(samplesOf(*dest->Pixels().channel(kChAlpha), {0, 0, 3, 64}), std::vector<uint8_t>(3 * 64, 0));
    EXPECT_EQ(samplesOf(*dest->Pixels().channel(kChRed), {3, 0, 67, 64}),
              samplesOf(*source->channel(kChRed), source->rect()));

    // Shared with another holder: a new plane, the other holder untouched.
    RasterLayer::PlanePtr shared(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, {67, 64}));
    shared->writableChannel(kChAlpha)->fill(shared->rect(), &full);
    // Unlike before, the local pointer is kept, so the plane has two holders and must not be
    // written.
    dest = layerWith(shared, {0, 0});
    dest->RenderTransformed(from.get(), move, {}, nullptr, 0, nullptr);
    EXPECT_NE(&dest->Pixels(), shared.get());
    EXPECT_EQ(samplesOf(*shared->channel(kChAlpha), shared->rect()), std::vector<uint8_t>(67 * 64, 255));

    // Another sample type: a new plane in the source's format.
    RasterLayer::PlanePtr wide(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU16, {67, 64}));
    dest = layerWith(wide, {0, 0});
    // The plane is private and of the right size, so its sample type is the one reason left for
    // replacing it.
    wide.reset();
    dest->RenderTransformed(from.get(), move, {}, nullptr, 0, nullptr);
    EXPECT_EQ(dest->Pixels().channelType(), kTypeU8);
    EXPECT_EQ(samplesOf(*dest->Pixels().channel(kChGreen), {3, 0, 67, 64}),
              samplesOf(*source->channel(kChGreen), source->rect()));

    // The layer drawing itself gets a new plane; the old one is intact.
    Layer::ptr_t self = layerWith(source, {0, 0});
    self->RenderTransformed(self.get(), move, {}, nullptr, 0, nullptr);
    EXPECT_NE(&self->Pixels(), source.get());
    EXPECT_EQ(source->width(), 64);
}

// Builds the expected plane from the same pieces, placement map, geometry and resampler, and
// demands identical samples from the layer's own render.
TEST(LayerTransformRendering, RotationMatchesThePlaneResampler)
{
    const RasterLayer::PlanePtr source = patternPlane({90, 70}, {0, 0, 90, 70});
    // A position away from the origin makes the test fail if the layer's own placement is left out
    // of the map.
    const Layer::ptr_t from = layerWith(source, {5, 7});
    LayerTransform turn;
    turn.size = {90, 70};
    const double a = 0.4;
    // The angle is 0.4 radians, about 23 degrees. The translation sits in the third row, so points
    // multiply the matrix as row vectors.
    turn.matrix.m11 = std::cos(a), turn.matrix.m12 = std::sin(a);
    turn.matrix.m21 = -std::sin(a), turn.matrix.m22 = std::cos(a);
    turn.matrix.m31 = 20, turn.matrix.m32 = -3;
    // By the flag table these select Nearest, Bilinear and Bicubic in turn.
    for (int flags : {0x001, 0x800, 0}) {
        Layer::ptr_t dest = rasterLayer(2);
        dest->RenderTransformed(from.get(), turn, {}, nullptr, flags, nullptr);

        const Matrix3x3 R = PlacementMap(from->Transform(nullptr).matrix, turn);
        const TransformedPlane g = TransformedPlaneGeometry(from->Bounds(), R);
        PixelPlane expected(source->pixelFormat(0x7FFFFFFE), g.size);
        // Box corner minus offset is the document pixel where the plane begins, for instance -10 -
        // 54 = -64 in the first geometry case. Passing the box corner alone would shift the result
        // by the offset.
        ResamplePlane(*source, expected, g.destRect(),
                      ResampleRecord(R, {g.box.left - g.offset.x, g.box.top - g.offset.y}),
                      InterpolationKindForFlags(flags), nullptr);
        ASSERT_EQ(dest->Pixels().width(), g.size.width);
        EXPECT_EQ(dest->Position(), g.position);
        for (ChannelId id : {kChRed, kChAlpha})
            EXPECT_EQ(samplesOf(*dest->Pixels().channel(id), expected.rect()),
                      samplesOf(*expected.channel(id), expected.rect()))
                << "flags " << flags << " channel " << id;
    }
}

TEST(LayerTransformRendering, CancelInstallsNothing)
{
    const RasterLayer::PlanePtr source = patternPlane({64, 64}, {0, 0, 64, 64});
    Layer::ptr_t l = layerWith(source, {1, 2});
    DataStorage::BaseProgressData progress;
    // The cancel is requested before rendering starts, so the render must notice it before it
    // swaps in a plane or a position.
    progress.requestCancel();
    l->RenderTransformed(l.get(), moveBy({10.5, 0}, {64, 64}), {}, nullptr, 0, &progress);
    // Both must be as before: a new position with the old plane, or the reverse, would show the
    // layer in the wrong place.
    EXPECT_EQ(&l->Pixels(), source.get());
    EXPECT_EQ(l->Position(), (DPoint{1, 2}));
    // A placement without area does nothing at all.
    l->ClearFlags(Layer::PixelsChanged);
    // A width of 0 is enough to make the placement empty. The changed flag must then stay clear as
    // well.
    l->RenderTransformed(l.get(), moveBy({10, 0}, {0, 64}), {}, nullptr, 0, nullptr);
    EXPECT_FALSE(l->Flags() & Layer::PixelsChanged);
}

namespace {

SmartObjectLayer* smartObject(Layer::ptr_t& holder, ISize size, int masks)
{
    auto* so = new SmartObjectLayer();
    // The holder takes ownership at once; the returned raw pointer is valid only as long as the
    // holder keeps the object.
    holder = Layer::ptr_t(so);
    so->SetId(7);
    so->ContentForChange() = patternPlane(size, {0, 0, size.width, size.height});
    so->SetSOPosition({0, 0});
    so->ShowSource();
    for (int i = 0; i < masks; ++i) {
        SmartFilterEntry e;
        e.id = i + 1;
        Selection::ptr_t m(new Selection());
        // The multiplication binds before the OR, so the ids are 0x1000007 and 0x2000007: the low
        // part repeats the layer's id and the high part tells the masks apart.
        m->SetId(0x1000000 * (i + 1) | 7);
        // The mask covers the left half, 20 of 40 pixels, so its width can be told from the
        // content's.
        m->SetMask(channelWith(size, {0, 0, size.width / 2, size.height}));
        e.mask = m;
        so->FiltersForChange().push_back(e);
    }
    return so;
}

} // namespace

TEST(LayerTransformRendering, SmartObjectsMoveContentAndMasksTogether)
{
    Layer::ptr_t holder;
    SmartObjectLayer* so = smartObject(holder, {40, 30}, 2);
    const uint32_t flags = so->Flags(), soFlags = so->SOFlags();
    // Moving by zero must leave the flags alone, or the layer would count as changed without
    // reason.
    so->Translate({0, 0});
    EXPECT_EQ(so->Flags(), flags);
    EXPECT_EQ(so->SOFlags(), soFlags);
    EXPECT_EQ(so->SOPosition(), (DPoint{0, 0}));

    const Selection* shared = so->Filters()[0].mask.get();
    // Holding the mask makes it shared, so Translate has to move a copy. It also keeps the old
    // mask alive, so its address cannot be taken over by the new one and the comparison below
    // stays meaningful.
    const Selection::ptr_t keep = so->Filters()[0].mask; // an older snapshot's view
    so->Translate({5, 6});
    EXPECT_EQ(so->SOPosition(), (DPoint{5, 6}));
    EXPECT_EQ(so->Position(), (DPoint{5, 6}));
    EXPECT_TRUE(so->Flags() & Layer::PixelsChanged);
    for (const SmartFilterEntry& e : so->Filters()) {
        EXPECT_EQ(e.mask->Position(), (DPoint{5, 6}));
        EXPECT_TRUE(e.mask->Flags() & Selection::NeedsValidation);
    }
    EXPECT_NE(so->Filters()[0].mask.get(), shared);
    EXPECT_EQ(keep->Position(), (DPoint{0, 0}));

    // Redrawn through a move: content and masks land at the same place.
    so->RenderTransformed(so, moveBy({10, 3}, {40, 30}), {}, nullptr, 0x001, nullptr);
    EXPECT_EQ(so->SOPosition(), (DPoint{15, 9}));
    EXPECT_EQ(so->Position(), (DPoint{15, 9}));
    // The plane is as wide as the content. A raster layer's plane would start on the tile grid and
    // be 15 + 40 = 55 wide with its position at 0.
    EXPECT_EQ(so->Pixels().width(), 40);
    for (const SmartFilterEntry& e : so->Filters()) {
        // The mask's place may be split between its position and its bounds, so the sum is
        // checked: 5 + 10 = 15, and 6 + 3 = 9 below.
        EXPECT_DOUBLE_EQ(std::floor(e.mask->Position().x) + e.mask->Bounds().left, 15);
        EXPECT_DOUBLE_EQ(std::floor(e.mask->Position().y) + e.mask->Bounds().top, 9);
        EXPECT_EQ(e.mask->Bounds().width(), 20);
    }
    EXPECT_TRUE(so->SOFlags() & SmartObjectLayer::MovedAfterFilters);
    // A whole-pixel move with Nearest must reproduce the content sample for sample.
    EXPECT_EQ(samplesOf(*so->Pixels().channel(kChRed), {0, 0, 40, 30}),
              samplesOf(*so->Content()->channel(kChRed), {0, 0, 40, 30}));
}

// With the pool's switch set, the given placement replaces the current one instead of being
// combined with it.
TEST(LayerTransformRendering, SmartObjectDirectModeTakesThePlacementAsItStands)
{
    Layer::ptr_t holder;
    SmartObjectLayer* so = smartObject(holder, {40, 30}, 0);
    LayerTransform placed;
    placed.SetParams(PlacementParams{90.0f, 2, 1, 0, 0, 0, 0});
    placed.SetPlacement(DPoint{100, 50}, DPoint{40, 30});
    DataStorage::PlanePool pool;
    // The switch travels as a named one-element buffer in the pool, so it must be set before the
    // render call that receives the pool.
    pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true)[0] = 1;
    so->RenderTransformed(so, placed, {40, 30}, &pool, 0x001, nullptr);
    EXPECT_EQ(so->Placement(), placed.Params());
    // The content of 40 by 30 becomes 80 by 30 by the scale of 2, and the turn by 90 degrees swaps
    // the sides to 30 by 80.
    EXPECT_EQ(so->Pixels().width(), 30);
    EXPECT_EQ(so->Pixels().height(), 80);
    EXPECT_EQ(so->SOPosition(), (DPoint{100, 50}));

    // Without the buffer the placement is relative to the source's: a
    // rotation adds its angle.
    Layer::ptr_t other;
    SmartObjectLayer* plain = smartObject(other, {40, 30}, 0);
    LayerTransform turn;
    turn.SetParams(PlacementParams{90.0f, 1, 1, 0, 0, 0, 0});
    turn.SetPlacement(DPoint{0, 0}, DPoint{40, 30});
    plain->RenderTransformed(plain, turn, {}, nullptr, 0x001, nullptr);
    // The object starts unrotated, so the relative turn gives 0 + 90 = 90.
    EXPECT_FLOAT_EQ(plain->Placement().angle, 90.0f);
}
