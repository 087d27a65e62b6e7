// Render nodes: record and region operations, graph shapes, change kinds,
// the tile diff, anchors, effect passes and adjustment nodes.
#include "RenderFixture.h"

#include "document/model/AdjustLayer.h"
#include "document/model/AdjustmentFilter.h"
#include "document/render/ClippingMaskNode.h"
#include "document/render/GroupNode.h"
#include "document/render/PixelNodes.h"

#include <gtest/gtest.h>

#include <map>

using namespace RenderTest;

namespace {

IRegion regionOf(std::initializer_list<IRect> rects)
{
    IRegion r;
    for (const IRect& q : rects)
        r.add(q);
    return r;
}

long long areaOf(const IRegion& r) { return r.area(); }

} // namespace

TEST(RenderRecords, RegionAndRecordOperations)
{
    // Region intersection: empty sides, one rectangle on either side, many.
    struct Case {
        // The area is that of the part common to a and b. In the third case the strip from x 5 to
        // 25 cuts 5 x 10 from each square, giving 100; in the fourth, 5 x 5 from each small
        // overlap gives 50; in the last, 3 x 10 and 8 x 2 give 30 + 16.
        IRegion a, b;
        long long area;
    } cases[] = {
        {IRegion(), regionOf({{0, 0, 10, 10}}), 0},
        {regionOf({{0, 0, 10, 10}}), IRegion(), 0},
        {regionOf({{0, 0, 10, 10}, {20, 0, 30, 10}}), regionOf({{5, 0, 25, 10}}), 100},
        {regionOf({{0, 0, 30, 10}}), regionOf({{0, 0, 5, 5}, {25, 5, 40, 10}}), 50},
        {regionOf({{0, 0, 10, 10}, {20, 0, 30, 10}}), regionOf({{5, 0, 8, 10}, {22, 2, 40, 4}}), 30 + 16},
    };
    for (const Case& c : cases) {
        IRegion r = c.a;
        IntersectRegion(r, c.b);
        EXPECT_EQ(areaOf(r), c.area);
    }
    IRegion moved = regionOf({{0, 0, 10, 10}});
    (void)moved.bounds();
    // bounds() was already asked for before the move, so a box remembered from then would show up
    // as wrong in the next check.
    TranslateRegion(moved, -3, 4);
    EXPECT_EQ(moved.bounds(), (IRect{-3, 4, 7, 14}));

    // Record intersection with an empty record empties it; an emptied group
    // drops out of the flags.
    ChannelDirtyRegions a;
    a.add(kSetRGB | channelBit(kChAlpha), IRect{0, 0, 64, 64});
    ChannelDirtyRegions none;
    ChannelDirtyRegions b = a;
    IntersectRecord(b, none);
    EXPECT_EQ(b.flags(), 0u);
    ChannelDirtyRegions alphaElsewhere;
    alphaElsewhere.add(channelBit(kChAlpha), IRect{100, 100, 120, 120});
    alphaElsewhere.add(kSetRGB, IRect{32, 32, 96, 96});
    b = a;
    // The colour areas 0..64 and 32..96 share the square 32..64, hence 32 * 32. The alpha areas do
    // not meet, so the alpha bit disappears from the flags.
    IntersectRecord(b, alphaElsewhere);
    EXPECT_EQ(b.flags(), kSetRGB);
    EXPECT_EQ(areaOf(b.colour()), 32 * 32);

    // Subtraction: a record's own region empties the group; the colour group
    // loses all its bits.
    b = a;
    EXPECT_TRUE(SubtractRegion(b, kSetRGB, b.colour()));
    EXPECT_EQ(b.flags(), channelBit(kChAlpha));
    b = a;
    // Only the shared 32 x 32 square leaves the colour group, 4096 - 1024 = 3072. Alpha lies
    // elsewhere and keeps its full 64 x 64, which the United check below reads. The result is true
    // when something was removed and false when the areas do not meet.
    EXPECT_TRUE(SubtractRecord(b, alphaElsewhere));
    EXPECT_EQ(areaOf(b.colour()), 64 * 64 - 32 * 32);
    EXPECT_FALSE(SubtractRegion(b, kSetRGB, IRegion(IRect{500, 500, 600, 600})));
    EXPECT_EQ(United(b, channelBit(kChAlpha)).area(), 64 * 64);

    ChannelDirtyRegions one;
    // A channel number out of range or an empty rectangle is refused with false and leaves the
    // record as it was, so green stays the only flag.
    EXPECT_TRUE(AddChannelRect(one, kChGreen, IRect{0, 0, 2, 2}));
    EXPECT_FALSE(AddChannelRect(one, 20, IRect{0, 0, 2, 2}));
    EXPECT_FALSE(AddChannelRect(one, kChMask, IRect{}));
    EXPECT_EQ(one.flags(), channelBit(kChGreen));

    // Level scaling.
    EXPECT_EQ(ScaleRectToLevel(IRect{3, 5, 10, 17}, 2), (IRect{0, 1, 3, 5}));
    // Level 2 divides by 4 and rounds outward: 3 and 5 go down to 0 and 1, 10 and 17 go up to 3
    // and 5. Scaling back multiplies by 4, so the result covers the original rectangle but is not
    // equal to it. Rounding inward would lose changed pixels at the edges.
    EXPECT_EQ(ScaleRectToLevel0(IRect{0, 1, 3, 5}, 2), (IRect{0, 4, 12, 20}));
    EXPECT_TRUE(ScaleRectToLevel(IRect{}, 3).isEmpty());
}

