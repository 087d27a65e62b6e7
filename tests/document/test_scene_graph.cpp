// The scene graph with real documents, a viewport double and an event loop:
// asynchronous and synchronous renders against the reference flattener and
// fresh node builds, edits during passes, anchors, working channels,
// thumbnails, rebuild marking and backdrop delivery.
#include "FlattenReference.h"

#include "document/render/GroupNode.h"
#include "document/render/SceneGraph.h"
#include "../gpu/StandInViewport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

using namespace RenderTest;
using Veltrin::DRect;
using Veltrin::Document::cSceneGraph;

namespace {

// A viewport without a widget: a zoom and a visible rectangle set by hand.
class ViewportDouble : public StandInViewport {
public:
    ViewportDouble() { shown = active = cursorOver = false; }
    DRect visible;
    void Zoom(double z) { SetZoom(Veltrin::DPoint{0, 0}, Veltrin::DPoint{z, z}, false); }
    DRect VisibleImageRect(const Veltrin::DataStorage::DataPyramid*, bool) override { return visible; }
};

// A node without a layer that paints nothing and runs a hook when a pass
// reaches it: a place in the middle of a pass, on the job thread or inline.
class HookNode : public cBaseNodeSG {
public:
    HookNode() : cBaseNodeSG(kAdjust, 0, 0x7FF0, nullptr) {}
    void Build(const PixelFormat&, const ISize&, const ProfilePtr&, cBaseNodeSG*, int) override {}
    int Update(Dirty&, bool, bool, bool*) override { return 0; }
    void Composite(PlanePyramid::Level&, const Dirty&, bool, IRect&, int* cancel, PlanePool*, DataChannel*) override
    {
        if (hook)
            hook(cancel);
    }
    std::function<void(int*)> hook;
};

// Records every report and every Validated; a hook runs inside a report.
class Graph : public cSceneGraph {
public:
    Graph(bool thumbnails = false) : cSceneGraph(3, thumbnails)
    {
        QObject::connect(this, &cSceneGraph::Validated, [this](const DocumentData* d) {
            ++validated;
            lastValidated = d;
        });
    }
    // The job thread calls the graph's virtual functions until it stops:
    // stop it before this part of the object goes, and run no hook of a test
    // whose locals may already be gone while the last reports come in.
    ~Graph() override
    {
        onReport = nullptr;
        StopThread();
    }
    void SignalFromWorkThread(int code, const void* data) override
    {
        codes.push_back(data ? code : -100 - code);
        if (onReport)
            onReport(code);
        cSceneGraph::SignalFromWorkThread(code, data);
    }
    std::vector<int> codes;
    int validated = 0;
    const DocumentData* lastValidated = nullptr;
    std::function<void(int)> onReport;
};

class SceneGraphTest : public ::testing::Test {
protected:
    // Made and ended with the suite; the viewport double needs no display.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_scene_graph";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app().reset(new QCoreApplication(argc, argv));
    }
    static void TearDownTestSuite() { app().reset(); }
    static std::unique_ptr<QCoreApplication>& app()
    {
        static std::unique_ptr<QCoreApplication> a;
        return a;
    }

