// Validation: planes and masks re-placed to cover the canvas on the tile
// grid, channel sets brought to the document's colour model, thumbnail tags.
#include "DocFixture.h"

#include "document/model/CanvasGeometry.h"
#include "document/model/SmartObjectLayer.h"

#include <gtest/gtest.h>

#include <QThread>

#include <set>
#include <thread>

using namespace DocTest;

namespace {

// Builds small documents, calls Validate on layers and selections that do not yet fit them, and
// checks the size, position, channels and thumbnail tags that come out. Most tests then validate
// again and expect no change, by comparing plane addresses or tags, since a repeated pass must not
// reallocate or retag. CanvasGeometry, which computes a placement without touching pixels, is
// tested first on its own.
DocumentData::ptr_t document(ISize size, ChannelSet working = kSetRGB | channelBit(kChAlpha))
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(size);
    d->SetWorkingChannels(working);
    return d;
}

// The cast is unchecked, so it may only be given layers made by rasterLayer.
RasterLayer& raster(const Layer::ptr_t& l) { return static_cast<RasterLayer&>(*l); }

} // namespace

TEST(LayerValidation, CanvasGeometryCoversCanvasAndContent)
{
    // In the second case content at x = -10 needs room on the left, which is added in steps of 64:
    // the position becomes -64, the width 200 + 64 = 264, and the old content starts at -10 + 64 =
    // 54. With clip set, content outside the canvas adds no room, so the third case keeps 200x200
    // and a negative offset.
    const struct {
        IRect bounds;
        ISize size;
        DPoint position;
        bool clip;
        ISize canvas;
        ISize newSize;
        DPoint newPosition;
        IPoint offset;
        bool changed;
    } cases[] = {
        {{0, 0, 100, 100}, {100, 100}, {10, 3}, false, {200, 200}, {200, 200}, {0, 0}, {10, 3}, true},
        {{0, 0, 100, 100}, {100, 100}, {-10, 0}, false, {200, 200}, {264, 200}, {-64, 0}, {54, 0}, true},
        {{0, 0, 100, 100}, {100, 100}, {150, -20}, true, {200, 200}, {200, 200}, {0, 0}, {150, -20}, true},
        // Empty bounds: the whole channel counts as content.
        {{}, {300, 200}, {-64, 0}, false, {200, 200}, {300, 200}, {-64, 0}, {0, 0}, false},
        // In place already: nothing to do.
        {{20, 30, 40, 50}, {200, 200}, {0, 0}, false, {200, 200}, {200, 200}, {0, 0}, {20, 30}, false},
        // No canvas: the content box at the floored position.
        {{5, 5, 15, 25}, {50, 50}, {3, 4}, false, {0, 0}, {10, 20}, {3, 4}, {0, 0}, true},
    };
    for (const auto& c : cases) {
        const CanvasPlacement g = CanvasGeometry(c.bounds, c.size, c.position, c.clip, c.canvas);
        EXPECT_EQ(g.size.width, c.newSize.width);
        EXPECT_EQ(g.size.height, c.newSize.height);
        EXPECT_EQ(g.position, c.newPosition);
        EXPECT_EQ(g.offset.x, c.offset.x);
        EXPECT_EQ(g.offset.y, c.offset.y);
        EXPECT_EQ(g.changed, c.changed);
    }
}

TEST(LayerValidation, RasterPlanesAreReplacedOnTheCanvas)
{
    const DocumentData::ptr_t doc = document({200, 200});
    // Fractional positions are floored, so 10.5 and 3.2 put the content at 10 and 3. In the
    // clipped case only the 50x50 part inside the canvas is left of the 100x100 content.
    const struct {
        DPoint position;
        bool clip;
        ISize size;
        DPoint newPosition;
        IRect content; // where the old content lies in the new plane
    } cases[] = {
        {{10.5, 3.2}, false, {200, 200}, {0, 0}, {10, 3, 110, 103}},
        {{-10, 0}, false, {264, 200}, {-64, 0}, {54, 0, 154, 100}},
        {{150, 150}, true, {200, 200}, {0, 0}, {150, 150, 200, 200}},
    };
    for (const auto& c : cases) {
        Layer::ptr_t l = rasterLayer(1, {}, {100, 100}, {0, 0, 100, 100});
        // A value to recognise the old content by after the move.
        const uint8_t red = 90;
        raster(l).PixelsForChange()->writableChannel(kChRed)->fill({0, 0, 100, 100}, &red);
        l->SetPosition(c.position.x, c.position.y);
        if (c.clip)
            l->AddFlags(Layer::ValidationClip);
        l->Validate(*doc, 0);
        const PixelPlane& p = l->Pixels();
        EXPECT_EQ(p.width(), c.size.width);
        EXPECT_EQ(p.height(), c.size.height);
        EXPECT_EQ(l->Position(), c.newPosition);
        EXPECT_EQ(l->Bounds(), c.content);
        EXPECT_EQ(samplesOf(*p.channel(kChRed), c.content),
                  std::vector<uint8_t>(std::size_t(c.content.width()) * c.content.height(), 90));
        // The clip request holds for one validation only: Validate clears it along with the change
        // flag.
        EXPECT_FALSE(l->Flags() & (Layer::ValidationClip | Layer::PixelsChanged));

        // Validating again changes nothing.
        const PixelPlane* before = &l->Pixels();
        // The same plane address shows that no new plane was made, with either argument.
        l->Validate(*doc, 0);
        l->Validate(*doc, 1);
        EXPECT_EQ(&l->Pixels(), before);
        EXPECT_EQ(l->Position(), c.newPosition);
    }
}

