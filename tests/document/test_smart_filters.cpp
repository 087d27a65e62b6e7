// Smart filters through their result cache, with filters that run on real
// job threads: re-running only what follows an edit, disabled and
// switched-off filters, the opacity that counts as opaque, a failing filter,
// and undo that removes or puts back a filter; each time the layer shows
// what a direct run of the same filters and blends gives.
#include "DocFixture.h"
#include "TestFilters.h"

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/RunProcessing.h"
#include "document/workspace/SOFsCache.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/model/SmartObjectLayer.h"
#include "document/workspace/UserCommands.h"
#include "kernel/SettingsXML.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

using namespace DocTest;

namespace {

constexpr uint32_t R = channelBit(kChRed), G = channelBit(kChGreen), B = channelBit(kChBlue);

QString params(uint32_t channels)
{
    QByteArray text;
    {
        SettingsXML store(&text, false);
        SettingsGroupRW(&store, QString()).setValue("Channels", channels);
    }
    return QString::fromUtf8(text);
}

SmartFilterEntry record(int id, uint32_t channels, const char* cls = "DocTest::InvertFilter", float opacity = 1)
{
    SmartFilterEntry e;
    e.id = id;
    e.className = cls;
    e.params = params(channels);
    e.combiner = LayerCombiner::ptr_t(new LayerCombiner());
    e.combiner->SetOpacity(opacity);
    return e;
}

// A source with a different value in each colour channel.
RasterLayer::PlanePtr source()
{
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, {64, 48}));
    const uint8_t values[] = {10, 100, 200, 255};
    const ChannelId ids[] = {kChRed, kChGreen, kChBlue, kChAlpha};
    for (int i = 0; i < 4; ++i)
        p->writableChannel(ids[i])->fill(p->rect(), &values[i]);
    p->writableChannel(kChAlpha)->fill({0, 0, 8, 8}, &values[0]); // a corner of low alpha
    return p;
}

// The filters run directly on the source, with their blends.
RasterLayer::PlanePtr direct(const std::vector<SmartFilterEntry>& filters)
{
    RasterLayer::PlanePtr current(new PixelPlane(*source()));
    for (const SmartFilterEntry& f : filters) {
        if (f.disabled)
            continue;
        QByteArray text = f.params.toUtf8();
        SettingsXML store(&text, true);
        const uint32_t channels = SettingsGroupRO(&store, QString()).value("Channels").toUInt();
        RasterLayer::PlanePtr out(new PixelPlane(*current));
        for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
            if (!(channels & channelBit(id)))
                continue;
            DataChannel* c = out->writableChannel(id);
            auto invert = MakeDataProcessing_invert(c->type(), c->type());
            OutputRecord o{c, IRegion(out->rect())};
            RunProcessing(*invert, o, InputRecord{c, {0, 0}});
        }
        if (std::abs(f.combiner->Opacity() - 1.0f) > 1e-6f) {
            RasterLayer::PlanePtr blended(new PixelPlane(*current));
            f.combiner->Apply(*blended, IRegion(out->rect()), out->channelSet(0x7FFFFFFE), *out,
                              out->channel(kChAlpha), f.combiner->Opacity() * f.combiner->FillOpacity(), {0, 0}, true,
                              nullptr, false);
            out = blended;
        }
        current = out;
    }
    return current;
}

std::vector<uint8_t> sample(const PixelPlane& p)
{
    std::vector<uint8_t> v;
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        for (IPoint at : {IPoint{2, 2}, IPoint{40, 30}}) {
            uint8_t x = 0;
            p.channel(id)->isUniform({at.x, at.y, at.x + 1, at.y + 1}, &x);
            v.push_back(x);
        }
    return v;
}

} // namespace