namespace {

// An effect whose pieces a test sets; it logs its renders and paints its
// cache with one colour over the requested area.
class TestEffect : public RenderLayerEffect {
public:
    // The log is not owned and may be null. When given, it must outlive the effect and its clones,
    // as Clone copies the pointer and they all write to the same list.
    TestEffect(int stage, int type, int variant = 0, bool flag = false, std::vector<std::string>* log = nullptr)
        : stage_(stage), type_(type), variant_(variant), flag_(flag), log_(log)
    {
        combiner_ = LayerCombiner::ptr_t(new LayerCombiner());
    }
    Scriptable* Clone() const override { return new TestEffect(*this); }
    int Stage() const override { return stage_; }
    int Type() const override { return type_; }
    int Variant() const override { return variant_; }
    bool Flag() const override { return flag_; }
    // Compares the four settings only. The log and the combiner are left out, so two effects that
    // differ just in those count as the same.
    bool Equals(const RenderLayerEffect& o) const override
    {
        auto* t = dynamic_cast<const TestEffect*>(&o);
        return t && t->stage_ == stage_ && t->type_ == type_ && t->variant_ == variant_ && t->flag_ == flag_;
    }
    // The effect never widens a changed area, and NeededRect asks for nothing beyond the request.
    // Tests with this effect thus see the order of passes without any spreading of regions.
    void Reach(const IRect&, ChannelSet, ChannelDirtyRegions&) const override {}
    IRect NeededRect(const IRect& requested, float) const override { return requested; }
    // The call is logged as "stage:type" before the work is looked at, so a pass with nothing to
    // draw would still appear in the log.
    void Render(ChannelDirtyRegions& work, DataChannel*, PixelPlane& level, const IRect&, int*, float,
                PlanePool*) const override
    {
        if (log_)
            log_->push_back(std::to_string(stage_) + ":" + std::to_string(type_));
        if (work.flags())
            level.fill(work.unitedRegion(), nullptr, level.pixelFormat());
    }
    LayerCombiner::ptr_t Combiner1() const override { return combiner_; }

private:
    int stage_, type_, variant_;
    bool flag_;
    std::vector<std::string>* log_;
    LayerCombiner::ptr_t combiner_;
};

// A combiner that counts its Apply calls.
class CountingCombiner : public LayerCombiner {
public:
    // Mutable because Apply is const. A clone starts from the count of its original, so the test
    // reads the instance it created itself.
    mutable int applies = 0;
    Scriptable* Clone() const override { return new CountingCombiner(*this); }
    void Apply(PixelPlane& backdrop, const IRegion& region, const ChannelSet& channels, const PixelPlane& layer,
               const DataChannel* layerAlpha, float opacity, const IPoint& layerOffset, bool alphaAtLayerOffset,
               PlanePool* pool, bool useOwnOpacity) const override
    {
        ++applies;
        LayerCombiner::Apply(backdrop, region, channels, layer, layerAlpha, opacity, layerOffset, alphaAtLayerOffset,
                             pool, useOwnOpacity);
    }
};

// Fills red only, inside the content rectangle in layer coordinates; the position moves the layer
// afterwards. The value is handed over as the address of one byte, so this helper suits 8-bit
// layers.
Layer::ptr_t filled(uint32_t id, ISize size, IRect content, DPoint at = {0, 0}, uint8_t v = 255)
{
    Layer::ptr_t l = rasterLayer(id, {}, size, content);
    l->SetPosition(at.x, at.y);
    static_cast<RasterLayer&>(*l).PixelsForChange()->writableChannel(kChRed)->fill(content, &v);
    return l;
}

// Kinds of the top-level nodes and, for composites, their members: "c(B;C1,C2)".
std::string shape(const NodeList& list)
{
    std::string s;
    for (const auto& n : list) {
        if (!s.empty())
            s += " ";
        if (auto* c = dynamic_cast<cClippingMaskSG*>(n.get())) {
            s += "c(" + std::to_string(c->base->layerId) + ";";
            // Each clipped node goes through shape() as a list of its own, so a clipped group is
            // written with its members: group 5 holding 7 clipped to 6, itself clipped to 1, gives
            // "c(1;g5[c(6;7)])". The base is written by its id alone.
            for (std::size_t i = 0; i < c->clipped.size(); ++i)
                s += (i ? "," : "") + shape({c->clipped[i]});
            s += ")";
        } else if (auto* g = dynamic_cast<cGroupLayerSG*>(n.get())) {
            s += "g" + std::to_string(g->layerId) + "[" + shape(g->children) + "]";
        } else {
            s += std::to_string(n->layerId);
        }
    }
    return s;
}

Layer::ptr_t clippedLayer(uint32_t id)
{
    Layer::ptr_t l = rasterLayer(id);
    l->AddFlags(Layer::Clipped);
    return l;
}

// The mask is what keeps a childless group in the graph: with it the list shows "g5[]", while the
// plain empty group in the shape cases leaves no node.
Layer::ptr_t maskedGroup(uint32_t id, std::vector<Layer::ptr_t> kids)
{
    Layer::ptr_t g = groupLayer(id, std::move(kids));
    g->MaskForChange() = channelWith({10, 10}, {0, 0, 5, 5});
    return g;
}

} // namespace