    // Processes events until pred holds; false after the timeout.
    static bool waitFor(const std::function<bool()>& pred, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (!pred()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    static void sync(cSceneGraph& g, const DocumentData::ptr_t& doc, uint32_t active = 0, int kind = 1)
    {
        std::vector<uint32_t> ids;
        if (active)
            ids.push_back(active);
        g.SyncDocument(doc, 0, ids, kind);
    }

    // Gives the graph an output of the document's shape first (an empty
    // document of that size), so that the next render may run on the job.
    static void prime(Graph& g, const DocumentData::ptr_t& doc)
    {
        DocumentData::ptr_t empty = makeDocument(doc->Size(), doc->ChannelType(), {});
        empty->SetWorkingChannels(doc->WorkingChannels());
        sync(g, empty);
        g.codes.clear();
        g.validated = 0;
    }

    static PixelPlane shown(const cSceneGraph& g) { return PixelPlane(g.output.level(0)); }

    static std::string vsFresh(const cSceneGraph& g, const DocumentData::ptr_t& doc)
    {
        Driver fresh;
        fresh.Sync(doc);
        fresh.Render(0);
        const PixelPlane p = shown(g);
        const PixelPlane& q = fresh.composite.level(0).plane;
        for (ChannelId id = 1; id <= 17; ++id) {
            const DataChannel* c = p.channel(id);
            if (!c)
                continue;
            for (int y = 0; y < c->height(); ++y)
                for (int x = 0; x < c->width(); ++x)
                    if (sampleAt(*c, x, y) != sampleAt(*q.channel(id), x, y))
                        return "channel " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y);
        }
        return {};
    }

    static double vsReference(const cSceneGraph& g, const DocumentData::ptr_t& doc, double* tolerance)
    {
        const std::vector<Layer::ptr_t>& layers = doc->RootGroup().Children();
        const ChannelType type = doc->ChannelType();
        *tolerance = type == kTypeFloat ? 1e-5 + 2.0 * mixesOf(layers) / 65535.0 : (depthOf(layers) + 1) / 255.0;
        const Reference ref{doc->Size(), type};
        return compareLevel0(shown(g), ref.flatten(*doc), *tolerance, maxOf(type)).worst;
    }

    static DocumentData::ptr_t randomDocument(unsigned seed, ISize canvas, ChannelType type, Generator* out = nullptr)
    {
        Generator g{std::mt19937(seed), canvas, type};
        g.canvas = {std::min(canvas.width, 300), std::min(canvas.height, 200)};
        DocumentData::ptr_t doc = makeDocument(canvas, type, g.list(0, g.pick(3, 9)));
        if (out)
            *out = g;
        return doc;
    }

    static Layer::ptr_t solid(uint32_t id, ISize size, DPoint pos, double value, int mode = 2)
    {
        auto* l = new RasterLayer();
        l->SetId(id);
        RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size));
        const uint8_t px[4] = {uint8_t(value), uint8_t(255 - value), uint8_t(value / 2), 200};
        p->fill(p->rect(), px, PixelFormat(kSetRGB | channelBit(kChAlpha), kTypeU8));
        l->SetPixels(p);
        l->SetChannels(kSetRGB | channelBit(kChAlpha));
        l->SetPosition(pos.x, pos.y);
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetMode(mode);
        l->SetCombiner(c);
        return Layer::ptr_t(l);
    }

    // A layer whose red and alpha vary in every tile (no uniform shortcuts).
    static Layer::ptr_t noisy(uint32_t id, ISize size, int mode)
    {
        Layer::ptr_t l = solid(id, size, {0, 0}, 50, mode);
        RasterLayer::PlanePtr& p = static_cast<RasterLayer*>(l.get())->PixelsForChange();
        for (ChannelId c : {kChRed, kChAlpha}) {
            DataChannel& ch = *p->writableChannel(c);
            const int tiles = ((size.width + 63) / 64) * ((size.height + 63) / 64);
            for (int t = 0; t < tiles; ++t) {
                DataChannel::TileReadWrite w(&ch, t);
                uint8_t* e = w.ptr<uint8_t>();
                for (int i = 0; i < 4096; ++i)
                    e[i] = uint8_t(i * 7 + t * 13 + int(id) * 31 + c);
            }
        }
        return l;
    }

    static Layer::ptr_t group(uint32_t id, std::vector<Layer::ptr_t> topFirst, int mode)
    {
        auto* g = new LayerGroup();
        g->SetId(id);
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetMode(mode);
        g->SetCombiner(c);
        for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
            g->InsertChild(*it, 0, 0);
        return Layer::ptr_t(g);
    }
};

} // namespace