class SmartFilters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_smart_filters";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        RegisterTestFilters();
    }
    void install(std::vector<SmartFilterEntry> filters, int edited,
                 const std::function<void(DocumentData&)>& prepare = {})
    {
        JobFilter::Runs().clear();
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize({64, 48});
        d->SetWorkingChannels(kSetRGB | channelBit(kChAlpha));
        auto* so = new SmartObjectLayer();
        so->SetId(5);
        so->SetChannels(kSetRGB | channelBit(kChAlpha));
        RasterLayer::PlanePtr src = source();
        so->SetPixels(src);
        so->SourceForChange() = src;
        so->ContentForChange() = src;
        so->FiltersForChange() = std::move(filters);
        // What it shows is not its chain's result: the cache seeds nothing.
        so->SetMovedAfterFilters(true);
        d->AddLayer(Layer::ptr_t(so), 0, 0, 0);
        if (prepare)
            prepare(*d);
        ws = WorkSpace::ptr_t(new WorkSpace(3, false, std::make_unique<SceneGraphStandIn>(3, false)));
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        edit(edited);
    }
    // Selects filter index for editing, as the layers panel does.
    void edit(int index)
    {
        ws->Active().ids = {5};
        ws->Active().subKind = 2;
        ws->Active().indexPath = {index};
        ws->UpdateSmartFilterCache(false, true, -1);
    }
    const SmartObjectLayer& layer() const
    {
        return static_cast<const SmartObjectLayer&>(*ws->Document()->FindLayer(5));
    }
    int runs() const { return JobFilter::Runs()["DocTest::InvertFilter"]; }
    void expectShows(const std::vector<SmartFilterEntry>& filters)
    {
        EXPECT_EQ(sample(layer().Pixels()), sample(*direct(filters)));
    }
    // Changes the layer's filter list as one history step.
    void changeFilters(const std::function<void(std::vector<SmartFilterEntry>&)>& change)
    {
        ws->BeginTransaction("Filters", {}, 5);
        Layer::ptr_t& slot = UserCommands::SmartObjectForChange(ws.get(), ws->DocumentForChange(), 5, 0);
        change(static_cast<SmartObjectLayer&>(*slot).FiltersForChange());
        ws->CommitTransaction();
    }
    WorkSpace::sSOFsCache& cache() const { return *ws->SmartFilterCache(); }

    WorkSpace::ptr_t ws;
};


TEST_F(SmartFilters, EditingOneFilterRerunsOnlyWhatFollowsIt)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G), record(3, B)};
    install(filters, 2);
    ASSERT_TRUE(ws->SmartFilterCache());
    EXPECT_EQ(runs(), 3);
    expectShows(filters);
    for (const auto& e : cache().Entries())
        EXPECT_EQ(e.flags, 0);

    // Filter 3's parameters change: entries 0 and 1 stay, only it runs again.
    filters[2].params = params(R | B);
    changeFilters([&](auto& list) { list[2].params = filters[2].params; });
    ws->UpdateSmartFilterCache(false, false, -1); // as a history move does
    EXPECT_EQ(cache().Entries()[1].flags, 0);
    EXPECT_EQ(runs(), 4);
    expectShows(filters);

    // Showing an earlier step needs no run; showing the source neither.
    EXPECT_TRUE(cache().Evaluate(0));
    EXPECT_EQ(runs(), 4);
    expectShows({filters[0]});
    EXPECT_TRUE(cache().Evaluate(-1));
    EXPECT_FALSE(cache().Evaluate(-1));
    EXPECT_EQ(sample(layer().Pixels()), sample(*source()));
}

TEST_F(SmartFilters, DisabledAndSwitchedOffFilters)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G), record(3, B)};
    filters[1].disabled = 1;
    install(filters, 2);
    EXPECT_EQ(runs(), 2);
    expectShows(filters);

    const_cast<SmartObjectLayer&>(layer()).SetFiltersOff(true);
    EXPECT_TRUE(cache().Evaluate(2));
    EXPECT_FALSE(cache().Evaluate(2));
    EXPECT_EQ(layer().PixelsPtr().get(), layer().Source().get());
}

TEST_F(SmartFilters, OpacityThatCountsAsOpaque)
{
    std::vector<SmartFilterEntry> filters = {record(1, R, "DocTest::InvertFilter", 0.9999995f),
                                             record(2, G, "DocTest::InvertFilter", 0.999998f),
                                             record(3, B, "DocTest::InvertFilter", 0.5f)};
    install(filters, 2);
    const auto& e = cache().Entries();
    EXPECT_EQ(e[0].result.get(), e[0].rawResult.get());
    EXPECT_NE(e[1].result.get(), e[1].rawResult.get());
    EXPECT_NE(e[2].result.get(), e[2].rawResult.get());
    expectShows(filters);
}

TEST_F(SmartFilters, AFailingFilterEndsTheWaitAndStaysFlagged)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G, "DocTest::FailingFilter"), record(3, B),
                                             record(4, G, "No::SuchFilter")};
    install(filters, 3);
    const auto& e = cache().Entries();
    EXPECT_EQ(e[0].flags, 0);
    EXPECT_NE(e[1].flags, 0);
    EXPECT_EQ(e[2].flags, 0);
    EXPECT_NE(e[3].flags, 0);
    EXPECT_EQ(runs(), 2);
}