TEST(RenderGraph, ListShapes)
{
    const ISize s{64, 64};
    // Children are given top first; lists run bottom first.
    struct Case {
        // A clipped layer joins the nearest unclipped layer below it, and the next unclipped layer
        // starts anew. Clipped layer 1 at the very bottom has no base and becomes a plain node, so
        // the second case reads "1 c(2;3)".
        std::vector<Layer::ptr_t> topFirst;
        std::string shape;
    } cases[] = {
        {{clippedLayer(3), clippedLayer(2), rasterLayer(1)}, "c(1;2,3)"},
        {{clippedLayer(3), rasterLayer(2), clippedLayer(1)}, "1 c(2;3)"},
        {{clippedLayer(4), rasterLayer(3), clippedLayer(2), rasterLayer(1)}, "c(1;2) c(3;4)"},
        {{groupLayer(5), rasterLayer(1)}, "1"},
        {{maskedGroup(5, {}), rasterLayer(1)}, "1 g5[]"},
        {{[] {
              Layer::ptr_t g = groupLayer(5, {clippedLayer(7), rasterLayer(6)});
              g->AddFlags(Layer::Clipped);
              return g;
          }(),
          rasterLayer(1)},
         "c(1;g5[c(6;7)])"},
    };
    for (const Case& c : cases) {
        const DocumentData::ptr_t d = makeDocument(s, kTypeU8, c.topFirst);
        EXPECT_EQ(shape(BuildNodes(*d)), c.shape);
    }
    // A canvas with no width gives no nodes, whatever layers the document has.
    EXPECT_TRUE(BuildNodes(*makeDocument({0, 5}, kTypeU8, {rasterLayer(1)})).empty());
}

