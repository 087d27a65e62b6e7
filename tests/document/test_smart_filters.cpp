// Smart filters through their result cache, with filters that run on real
// job threads: re-running only what follows an edit, disabled and
// switched-off filters, the opacity that counts as opaque, a failing filter,
// and undo that removes or puts back a filter; each time the layer shows
// what a direct run of the same filters and blends gives.
#include "DocFixture.h"
#include "TestFilters.h"

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/RunProcessing.h"
#include "document/SOFsCache.h"
#include "document/SmartObjectLayer.h"
#include "document/UserCommands.h"
#include "kernel/SettingsXML.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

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
                              out->channel(kChAlpha), f.combiner->Opacity() * f.combiner->FillOpacity(), {0, 0},
                              true, nullptr, false);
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
    void install(std::vector<SmartFilterEntry> filters, int edited)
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
        ws = WorkSpace::ptr_t(new WorkSpace(3, false));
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