TEST(LayerValidation, MasksAndSelectionsAreReplacedToo)
{
    const DocumentData::ptr_t doc = document({128, 128});
    Layer::ptr_t l = rasterLayer(1, {}, {128, 128}, {0, 0, 128, 128});
    l->MaskForChange() = channelWith({30, 30}, {0, 0, 30, 30}, 77);
    // -5.5 is floored to -6. One step of 64 to the left puts the mask at -64, so its content
    // starts at -6 + 64 = 58 and ends 30 further at 88.
    l->SetMaskPosition(-5.5, 10);
    l->Validate(*doc, 1);
    ASSERT_TRUE(l->Mask());
    EXPECT_EQ(l->Mask()->width(), 128 + 64);
    EXPECT_EQ(l->MaskPosition(), (DPoint{-64, 0}));
    EXPECT_EQ(l->MaskBounds(), (IRect{58, 10, 88, 40}));
    EXPECT_FALSE(l->Flags() & Layer::MaskChanged);

    Selection s;
    s.SetMask(channelWith({20, 20}, {0, 0, 20, 20}, 255));
    s.SetPosition(120, 120);
    s.Validate(*doc, 0);
    // The right side grows only as far as the content needs, 120 + 20 = 140, and is not rounded up
    // to a multiple of 64 as the left side is.
    EXPECT_EQ(s.Mask()->width(), 140);
    EXPECT_EQ(s.Position(), (DPoint{0, 0}));
    EXPECT_EQ(s.Bounds(), (IRect{120, 120, 140, 140}));
    EXPECT_FALSE(s.Flags() & Selection::NeedsValidation);
}

TEST(LayerValidation, ChannelSetsFollowTheDocumentsModel)
{
    const ChannelSet A = channelBit(kChAlpha), M = channelBit(kChMask);
    const ChannelSet rgb = kSetRGB | A;
    const ChannelSet cmyk =
        channelBit(kChCyan) | channelBit(kChMagenta) | channelBit(kChYellow) | channelBit(kChBlack);
    const struct {
        ChannelSet layer;
        bool mask;
        ChannelSet expected;
    } cases[] = {
        {cmyk, false, rgb},                                  // another model: the working set
        {A | M, true, A | M},                                // only Alpha and Mask: kept
        {A | M, false, A},                                   // Mask without a mask channel: dropped
        {channelBit(kChRed), false, channelBit(kChRed) | A}, // same model: kept, Alpha added
        {0, true, A},                                        // no Mask before: none after
    };
    const DocumentData::ptr_t doc = document({64, 64}, rgb);
    for (const auto& c : cases) {
        Layer::ptr_t l = rasterLayer(1, {}, {64, 64}, {0, 0, 64, 64});
        l->SetChannels(c.layer);
        // The Mask bit in the channel set and the mask channel itself are set independently, which
        // makes the mismatched cases possible.
        if (c.mask)
            l->MaskForChange() = channelWith({64, 64}, {0, 0, 8, 8});
        l->Validate(*doc, 0);
        EXPECT_EQ(l->Channels(), c.expected) << std::hex << c.layer;
    }
}

TEST(LayerValidation, ThumbnailsAreTaggedOnce)
{
    const DocumentData::ptr_t doc = document({64, 64});
    Layer::ptr_t l = rasterLayer(3, {}, {64, 64}, {0, 0, 64, 64});
    l->Thumbnails(false).Set(QImage(8, 8, QImage::Format_ARGB32), {});
    l->Validate(*doc, 0);
    const QString tag = l->ThumbnailKey(false);
    EXPECT_TRUE(tag.startsWith(QStringLiteral("Thumbnail_"))) << tag.toStdString();
    // The 3 between the colon and the @ is the layer's id.
    EXPECT_TRUE(tag.contains(QStringLiteral(":3@")));
    l->Validate(*doc, 0);
    EXPECT_EQ(l->ThumbnailKey(false), tag);
    // Argument 2 makes a new tag even though a valid one is there; argument 0 above kept it.
    l->Validate(*doc, 2);
    EXPECT_NE(l->ThumbnailKey(false), tag);
}