namespace {

class InvertFilter : public AdjustmentFilter {
public:
    explicit InvertFilter(bool applies = true, int strength = 1) : applies_(applies), strength_(strength) {}
    Scriptable* Clone() const override { return new InvertFilter(*this); }
    bool AppliesTo(int model) const override { return applies_ && model == 2; }
    bool MixesChannels() const override { return false; }
    bool UsesAlpha() const override { return false; }
    // Compares the strength and ignores applies_ and the layer. Two separately created filters
    // with default arguments are therefore equal, which the rebuild check in the last test depends
    // on.
    bool Equals(const AdjustmentFilter& o, const Layer*) const override
    {
        auto* f = dynamic_cast<const InvertFilter*>(&o);
        return f && f->strength_ == strength_;
    }
    // Inverts the samples already in dst in place and does not read the first plane, so it relies
    // on dst holding the backdrop when it is called. Each colour channel follows its own region,
    // and alpha is not written.
    void Render(PixelPlane&, PixelPlane& dst, const ChannelDirtyRegions& region, int, int, PlanePool&) const override
    {
        ++renders;
        for (ChannelId id = kChRed; id <= kChBlue; ++id) {
            DataChannel* c = dst.writableChannel(id);
            for (const IRect& r : region.region(id).rects())
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        setSample(*c, x, y, 255 - sampleAt(*c, x, y));
        }
    }
    // Shared by all instances, clones included, so a test has to set it to 0 before the step it
    // wants to measure.
    static inline int renders = 0;

private:
    bool applies_;
    int strength_;
};

// The raw filter goes straight into an AdjustmentPtr, so each call needs a newly created one. The
// channels set here do not include the mask; a test that adds a mask must set that bit too.
Layer::ptr_t adjustLayer(uint32_t id, AdjustmentFilter* f)
{
    auto* a = new AdjustLayer();
    a->SetId(id);
    a->SetChannels(kSetRGB | channelBit(kChAlpha));
    a->AdjustmentForChange() = AdjustLayer::AdjustmentPtr(f);
    a->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    return Layer::ptr_t(a);
}

} // namespace

TEST(RenderGraph, AdjustmentsThatDoNotApplyLeaveNoNodeAndEmptyGroupsGo)
{
    // The filter inside group 5 does not apply, so its layer gets no node. That leaves the group
    // empty, and it goes as well.
    const DocumentData::ptr_t d =
        makeDocument({64, 64}, kTypeU8,
                     {groupLayer(5, {adjustLayer(6, new InvertFilter(false))}), adjustLayer(2, new InvertFilter)});
    EXPECT_EQ(shape(BuildNodes(*d)), "2");
}