TEST_F(SceneGraphTest, TwoPassRenderAndValidateNowEqualTheReference)
{
    for (ChannelType type : {kTypeU8, kTypeFloat}) {
        const DocumentData::ptr_t doc = randomDocument(11u + unsigned(-type), {700, 330}, type);
        ViewportDouble view;
        view.Zoom(1.0);
        view.visible = DRect{10, 20, 250.5, 140};
        Graph g;
        g.SetViewport(&view);
        prime(g, doc);
        sync(g, doc);
        ASSERT_EQ(g.state, cSceneGraph::kBuilt);
        ASSERT_TRUE(waitFor([&] { return g.validated > 0; }));
        // The visible part first (code 1), the rest (code 2) ends it.
        EXPECT_EQ(g.codes, (std::vector<int>{1, 2}));
        EXPECT_EQ(g.state, cSceneGraph::kDone);
        EXPECT_EQ(g.output.baseLevel(), 0);
        EXPECT_EQ(vsFresh(g, doc), "");
        double tol = 0;
        EXPECT_LE(vsReference(g, doc, &tol), tol) << "type " << type;

        Graph now;
        sync(now, doc);
        now.Validate(cSceneGraph::kModeNow);
        EXPECT_EQ(now.validated, 1);
        EXPECT_EQ(now.state, cSceneGraph::kDone);
        EXPECT_EQ(vsFresh(now, doc), "");
        EXPECT_LE(vsReference(now, doc, &tol), tol) << "type " << type;
    }
}

TEST_F(SceneGraphTest, CoarseLevelThenValidateNowAndNothingDirty)
{
    // Three levels: zoom 0.25 shows level 2.
    const DocumentData::ptr_t doc = randomDocument(5, {1090, 700}, kTypeU8);
    ViewportDouble view;
    view.Zoom(0.25);
    view.visible = DRect{0, 0, 1090, 700};
    Graph g;
    g.SetViewport(&view);
    prime(g, doc);
    sync(g, doc);
    ASSERT_GE(g.composite.levelCount(), 3);
    ASSERT_TRUE(waitFor([&] { return g.validated == 1; }));
    const int coarse = g.output.baseLevel();
    EXPECT_GT(coarse, 0);
    EXPECT_EQ(g.codes, (std::vector<int>{1}));

    // Validate(2) renders level 0 at once and reports once.
    g.codes.clear();
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(g.validated, 2);
    EXPECT_EQ(g.output.baseLevel(), 0);
    EXPECT_EQ(vsFresh(g, doc), "");
    // Validated at level 0: nothing is rendered again.
    g.codes.clear();
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_TRUE(g.codes.empty());
    EXPECT_EQ(g.validated, 2);

    // An unchanged rebuild marks nothing: the coarse level, clean already,
    // ends with code 0 and still becomes the shown level.
    g.codes.clear();
    sync(g, doc, 0, 9);
    ASSERT_TRUE(waitFor([&] { return g.validated == 3; }));
    EXPECT_EQ(g.codes, (std::vector<int>{-100}));
    EXPECT_EQ(g.output.baseLevel(), coarse);
    EXPECT_EQ(g.composite.level(0).dirty.flags(), 0u);
}

TEST_F(SceneGraphTest, EditsDuringAPassReachTheComposite)
{
    // A raster layer at the top and one inside a group.
    const DocumentData::ptr_t base =
        makeDocument({640, 400}, kTypeU8,
                     {solid(1, {300, 200}, {20, 30}, 200), group(2, {solid(3, {200, 150}, {300, 100}, 90, 12)}, 2),
                      solid(4, {640, 400}, {0, 0}, 40)});
    for (uint32_t edited : {1u, 3u}) {
        DocumentData::ptr_t doc = base;
        ViewportDouble view;
        view.visible = DRect{0, 0, 100, 100};
        view.Zoom(1.0);
        Graph g;
        g.SetViewport(&view);
        prime(g, doc);
        sync(g, doc);
        bool done = false;
        g.onReport = [&](int code) {
            if (code != 1 || done)
                return;
            done = true;
            // Inside the first report the job waits: edit as the workspace
            // does, a copy of the layer rebound and its area invalidated.
            Layer* l = editLayer(doc, edited);
            auto* r = static_cast<RasterLayer*>(l);
            RasterLayer::PlanePtr& p = r->PixelsForChange();
            p.Detach();
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x)
                    setSample(*p->writableChannel(kChRed), x, y, 7);
            g.RebindLayer(edited, doc->FindLayer(edited), true, doc, 0);
            const IPoint at = FlooredPosition(l->Position());
            g.InvalidateRect(edited, kSetRGB | channelBit(kChAlpha), IRect{at.x, at.y, at.x + 60, at.y + 40});
        };
        ASSERT_TRUE(waitFor([&] { return g.validated > 0 && g.state == cSceneGraph::kDone; }));
        // The final report turned into a second render instead of Validated.
        EXPECT_EQ(g.validated, 1);
        EXPECT_GE(g.codes.size(), 3u);
        EXPECT_EQ(g.lastValidated, doc.get());
        EXPECT_EQ(vsFresh(g, doc), "") << "layer " << edited;
    }
}