TEST(LayerValidation, TagsMadeOnTwoThreadsAreUnique)
{
    const DocumentData::ptr_t doc = document({8, 8});
    const Layer::ptr_t l = rasterLayer(1);
    constexpr int kEach = 2000;
    std::vector<QString> a, b;
    // Each thread writes only its own vector and the document and layer are merely read, so the
    // making of keys is the one thing the threads share. The vectors are merged after both joins,
    // and a single repeated key would leave the set smaller than 4000.
    std::thread t1([&] {
        for (int i = 0; i < kEach; ++i)
            a.push_back(DocumentData::ThumbnailKey(*doc, *l));
    });
    std::thread t2([&] {
        for (int i = 0; i < kEach; ++i)
            b.push_back(DocumentData::ThumbnailKey(*doc, *l));
    });
    t1.join();
    t2.join();
    std::set<QString> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), std::size_t(2 * kEach));
}

TEST(LayerValidation, SetThumbnailScalesDownToTheLargerSide)
{
    DocumentData::ptr_t doc = document({64, 64});
    doc->RootForChange().InsertChild(rasterLayer(5, {}, {8, 8}, {0, 0, 8, 8}), 0, 0);
    // The larger side is brought to 256 with the proportions kept: 1000x500 is scaled by 0.256 to
    // 256x128. Smaller images are stored at their own size and not enlarged.
    const struct {
        QSize in, out;
    } cases[] = {{{1000, 500}, {256, 128}}, {{200, 100}, {200, 100}}};
    for (const auto& c : cases) {
        doc->SetThumbnail(0, 5, QImage(c.in, QImage::Format_ARGB32), {});
        // Looked up anew after SetThumbnail, so the check sees the layer the document holds now.
        const Layer::ptr_t& l = doc->FindLayer(5);
        bool found = false;
        const QImage stored = const_cast<Layer&>(*l).Thumbnail(false, -1, &found);
        ASSERT_TRUE(found);
        EXPECT_EQ(stored.size(), c.out);
        EXPECT_TRUE(l->ThumbnailKey(false).startsWith(QStringLiteral("Thumbnail_")));
    }
}

TEST(LayerValidation, SmartObjectsNumberFiltersAndConvertTheirContent)
{
    const DocumentData::ptr_t doc = document({64, 64});
    auto* so = new SmartObjectLayer();
    // The holder owns the object from here on; so is a plain pointer for the calls of the derived
    // class and is valid only while the holder lives.
    Layer::ptr_t holder(so);
    so->SetId(9);
    RasterLayer::PlanePtr wide(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU16, {40, 30}));
    // Multiples of 257, so they convert to 8 bits exactly: 65535 / 257 = 255 and 32896 / 257 =
    // 128.
    const uint16_t full = 65535, half = 32896;
    wide->writableChannel(kChAlpha)->fill(wide->rect(), &full);
    wide->writableChannel(kChRed)->fill(wide->rect(), &half);
    so->ContentForChange() = wide;
    so->SourceForChange() = wide; // placed as it is: the transformed plane shares it
    so->SetSOPosition({-10, 5});
    so->ShowSource(); // the content is shown as it is placed
    SmartFilterEntry e;
    Selection::ptr_t foreign(new Selection());
    // The low 24 bits carry the id of the owning layer, here 3, which does not match this layer's
    // 9.
    foreign->SetId(0x1000000 | 3); // another layer's mask id
    foreign->SetMask(channelWith({8, 8}, {0, 0, 8, 8}));
    e.mask = foreign;
    so->FiltersForChange().push_back(e);

    so->Validate(*doc, 0);
    const SmartFilterEntry& v = so->Filters()[0];
    EXPECT_GT(v.id, 0);
    // The filter now has a mask carrying this layer's id, while foreign keeps its own. As the mask
    // was shared, Validate had to replace it rather than renumber it in place.
    EXPECT_EQ(v.mask->Id() & 0xFFFFFF, 9);
    EXPECT_EQ(foreign->Id(), 0x1000000 | 3); // the shared one is left alone
    ASSERT_TRUE(so->Content());
    EXPECT_EQ(so->Content()->channelType(), kTypeU8);
    // Content and source were one plane before the conversion and must be one afterwards;
    // converting each separately would break the sharing and double the memory.
    EXPECT_EQ(so->Source().get(), so->Content().get());
    EXPECT_EQ(&so->Pixels(), so->Content().get());
    // Unlike a raster layer, the object is not extended to cover the canvas: its 40x30 plane stays
    // at (-10, 5).
    EXPECT_EQ(so->Position(), (DPoint{-10, 5}));
    EXPECT_EQ(samplesOf(*so->Pixels().channel(kChRed), {0, 0, 1, 1}), std::vector<uint8_t>{128});

    const PixelPlane* before = &so->Pixels();
    so->Validate(*doc, 0);
    so->Validate(*doc, 1);
    EXPECT_EQ(&so->Pixels(), before);
    EXPECT_FALSE(so->Flags() & Layer::PixelsChanged);
}