TEST_F(SmartFilters, UndoRemovingAndPuttingBackAFilter)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G), record(3, B), record(4, R | G)};
    install(filters, 3);
    EXPECT_EQ(runs(), 4);
    const int start = ws->History().Root()->active;

    // Remove the last filter; moving to that step keeps the other entries.
    changeFilters([](auto& list) { list.pop_back(); });
    ws->HistoryForChange().SetPosition(0, start);
    ws->UseUndoPosition();
    ws->HistoryForChange().SetPosition(0, start + 1);
    ws->UseUndoPosition();
    ASSERT_TRUE(ws->SmartFilterCache());
    EXPECT_EQ(cache().Entries().size(), 3u);
    for (const auto& e : cache().Entries())
        EXPECT_EQ(e.flags, 0);
    EXPECT_EQ(runs(), 4);
    expectShows({filters[0], filters[1], filters[2]});

    // Remove the second one (A, X, B, C -> A, B, C), then undo: X comes back
    // between A and B; A stays valid and X, B and C run again from it.
    changeFilters([](auto& list) { list.erase(list.begin() + 1); });
    ws->UpdateSmartFilterCache(false, false, -1);
    EXPECT_EQ(cache().Entries().size(), 2u);
    const int afterRemoval = runs();
    ws->HistoryForChange().SetPosition(0, start + 1);
    ws->UseUndoPosition();
    ASSERT_TRUE(ws->SmartFilterCache());
    EXPECT_EQ(cache().Entries().size(), 3u);
    EXPECT_EQ(runs(), afterRemoval + 2);
    expectShows({filters[0], filters[1], filters[2]});
}

namespace {

constexpr int kUserSelection = 7;

uint8_t at(const PixelPlane& p, ChannelId id, int x, int y)
{
    uint8_t v = 0;
    p.channel(id)->isUniform({x, y, x + 1, y + 1}, &v);
    return v;
}

// A selection whose mask is full over the columns [x0, 64) of the canvas.
Selection::ptr_t columnsFrom(int id, int x0, double position = 0)
{
    Selection::ptr_t s(new Selection());
    s->SetId(id);
    s->SetName(QStringLiteral("S%1").arg(id));
    const int shift = int(std::floor(position));
    s->SetMask(channelWith({64, 48}, {x0 - shift, 0, 64 - shift, 48}, 255));
    s->SetPosition(position, 0);
    return s;
}

// Binds without running: commits made while it is bound are its edits.
class EditingFilter : public JobFilter {
public:
    void OnConnectWorkSpace(WorkSpace*) override {}
};

} // namespace

TEST_F(SmartFilters, AMaskedBlendLimitsTheStepToTheMaskPlacedAtItsFloorPosition)
{
    // The mask sits at x = -0.5: it is placed at column -1, so it covers 32 on.
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G | B, "DocTest::InvertFilter", 0.5f)};
    filters[1].mask = columnsFrom(0x1000005, 32, -0.5);
    install(filters, 1);
    const RasterLayer::PlanePtr first = direct({filters[0]});
    const RasterLayer::PlanePtr unmasked = direct(filters);
    const PixelPlane& shown = layer().Pixels();
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        for (int x : {2, 31, 32, 40})
            for (int y : {2, 30})
                EXPECT_EQ(at(shown, id, x, y), at(x >= 32 ? *unmasked : *first, id, x, y))
                    << "channel " << int(id) << " at " << x << "," << y;
    EXPECT_EQ(cache().Entries()[1].maskedAlpha.size(), (ISize{64, 48}));
}