TEST_F(SceneGraphTest, DeactivatingDuringAPassSendsNoReport)
{
    std::vector<Layer::ptr_t> layers;
    for (uint32_t id = 1; id <= 3; ++id)
        layers.push_back(noisy(id, {520, 330}, id % 2 ? 2 : 12));
    const DocumentData::ptr_t doc = makeDocument({520, 330}, kTypeU8, layers);
    ViewportDouble view;
    view.Zoom(1.0);
    view.visible = DRect{0, 0, 520, 330};
    // The job is switched off with the bottom layer already blended into
    // the level and the pass stopped above it.
    std::atomic<bool> armed{true}, reached{false};
    Graph g;
    g.SetViewport(&view);
    prime(g, doc);
    sync(g, doc);
    auto* hold = new HookNode;
    hold->hook = [&](int* cancel) {
        if (!armed.exchange(false))
            return;
        reached = true;
        QElapsedTimer t;
        t.start();
        while (!Cancelled(cancel) && t.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    g.nodes.insert(g.nodes.begin() + 1, cBaseNodeSG::ptr_t(hold));
    // The queued validation starts the render on the job.
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.IsBusy());
    ASSERT_TRUE(waitFor([&] { return reached.load(); }));
    g.SetActive(false);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(g.codes.empty());
    EXPECT_EQ(g.validated, 0);
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(g.validated, 1);
    EXPECT_EQ(vsFresh(g, doc), "");
    hold->hook = nullptr;
}

TEST_F(SceneGraphTest, AnchorsFollowTheActiveLayer)
{
    // Top first: G (pass-through: 7, bottom 6), B (2), H (pass-through: 5, bottom 4).
    const DocumentData::ptr_t doc =
        makeDocument({400, 300}, kTypeU8,
                     {group(31, {solid(7, {120, 120}, {100, 100}, 220), solid(6, {300, 200}, {0, 0}, 150)}, 1),
                      solid(2, {200, 200}, {30, 30}, 70, 11),
                      group(30, {solid(5, {100, 80}, {50, 40}, 10, 12), solid(4, {150, 90}, {80, 60}, 120)}, 1)});
    Graph g;
    sync(g, doc);
    g.Validate(cSceneGraph::kModeNow);
    struct Case {
        uint32_t layer;
        bool made;
    };
    // H is the document's bottom and 4 the bottom of H: nothing below them;
    // 6 is the bottom of G, a Pass Through group above B: an anchor.
    const Case cases[] = {{2, true}, {30, false}, {4, false}, {6, true}, {31, true}, {5, true}};
    for (const Case& c : cases) {
        g.SetActiveLayerObject(doc->FindLayer(c.layer).get(), 0, true);
        const cBaseNodeSG::ptr_t& node = g.anchors[0].node;
        EXPECT_EQ(bool(node), c.made) << "layer " << c.layer;
        if (node) {
            EXPECT_EQ(node->kind, cBaseNodeSG::kAnchor);
            EXPECT_EQ(node->layerId, int(c.layer | 0x40000000u));
        }
        g.Validate(cSceneGraph::kModeNow);
        EXPECT_EQ(vsFresh(g, doc), "") << "layer " << c.layer;
    }
    EXPECT_EQ(g.anchors[0].layerId, 5);

    // Anchor moves while the job is inside its first pass (held there until
    // the moves begin, so that its blocking report meets the waiting GUI
    // thread) end in time.
    std::vector<Layer::ptr_t> big;
    for (uint32_t id = 1; id <= 5; ++id)
        big.push_back(noisy(id, {640, 512}, id % 2 ? 2 : 12));
    const DocumentData::ptr_t large = makeDocument({640, 512}, kTypeU8, big);
    ViewportDouble view;
    view.Zoom(1.0);
    view.visible = DRect{0, 0, 200, 200};
    std::atomic<bool> armed{true}, reached{false}, moving{false};
    Graph h;
    h.SetViewport(&view);
    prime(h, large);
    sync(h, large);
    auto* hold = new HookNode;
    hold->hook = [&](int*) {
        if (!armed.exchange(false))
            return;
        reached = true;
        QElapsedTimer t;
        t.start();
        while (!moving && t.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    h.nodes.insert(h.nodes.begin() + 1, cBaseNodeSG::ptr_t(hold));
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return reached.load(); }));
    QElapsedTimer t;
    t.start();
    moving = true;
    for (uint32_t id : {2u, 4u, 3u})
        h.SetActiveLayerObject(large->FindLayer(id).get(), 0, true);
    EXPECT_LT(t.elapsed(), 20000);
    ASSERT_TRUE(waitFor([&] { return h.state == cSceneGraph::kDone; }));
    h.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(vsFresh(h, large), "");
    hold->hook = nullptr;
}