TEST(RenderNodes, ChangeKindsAndHiding)
{
    const ISize s{100, 80};
    DocumentData::ptr_t d = makeDocument(s, kTypeU8, {filled(1, {30, 20}, {0, 0, 30, 20}, {10, 10})});
    Driver drv;
    drv.Sync(d);
    drv.RenderAll();
    // A reference to the node of the first build. After the later Sync the test goes through
    // drv.nodes[0] again instead of using n.
    cBaseNodeSG& n = *drv.nodes[0];
    struct Case {
        // Names the one record that each kind must fill: -2 the composite set, -3 the content set,
        // -4 and the ordinary kind 7 the set for everything.
        int kind;
        ChannelSet cBaseNodeSG::*field;
    } cases[] = {{-2, &cBaseNodeSG::changedComposite},
                 {-3, &cBaseNodeSG::changedContent},
                 {-4, &cBaseNodeSG::changedAll},
                 {7, &cBaseNodeSG::changedAll}};
    for (const Case& c : cases) {
        n.changedAll = n.changedComposite = n.changedContent = 0;
        n.AddChannels(kSetRGB, c.kind);
        EXPECT_EQ(n.*c.field, kSetRGB) << c.kind;
        EXPECT_EQ(n.changedAll | n.changedComposite | n.changedContent, kSetRGB) << c.kind;
    }
    n.changedAll = n.changedComposite = n.changedContent = 0;

    // A group's -4 also makes the whole node pending.
    cGroupLayerSG group(0, 9, nullptr);
    // This group never went through Build, so it gets its pyramid by hand. The pending area
    // expected below is the full canvas size of that pyramid, 100 * 80.
    group.pyramid = PlanePyramid(s, drv.format(), {}, 512);
    group.AddChannels(kSetRGB, -4);
    EXPECT_EQ(group.changedComposite, kSetRGB);
    EXPECT_EQ(group.pending.colour().area(), 100 * 80);

    // A composite-only change reaches the accumulator, not the node's level.
    n.AddChannels(kSetRGB | channelBit(kChAlpha), -2);
    ChannelDirtyRegions acc;
    // The layer is 30 x 20 at (10, 10), so the accumulator receives (10, 10, 40, 30). The node's
    // own level stays clean because its pixels are the same and only their blending changed.
    n.Update(acc, true, true, nullptr);
    EXPECT_EQ(acc.colour().bounds(), (IRect{10, 10, 40, 30}));
    EXPECT_EQ(n.pyramid.level(0).dirty.flags(), 0u);

    // Hiding reports the content rectangle as Alpha and returns 0.
    Layer* l = editLayer(d, 1);
    l->SetVisible(false);
    const ChannelDirtyRegions change = drv.Sync(d);
    EXPECT_EQ(change.flags(), channelBit(kChAlpha));
    EXPECT_EQ(change.region(kChAlpha).bounds(), (IRect{10, 10, 40, 30}));
    ChannelDirtyRegions again;
    // The change was already reported during Sync, so a second Update of the hidden node adds
    // nothing to the record.
    EXPECT_EQ(drv.nodes[0]->Update(again, true, true, nullptr), 0);
    EXPECT_EQ(again.flags(), 0u);
}

TEST(RenderNodes, ChangedTilesAreMarkedAtTheFlooredPosition)
{
    const ISize s{300, 200};
    // The fractional position tells flooring from rounding: 10.7 must become 10, not 11.
    DocumentData::ptr_t d = makeDocument(s, kTypeU8, {filled(1, {200, 100}, {0, 0, 200, 100}, {10.7, 3.2})});
    Driver drv;
    drv.Sync(d);
    drv.RenderAll();
    // One element of the tile at column 1, row 0 changes.
    auto* r = static_cast<RasterLayer*>(editLayer(d, 1));
    RasterLayer::PlanePtr& p = r->PixelsForChange();
    // Detached before the write, so that the plane held by the earlier version keeps its old
    // sample. If both versions shared one plane, the comparison of tiles would find nothing.
    p.Detach();
    setSample(*p->writableChannel(kChGreen), 70, 5, 9);
    // The node sees the tile rectangle moved by (10, 3).
    NodeList list = BuildNodes(*d);
    // Built by hand against the previous node, so that pending can be read before an update uses
    // it up. The tile covers 64..128 by 0..64 in the layer; moved by (10, 3) it becomes (74, 3,
    // 138, 67).
    list[0]->Build(drv.format(), s, {}, drv.nodes[0].get(), 0);
    EXPECT_EQ(list[0]->pending.flags(), channelBit(kChGreen));
    EXPECT_EQ(list[0]->pending.colour().bounds(), (IRect{74, 3, 138, 67}));
    // Composited again, only that area changes; the result matches a fresh build.
    drv.doc = d;
    // The node is already built, so the document and the list are put into the driver directly and
    // only Update is run.
    drv.nodes = list;
    drv.Update();
    // The changed rectangle is widened to whole 64-pixel tiles: 74..138 becomes 64..192 and 3..67
    // becomes 0..128.
    EXPECT_EQ(drv.composite.level(0).dirty.colour().bounds(), (IRect{64, 0, 192, 128}));
    drv.RenderAll();
    Driver fresh;
    fresh.Sync(d);
    fresh.RenderAll();
    EXPECT_EQ(firstDifference(drv.composite, fresh.composite), "");
}