TEST_F(SmartFilters, AMaskStandsInForTheSelectionAndHistoryNeverRecordsIt)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G)};
    filters[1].mask = columnsFrom(0x1000005, 32);
    install(filters, 1, [](DocumentData& d) {
        d.AddSelection(columnsFrom(kUserSelection, 0), 0, 0);
        d.ActiveForChange().selectionId = kUserSelection;
    });
    auto front = [&] { return ws->Document()->Selections().front(); };
    ASSERT_TRUE(cache().SelectionSwapped());
    EXPECT_EQ(cache().SavedSelectionId(), kUserSelection);
    EXPECT_EQ(ws->Active().selectionId, 0x1000005);
    EXPECT_EQ(front().get(), layer().Filters()[1].mask.get());

    // A step made meanwhile: the snapshot before it holds the user's
    // selection and no mask; the current one still shows the mask.
    const DocumentData* before = ws->Document().get();
    ws->BeginTransaction("Rename", {}, 5);
    ws->LayerForChange(ws->DocumentForChange(), 5, 0)->SetName("renamed");
    ws->CommitTransaction();
    ASSERT_NE(ws->Document().get(), before);
    EXPECT_EQ(before->Active().selectionId, kUserSelection);
    for (const auto& s : before->Selections())
        EXPECT_LT(s->Id(), 0x1000000);
    EXPECT_EQ(ws->Active().selectionId, 0x1000005);
    EXPECT_EQ(front()->Id(), 0x1000005);

    // Editing a filter without a mask, then leaving editing: the user's
    // selection is back and no mask is left in the list.
    edit(0);
    EXPECT_EQ(ws->Active().selectionId, 0);
    ws->Active().subKind = 0;
    ws->UpdateSmartFilterCache(false, true, -1);
    EXPECT_EQ(ws->Active().selectionId, kUserSelection);
    for (const auto& s : ws->Document()->Selections())
        EXPECT_LT(s->Id(), 0x1000000);

    // Undo while the mask stands in leaves the outgoing snapshot clean too.
    edit(1);
    ASSERT_EQ(ws->Active().selectionId, 0x1000005);
    const DocumentData* outgoing = ws->Document().get();
    ws->HistoryForChange().SetPosition(0, ws->History().Root()->active - 1);
    ws->UseUndoPosition();
    ASSERT_NE(ws->Document().get(), outgoing);
    EXPECT_EQ(outgoing->Active().selectionId, kUserSelection);
    for (const auto& s : outgoing->Selections())
        EXPECT_LT(s->Id(), 0x1000000);
}

TEST_F(SmartFilters, EditingAFilterTakesTheActiveSelectionAsItsMask)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G, "DocTest::InvertFilter", 0.5f)};
    filters[1].mask = columnsFrom(0x1000005, 32);
    install(filters, 1, [](DocumentData& d) { d.AddSelection(columnsFrom(kUserSelection, 16), 0, 0); });
    ASSERT_EQ(ws->Active().selectionId, 0x1000005);
    WorkSpaceFilter::ptr_t filter(new EditingFilter());
    filter->setProperty("SOF_EditId", 2);
    static_cast<JobFilter&>(*filter).channels = G;
    ws->SetFilter(filter);

    // The user picks their own selection while the filter is edited: the
    // record takes a copy under the old mask's id and name.
    ws->BeginTransaction("Apply", {}, 5);
    ws->DocumentForChange().Detach();
    ws->Active().selectionId = kUserSelection;
    ws->CommitTransaction();
    const SmartFilterEntry& edited = layer().Filters()[1];
    ASSERT_TRUE(edited.mask);
    EXPECT_EQ(edited.mask->Id(), 0x1000005);
    EXPECT_EQ(edited.mask->Name(), QStringLiteral("S%1").arg(0x1000005));
    EXPECT_EQ(edited.mask->Bounds(), (IRect{16, 0, 64, 48}));
    EXPECT_EQ(ws->Active().selectionId, 0x1000005);
    EXPECT_EQ(ws->Document()->FindSelection(kUserSelection)->Id(), kUserSelection);
    EXPECT_EQ(ws->Document()->Selections().front().get(), edited.mask.get());
    ws->SetFilter({});

    // The step re-ran with the new mask: columns 16 on are blended.
    const RasterLayer::PlanePtr first = direct({filters[0]});
    const RasterLayer::PlanePtr unmasked = direct(filters);
    for (int x : {8, 20})
        EXPECT_EQ(at(layer().Pixels(), kChGreen, x, 30), at(x >= 16 ? *unmasked : *first, kChGreen, x, 30));

    // Dropping the selection while editing: the filter loses its mask.
    ws->SetFilter(filter);
    ws->BeginTransaction("Apply", {}, 5);
    ws->DocumentForChange().Detach();
    ws->Active().selectionId = 0;
    ws->CommitTransaction();
    EXPECT_FALSE(layer().Filters()[1].mask);
    ws->SetFilter({});
}

TEST_F(SmartFilters, AFilterWithoutMaskGetsANewOneNamedSmartFilter)
{
    install({record(1, R), record(2, G)}, 1);
    ASSERT_FALSE(cache().SelectionSwapped());
    WorkSpaceFilter::ptr_t filter(new EditingFilter());
    filter->setProperty("SOF_EditId", 2);
    ws->SetFilter(filter);
    ws->BeginTransaction("Apply", {}, 5);
    const int id = ws->AddSelection(columnsFrom(0, 40), true);
    ws->CommitTransaction();
    ws->SetFilter({});
    const SmartFilterEntry& edited = layer().Filters()[1];
    ASSERT_TRUE(edited.mask);
    EXPECT_GE(edited.mask->Id(), 0x1000000);
    EXPECT_EQ(edited.mask->Id() & 0xFFFFFF, 5);
    EXPECT_EQ(edited.mask->Name(), QCoreApplication::translate("Document", "Smart Filter"));
    EXPECT_TRUE(cache().SelectionSwapped());
    EXPECT_EQ(cache().SavedSelectionId(), id);
    EXPECT_EQ(ws->Active().selectionId, edited.mask->Id());
}