TEST_F(SceneGraphTest, RandomEditsZoomsPansAndAnchorsMatchTheReference)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Generator gen{std::mt19937(seed)};
        // Two levels; layers reach past the edges.
        DocumentData::ptr_t doc = randomDocument(seed * 31u, {560, 360}, seed % 2 ? kTypeU8 : kTypeFloat, &gen);
        ViewportDouble view;
        view.Zoom(1.0);
        view.visible = DRect{0, 0, 560, 360};
        Graph g;
        g.SetViewport(&view);
        prime(g, doc);
        sync(g, doc);
        for (int step = 0; step < 6; ++step) {
            gen.layers = 0;
            const std::string edit = randomEdit(gen, doc);
            const std::vector<uint32_t> ids = layerIds(*doc);
            const uint32_t active = ids.empty() ? 0 : ids[gen.rng() % ids.size()];
            sync(g, doc, active);
            g.SetActiveLayerObject(doc->FindLayer(active).get(), 0, true);
            const double zooms[] = {1.0, 0.5, 0.25, 2.0};
            view.Zoom(zooms[gen.rng() % 4]);
            // Under half the canvas: always the visible part first.
            const double x = double(gen.pick(0, 460)), y = double(gen.pick(0, 280));
            view.visible = DRect{x, y, x + gen.pick(64, 300), y + gen.pick(64, 200)};
            g.ViewportZoomed(view.GetZoom());
            g.ViewportPanned();
            // Sometimes wait for the job, sometimes take the result now.
            if (gen.chance(50)) {
                ASSERT_TRUE(waitFor([&] { return g.state == cSceneGraph::kDone; }));
            }
            g.Validate(cSceneGraph::kModeNow);
            ASSERT_EQ(g.state, cSceneGraph::kDone);
            double tol = 0;
            const double worst = vsReference(g, doc, &tol);
            ASSERT_LE(worst, tol) << "seed " << seed << " step " << step << " after " << edit << "\n"
                                  << describe(doc->RootGroup().Children());
        }
    }
}