namespace {

// A pixel node that counts its Composite calls.
class CountingNode : public cBaseRasterLayerSG {
public:
    // The counter belongs to the test, so nodes made for a later list go on counting in the same
    // variable.
    CountingNode(const Layer* l, int* count) : cBaseRasterLayerSG(kRaster, 0, int(l->Id()), l), count_(count) {}
    void Composite(PlanePyramid::Level& target, const Dirty& dirty, bool first, IRect& area, int* cancel,
                   PlanePool* pool, DataChannel* coverage) override
    {
        ++*count_;
        cBaseRasterLayerSG::Composite(target, dirty, first, area, cancel, pool, coverage);
    }

private:
    int* count_;
};

} // namespace

TEST(RenderNodes, AValidAnchorPastesTheBackdrop)
{
    const ISize s{128, 96};
    DocumentData::ptr_t d = makeDocument(
        s, kTypeU8,
        {filled(2, {40, 40}, {0, 0, 40, 40}, {20, 20}, 90), filled(1, {100, 80}, {0, 0, 100, 80}, {0, 0}, 200)});
    int below = 0, above = 0;
    // Lists run bottom first: layer 1, the anchor, then layer 2, which puts the anchor at index 1.
    // Its id differs from that of layer 2 and is the same in each list, while the nodes themselves
    // are new objects every time.
    auto nodesFor = [&](const DocumentData& doc) {
        NodeList list;
        list.push_back(cBaseNodeSG::ptr_t(new CountingNode(doc.FindLayer(1).get(), &below)));
        list.push_back(cBaseNodeSG::ptr_t(new cAnchorBgrSG(0, 0x40000000 | 2)));
        list.push_back(cBaseNodeSG::ptr_t(new CountingNode(doc.FindLayer(2).get(), &above)));
        return list;
    };
    Driver drv;
    NodeList list = nodesFor(*d);
    drv.Sync(d, &list);
    drv.RenderAll();
    EXPECT_EQ(drv.anchorIndex, -1); // new: records its backdrop
    EXPECT_EQ(below, 1);

    // An edit above the anchor: the pass starts there and pastes.
    editLayer(d, 2)->SetPosition(30, 25);
    list = nodesFor(*d);
    drv.Sync(d, &list);
    EXPECT_EQ(drv.anchorIndex, 1);
    // Reset between Sync and rendering, so the counters show this pass only: layer 1 is not
    // composited because the anchor supplies the backdrop, and layer 2 is drawn once.
    below = above = 0;
    drv.RenderAll();
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    // Synced without a list, so the comparison picture is built from the document itself, with
    // none of the hand-made nodes. The pasted backdrop must not be distinguishable from a normal
    // rendering.
    Driver fresh;
    fresh.Sync(d);
    fresh.RenderAll();
    EXPECT_EQ(firstDifference(drv.composite, fresh.composite), "");

    // An edit below makes it record again.
    editLayer(d, 1)->SetPosition(3, 2);
    list = nodesFor(*d);
    drv.Sync(d, &list);
    EXPECT_EQ(drv.anchorIndex, -1);
    below = 0;
    drv.RenderAll();
    EXPECT_EQ(below, 1);
    // A new driver, so nothing from the earlier comparison is carried over.
    fresh = Driver();
    fresh.Sync(d);
    fresh.RenderAll();
    EXPECT_EQ(firstDifference(drv.composite, fresh.composite), "");
}