TEST_F(SmartFilters, MaskEditsGoBackToTheirFilterRecord)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G)};
    filters[1].mask = columnsFrom(0x1000005, 32);
    install(filters, 1);
    auto* graph = static_cast<SceneGraphStandIn*>(ws->SceneGraph());

    // Older snapshots share the mask: taking it copies once, the record
    // follows; taken again in the same step, nobody else shares it: no copy.
    ws->BeginTransaction("Mask", {}, 5);
    Layer::ptr_t& slot = UserCommands::SmartObjectForChange(ws.get(), ws->DocumentForChange(), 5, 0);
    auto& so = static_cast<SmartObjectLayer&>(*slot);
    const Selection* shared = so.Filters()[1].mask.get();
    Selection* copy = cache().MaskSelectionForChange(so, 0x1000005);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, shared);
    EXPECT_EQ(so.Filters()[1].mask.get(), copy);
    EXPECT_EQ(ws->Document()->FindSelection(0x1000005).get(), copy);
    EXPECT_TRUE(graph->Calls().contains("RebindSelection(16777221,1,2)"));
    graph->Calls().clear();
    EXPECT_EQ(cache().MaskSelectionForChange(so, 0x1000005), copy);
    EXPECT_TRUE(graph->Calls().contains("RebindSelection(16777221,0,2)"));
    EXPECT_EQ(cache().MaskSelectionForChange(so, 0x2000005), nullptr);
    ws->CommitTransaction();

    // The active selection replaced outright: SyncMaskBack hands it to the record.
    ws->BeginTransaction("Mask", {}, 5);
    DocumentData::ptr_t& doc = ws->DocumentForChange();
    doc.Detach();
    for (Selection::ptr_t& s : doc->SelectionsForChange())
        if (s->Id() == 0x1000005)
            s = columnsFrom(0x1000005, 50);
    cache().SyncMaskBack(0x1000005);
    cache().SyncMaskBack(kUserSelection); // an ordinary id is not a mask
    ws->CommitTransaction();
    EXPECT_EQ(layer().Filters()[1].mask->Bounds(), (IRect{50, 0, 64, 48}));

    // The redraw covers the mask's placed bounds and the region given.
    graph->Calls().clear();
    IRegion region;
    cache().InvalidateMaskRect(*columnsFrom(0x1000005, 50, 3.5), region);
    EXPECT_EQ(region.bounds(), (IRect{50, 0, 64, 48}));
    EXPECT_TRUE(graph->Calls().contains(QStringLiteral("InvalidateSelectionRects(%1)").arg(0x1000005)));
    EXPECT_EQ(ws->PendingChanges() & 0x640, 0x640u);
}

TEST_F(SmartFilters, MovingTheSmartObjectMovesTheEditedMaskInTheWorkspace)
{
    std::vector<SmartFilterEntry> filters = {record(1, R), record(2, G)};
    filters[1].mask = columnsFrom(0x1000005, 32);
    install(filters, 1);
    ASSERT_EQ(ws->Active().selectionId, 0x1000005);
    auto* graph = static_cast<SceneGraphStandIn*>(ws->SceneGraph());
    graph->Calls().clear();

    ws->BeginTransaction("Move", {}, 5);
    Layer::ptr_t& slot = UserCommands::SmartObjectForChange(ws.get(), ws->DocumentForChange(), 5, 0);
    auto& so = static_cast<SmartObjectLayer&>(*slot);
    so.Translate({4, 2});
    // The workspace's own copy moved, is the record's mask and was redrawn.
    const Selection* own = ws->Document()->FindSelection(0x1000005).get();
    ASSERT_TRUE(own);
    EXPECT_EQ(so.Filters()[1].mask.get(), own);
    EXPECT_EQ(own->Position(), (DPoint{4, 2}));
    EXPECT_TRUE(own->Flags() & Selection::NeedsValidation);
    EXPECT_TRUE(graph->Calls().contains(QStringLiteral("InvalidateSelectionRects(%1)").arg(0x1000005)));
    EXPECT_TRUE(so.SOFlags() & SmartObjectLayer::MovedAfterFilters);
    ws->CommitTransaction();
}