TEST_F(SceneGraphTest, WorkingChannelsAndTheirMessages)
{
    struct Case {
        ChannelSet document;
        ChannelSet wanted;
        bool accepted;
        int view;
        const char* message;
    };
    const ChannelSet lab = channelBit(9) | channelBit(10) | channelBit(11) | channelBit(kChAlpha);
    const Case cases[] = {
        {kSetRGB | channelBit(kChAlpha), channelBit(kChRed) | channelBit(kChGreen), true, 1, nullptr},
        {lab, channelBit(kChRed), false, 1, "Set working channels from different color space ( old: 4 , new: 2"},
        {kSetRGB | channelBit(kChAlpha), channelBit(kChMask) | channelBit(kChAlpha), false, 1,
         "Working extra channels must be one\n"},
        {kSetRGB | channelBit(kChAlpha), channelBit(kChMask), true, 1, nullptr}, // no mask: the composite
        {kSetRGB | channelBit(kChAlpha), channelBit(kChAlpha), true, 2, nullptr},
    };
    static QStringList messages;
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = makeDocument({200, 100}, kTypeU8, {solid(1, {50, 50}, {0, 0}, 10)});
        doc->SetWorkingChannels(c.document);
        Graph g;
        sync(g, doc, 1);
        messages.clear();
        const ChannelSet before = g.workingChannels;
        const bool changed = g.SetWorkingChannels(c.wanted);
        EXPECT_EQ(g.workingView, c.view) << c.wanted;
        if (c.message) {
            EXPECT_FALSE(changed);
            EXPECT_EQ(g.workingChannels, before);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].trimmed().toStdString(), QString(c.message).trimmed().toStdString());
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(changed, g.workingChannels != before);
        }
    }
    qInstallMessageHandler(old);
}

TEST_F(SceneGraphTest, MaskShownAloneStillRendersTheCompositeWhenItIsWanted)
{
    Layer::ptr_t masked = solid(1, {200, 150}, {10, 10}, 120);
    SharedPtr<DataChannel> m(new DataChannel(ISize{200, 150}, kTypeU8));
    m->fill(IRect{0, 0, 100, 150}, nullptr);
    const uint8_t full = 255;
    m->fill(IRect{100, 0, 200, 150}, &full);
    masked->MaskForChange() = m;
    masked->SetChannels(kSetRGB | channelBit(kChAlpha) | channelBit(kChMask));
    DocumentData::ptr_t doc = makeDocument({300, 200}, kTypeU8, {masked, solid(2, {300, 200}, {0, 0}, 30)});
    Graph g;
    sync(g, doc, 1);
    g.SetActiveLayerObject(doc->FindLayer(1).get(), 1, false);
    g.Validate(cSceneGraph::kModeNow);
    ASSERT_TRUE(g.SetWorkingChannels(channelBit(kChMask)));
    ASSERT_EQ(g.workingView, 2);
    g.maskDisplay = 4; // the mask alone
    // An edit: the default validation shows the mask without compositing.
    Layer* l = editLayer(doc, 1);
    l->SetPosition(40, 30);
    g.RebindLayer(1, doc->FindLayer(1), true, doc, 0);
    g.InvalidateLayer(1, kSetRGB | channelBit(kChAlpha));
    sync(g, doc, 1, 9);
    const int before = g.validated;
    ASSERT_TRUE(waitFor([&] { return g.validated > before; }));
    EXPECT_NE(g.composite.level(0).dirty.flags(), 0u);
    // The host's request for the result renders the composite.
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(g.composite.level(0).dirty.flags(), 0u);
    EXPECT_EQ(vsFresh(g, doc), "");
}