TEST(RenderEffects, OrderOfRecordsAndPasses)
{
    // Records sort stably by rank: types 0, 2, 11 give 2, 11, 0; equal types keep their order.
    Layer::ptr_t l = rasterLayer(1, {}, {64, 64}, {0, 0, 64, 64});
    auto& e = l->EffectsForChange();
    for (int type : {0, 2, 11, 4, 4})
        e.push_back(LayerEffect::ptr_t(new TestEffect(0, type)));
    // The two effects of type 4 get different ids but have the same rank, so they must stay in
    // list order, as indexes 3 and 4.
    e[3]->SetId(1);
    e[4]->SetId(2);
    EffectList list;
    cBaseNodeSG::CollectEffects(l.get(), 0, list);
    std::vector<int> order;
    for (const auto& r : list)
        order.push_back(r->effectIndex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 0})); // 2, 11, 4, 4, 0
    // A type without a rank is answered with -1.
    EXPECT_EQ(EffectOrder(12), -1);

    // The passes draw stage 0 (unflagged, then flagged), outer type 7,
    // the layer's own stage 1 and inner type 7, then stage 2.
    std::vector<std::string> log;
    Layer::ptr_t m = filled(1, {64, 64}, {0, 0, 64, 64});
    auto& f = m->EffectsForChange();
    // The effects are added in an order unlike the drawing order, so the log can only match if the
    // passes sort them out. Five effects give six entries, since the one of type 7 is drawn twice.
    f.push_back(LayerEffect::ptr_t(new TestEffect(2, 1, 0, false, &log)));
    f.push_back(LayerEffect::ptr_t(new TestEffect(1, 7, 1, false, &log)));
    f.push_back(LayerEffect::ptr_t(new TestEffect(1, 3, 0, false, &log)));
    f.push_back(LayerEffect::ptr_t(new TestEffect(0, 5, 0, true, &log)));
    f.push_back(LayerEffect::ptr_t(new TestEffect(0, 6, 0, false, &log)));
    const DocumentData::ptr_t d = makeDocument({64, 64}, kTypeU8, {m});
    Driver drv;
    drv.Sync(d);
    drv.RenderAll();
    // Stage 0 selector 1 draws the unflagged one, selector 2 the flagged;
    // stage 1 type 7 variant 1 is drawn in both of its passes.
    EXPECT_EQ(log, (std::vector<std::string>{"0:6", "0:5", "1:7", "1:3", "1:7", "2:1"}));
}

TEST(RenderEffects, AStageTwoEffectBlendsTheLayerOnce)
{
    Layer::ptr_t m = filled(1, {64, 64}, {0, 0, 64, 64});
    // The layer's pointer owns the combiner, and the raw pointer is kept just to read the count.
    // That still works after the layer is edited below, as both versions use the same combiner
    // object.
    auto* counting = new CountingCombiner();
    m->SetCombiner(LayerCombiner::ptr_t(counting));
    m->EffectsForChange().push_back(LayerEffect::ptr_t(new TestEffect(2, 1)));
    const DocumentData::ptr_t d = makeDocument({64, 64}, kTypeU8, {m});
    Driver drv;
    drv.Sync(d);
    drv.RenderAll();
    // The layer is blended once, and drawing the stage 2 effect after it must not blend it again:
    // with partial opacity a second Apply would make it too strong.
    EXPECT_EQ(counting->applies, 1);
    EXPECT_EQ(drv.nodes[0]->pyramid.level(0).dirty.flags(), 0u);

    // Hidden effects: the plain path, still one Apply.
    DocumentData::ptr_t d2 = d;
    editLayer(d2, 1)->AddFlags(kLayerEffectsHidden);
    counting->applies = 0;
    drv.Sync(d2);
    drv.RenderAll();
    EXPECT_EQ(counting->applies, 1);
}