TEST_F(SceneGraphTest, SelectionThumbnailsRebuildsAndEmptyDocuments)
{
    DocumentData::ptr_t doc = makeDocument(
        {300, 200}, kTypeU8, {solid(1, {100, 100}, {10, 10}, 50), solid(2, {120, 80}, {100, 50}, 180, 11)});
    // The selection shown: only changed tiles are refreshed.
    Selection::ptr_t sel(new Selection());
    sel->SetId(1);
    SharedPtr<DataChannel> mask(new DataChannel(ISize{200, 150}, kTypeU8));
    sel->SetMask(mask);
    doc->SelectionsForChange().push_back(sel);
    Graph g(true);
    g.SyncDocument(doc, 1, {}, 1);
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_TRUE(g.selectionDirty.isEmpty());
    Selection::ptr_t edited(new Selection(*sel));
    SharedPtr<DataChannel> m2(new DataChannel(*mask));
    setSample(*m2, 130, 70, 255);
    edited->SetMask(m2);
    g.SetSelectionObject(edited.get());
    EXPECT_EQ(g.selectionDirty.bounds(), (IRect{128, 64, 192, 128}));
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(sampleAt(*g.selectionPyramid.channel(kChSelection), 130, 70), 255.0);

    // Thumbnails: the document entry first, duplicates dropped.
    g.thumbnailQueue.clear();
    g.RequestThumbnail(1, doc.get(), 7);
    g.RequestThumbnail(1, doc.get(), 7);
    ASSERT_EQ(g.thumbnailQueue.size(), 2u);
    EXPECT_EQ(g.thumbnailQueue[0].kind, 0);
    EXPECT_EQ(g.thumbnailQueue[0].id, 0);
    EXPECT_EQ(g.thumbnailQueue[1].kind, 1);
    EXPECT_EQ(g.thumbnailQueue[1].id, 7);
    g.thumbnailQueue.clear();
    g.RequestThumbnails(doc.get(), 7, 2);
    ASSERT_EQ(g.thumbnailQueue.size(), 1u);
    EXPECT_EQ(g.thumbnailQueue[0].id, 0);

    // Kind 9 rebuilds even with the serial matching; an unchanged rebuild
    // marks nothing, moving a layer marks the whole composite.
    const cBaseNodeSG* before = g.nodes[0].get();
    g.SyncDocument(doc, 1, {}, 4);
    EXPECT_EQ(g.nodes[0].get(), before);
    g.SyncDocument(doc, 1, {}, 9);
    EXPECT_NE(g.nodes[0].get(), before);
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(g.composite.level(0).dirty.flags(), 0u);
    DocumentData::ptr_t moved(new DocumentData(*doc));
    auto& kids = moved->RootForChange().ChildrenForChange();
    std::swap(kids[0], kids[1]);
    g.SyncDocument(moved, 1, {}, 1);
    EXPECT_EQ(g.composite.level(0).dirty.unitedRegion().bounds(), g.composite.level(0).rect());
    g.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(vsFresh(g, moved), "");

    // A document of 0 x 0 builds nothing.
    Graph e;
    e.SyncDocument(makeDocument({0, 0}, kTypeU8, {}), 0, {}, 1);
    EXPECT_EQ(e.state, cSceneGraph::kNoNodes);
}

TEST_F(SceneGraphTest, BackdropDelivery)
{
    const DocumentData::ptr_t doc = makeDocument({300, 200}, kTypeU8, {solid(1, {200, 150}, {20, 20}, 90)});
    Graph g;
    g.anchors[1].mode = 0;
    g.anchors[1].layerId = 1;
    sync(g, doc);
    const PixelPlane* got = nullptr;
    IRect gotRect;
    g.backdropRequests.push_back(
        {[&](const PixelPlane& p, const IRect& r) { got = &p, gotRect = r; }, {0, 0, 64, 64}});
    g.Validate(cSceneGraph::kModeNow);
    // Identity: the anchor plane itself.
    EXPECT_EQ(got, &g.composite.level(0).plane);
    EXPECT_EQ(gotRect, (IRect{0, 0, 64, 64}));
    EXPECT_TRUE(g.backdropRequests.empty());
    EXPECT_TRUE(g.lastResampled.isEmpty());

    // Half scale: only requested dirty rectangles are resampled, once.
    Graph h;
    h.anchors[1].mode = 0;
    h.anchors[1].layerId = 1;
    h.backdropScaleX = h.backdropScaleY = 0.5;
    h.transformedBackdrop = PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{150, 100});
    sync(h, doc);
    h.backdropRequests.push_back({[&](const PixelPlane& p, const IRect&) { got = &p; }, {0, 0, 100, 50}});
    h.Validate(cSceneGraph::kModeNow);
    EXPECT_EQ(got, &h.transformedBackdrop);
    EXPECT_EQ(h.lastResampled.bounds(), (IRect{0, 0, 100, 50}));
    // The layer's colour (90 red) lands at half its position.
    EXPECT_NEAR(sampleAt(*h.transformedBackdrop.channel(kChRed), 40, 30), 90.0, 1.0);
    h.backdropRequests.push_back({[&](const PixelPlane& p, const IRect&) { got = &p; }, {0, 0, 100, 50}});
    h.DeliverBackdrop(h.AnchorPlane(1, 0, cSceneGraph::kModeNow));
    EXPECT_TRUE(h.lastResampled.isEmpty());
    EXPECT_TRUE(h.backdropRequests.empty());
}