TEST(RenderAdjustment, InvertActsInsideItsMaskAndKeepsTheBackdropAlpha)
{
    const ISize s{128, 64};
    Layer::ptr_t back = filled(1, {128, 64}, {0, 0, 128, 64}, {0, 0}, 40);
    // Half-transparent backdrop on the right.
    {
        uint8_t half = 128;
        static_cast<RasterLayer&>(*back).PixelsForChange()->writableChannel(kChAlpha)->fill({64, 0, 128, 64}, &half);
    }
    Layer::ptr_t adj = adjustLayer(2, new InvertFilter);
    adj->MaskForChange() = channelWith({64, 64}, {0, 0, 64, 64}, 255);
    // The mask is 64 wide and placed at x 32, so it covers 32..96. The backdrop turns half
    // transparent at x 64, which gives the samples their places: 10 and 100 outside the mask, 40
    // inside over opaque pixels, 70 inside over half alpha.
    adj->SetMaskPosition(32, 0);
    adj->SetChannels(kSetRGB | channelBit(kChAlpha) | channelBit(kChMask));
    DocumentData::ptr_t d = makeDocument(s, kTypeU8, {adj, back});
    Driver drv;
    drv.Sync(d);
    drv.RenderAll();
    const PixelPlane& out = drv.composite.level(0).plane;
    EXPECT_EQ(sampleAt(*out.channel(kChRed), 10, 10), 40);    // outside the mask
    EXPECT_EQ(sampleAt(*out.channel(kChRed), 40, 10), 215);   // inverted
    // 255 - 40 = 215, the same as over opaque pixels, so the backdrop's alpha does not weaken the
    // inversion.
    EXPECT_EQ(sampleAt(*out.channel(kChRed), 70, 10), 215);   // inverted over half alpha
    EXPECT_EQ(sampleAt(*out.channel(kChRed), 100, 10), 40);   // outside again
    EXPECT_EQ(sampleAt(*out.channel(kChAlpha), 70, 10), 128); // backdrop alpha untouched
    EXPECT_EQ(sampleAt(*out.channel(kChAlpha), 40, 10), 255);

    // An equal filter in a new layer version does not redraw on rebuild.
    Layer* a = editLayer(d, 2);
    // The new filter is another object but equal by Equals. The rebuild has to compare by content,
    // not by pointer, to report no change.
    static_cast<AdjustLayer*>(a)->AdjustmentForChange() = AdjustLayer::AdjustmentPtr(new InvertFilter);
    InvertFilter::renders = 0;
    const ChannelDirtyRegions change = drv.Sync(d);
    drv.RenderAll();
    EXPECT_EQ(change.flags(), 0u);
    EXPECT_EQ(InvertFilter::renders, 0);

    // A change below redraws the adjustment there.
    static_cast<RasterLayer*>(editLayer(d, 1))->PixelsForChange().Detach();
    {
        auto* r = static_cast<RasterLayer*>(editLayer(d, 1));
        RasterLayer::PlanePtr& p = r->PixelsForChange();
        p.Detach();
        // The layer sits at (0, 0), so this is also document pixel (40, 10), inside the mask. The
        // new red value 100 must come out as 255 - 100 = 155.
        setSample(*p->writableChannel(kChRed), 40, 10, 100);
    }
    drv.Sync(d);
    drv.RenderAll();
    // Checks only that the filter ran; how many calls the area is split into is left open.
    EXPECT_GT(InvertFilter::renders, 0);
    EXPECT_EQ(sampleAt(*drv.composite.level(0).plane.channel(kChRed), 40, 10), 155);
}
