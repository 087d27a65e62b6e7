// The workspace bound to a real image window and navigator on the test
// display: binding and unbinding, the overlay's scheme and role tables, the
// navigator frozen while a filter is active, the filter and the workspace
// tool following the window, the rulers' resolution, view refreshes after
// validation, the active path's outline and its node markers, measured in
// the rendered picture at both interface scales. Screenshots go to
// <build>/document-screens.
#include "../dataview/ViewShot.h"
#include "DocFixture.h"

#include "dataview/AbstractFilter.h"
#include "dataview/AbstractTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "datastorage/DataPyramid.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"
#include "gpu/DrawItem.h"
#include "gpu/PathDecoration.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace DocTest;
using GPU::FastViewport;

namespace {

constexpr ISize kSize{320, 240};

PixelPlane solidPlane(QColor c)
{
    PixelPlane p(kSetRGB | channelBit(kChAlpha), kTypeU8, kSize);
    const IRect all{0, 0, kSize.width, kSize.height};
    const uint8_t values[4] = {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255};
    const ChannelId ids[4] = {kChRed, kChGreen, kChBlue, kChAlpha};
    for (int i = 0; i < 4; ++i)
        p.writableChannel(ids[i])->fill(all, &values[i]);
    return p;
}

// A scene graph whose state, display mode, scheme and working channels the
// test sets, with a solid composite and overlays of the document's size.
class ViewGraph : public SceneGraphStandIn {
public:
    ViewGraph()
        : SceneGraphStandIn(3, false), composite(solidPlane(Qt::red)), selection(kTypeU8, kSize),
          channels(kTypeU8, kSize)
    {}
    int State() const override { return state; }
    ChannelSet WorkingChannels() const override { return working; }
    int DisplayMode() const override { return display; }
    int SchemeIndex() const override { return scheme; }
    const DataPyramid& Composite() const override { return composite; }
    const DataPyramid& SelectionOverlay() const override { return selection; }
    const DataPyramid& ChannelOverlay() const override { return channels; }
    // A real graph answers with the view bits of what changed.
    int UpdateDocument(DocumentData::ptr_t& document, int selectionId, const ActiveLayers& active, int mode) override
    {
        SceneGraphStandIn::UpdateDocument(document, selectionId, active, mode);
        return updateBits;
    }

    int updateBits = 0;
    int state = kValidated;
    ChannelSet working = kSetRGB | channelBit(kChAlpha);
    int display = 1;
    int scheme = 4;
    DataPyramid composite;
    DataPyramid selection;
    DataPyramid channels;
};

// Records the window events that reach it; freezes the navigator while it
// is active, as the filters do.
class WindowFilter : public WorkSpaceFilter {
public:
    void OnConnectWorkSpace(WorkSpace*) override { calls << "connect"; }
    void OnDisconnectWorkSpace() override { calls << "disconnect"; }
    void OnActivate() override
    {
        calls << "activate";
        if (freezes)
            GetWorkSpace()->FreezeNavigator(true);
    }
    void OnDeactivate() override
    {
        calls << "deactivate";
        if (freezes && GetWorkSpace())
            GetWorkSpace()->FreezeNavigator(false);
    }
    void OnShow() override { calls << "show"; }
    void OnHide() override { calls << "hide"; }
    QWidget* MakePropertyUI() override
    {
        calls << "makeUI";
        panel = std::make_unique<QWidget>();
        return panel.get();
    }
    QWidget* PropertyUI() const override { return panel.get(); }
    void OnViewportSized(const ISize& size) override
    {
        calls << QStringLiteral("sized %1x%2").arg(size.width).arg(size.height);
    }
    bool ShowsPathOutline() const override { return showsPath; }

    QStringList calls;
    bool freezes = false;
    bool showsPath = false;
    std::unique_ptr<QWidget> panel;
};

class ViewTool : public DataView::AbstractTool {};

class RecordingTool : public WorkSpaceTool {
public:
    DataView::AbstractTool* ViewTool() override { return &view; }
    void Prepare() override { ++prepared; }
    uint32_t ChangeMask() const override { return 0x1; }
    void OnWorkSpaceChanges(uint32_t changes) override { heard.push_back(changes); }
    ::ViewTool view;
    int prepared = 0;
    std::vector<uint32_t> heard;
};

DocPath::ptr_t squarePath(int id, double x, double y, double side)
{
    DocPath::ptr_t p(new DocPath());
    p->SetId(id);
    DocPath::sDataHolder* h = p->DataForChange();
    h->paths->push_back(VPathPtr(VPath::FromPainterPath(polygonPath({{0, 0}, {side, 0}, {side, side}, {0, side}}))));
    h->position = {x, y};
    return p;
}

DocumentData::ptr_t document(double ppi)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(kSize);
    d->SetWorkingChannels(kSetRGB | channelBit(kChAlpha));
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    auto& std = d->MetaSectionForChange("/STD");
    std->SetValue("XResolution", ppi);
    std->SetValue("YResolution", ppi);
    std->SetValue("ResolutionUnit", 2);
    d->AddLayer(rasterLayer(1, "Layer 1", kSize, {20, 10, 200, 150}), 0, 0, 0);
    d->PathsForChange().push_back(squarePath(7, 60, 50, 120));
    return d;
}

class WorkSpaceViews : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_workspace_views_gui";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
        qRegisterMetaType<ISize>("Veltrin::ISize");
    }
    void SetUp() override
    {
        ws = makeWorkSpace(graph);
        window = std::make_unique<DataView::ImageWindow>();
        window->resize(700, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        nav = std::make_unique<DataView::Navigator>();
        nav->resize(240, 200);
        nav->move(720, 0);
        nav->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nav.get()));
    }
    void TearDown() override
    {
        ws.reset();
        nav.reset();
        window.reset();
    }
    static WorkSpace::ptr_t makeWorkSpace(ViewGraph*& g)
    {
        auto owned = std::make_unique<ViewGraph>();
        g = owned.get();
        WorkSpace::ptr_t w(new WorkSpace(3, false, std::move(owned)));
        DocumentList list;
        list.documents.push_back({document(300), QString()});
        w->SetDocuments(list, {}, true);
        return w;
    }
    FastViewport* master() const { return window->GetMasterViewport(); }
    static GPU::DrawItemWO* itemOf(FastViewport* v, const DataPyramid& p)
    {
        for (GPU::DrawItemWO* item : v->Items())
            if (item->GetSource() == &p)
                return item;
        return nullptr;
    }
    static int roleOf(FastViewport* v, const DataPyramid& p)
    {
        GPU::DrawItemWO* item = itemOf(v, p);
        return item ? item->GetDrawKind() : -1;
    }
    static bool shown(FastViewport* v, const DataPyramid& p)
    {
        GPU::DrawItemWO* item = itemOf(v, p);
        return item && item->IsVisible();
    }
    // A viewport's picture, saved under the name.
    static QImage shotOf(GPU::GPUWidget* widget, FastViewport* v, const QString& saveAs)
    {
        QTest::qWait(30);
        const QImage shot = ViewShot(widget, {v});
        EXPECT_FALSE(shot.isNull());
        const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/document-screens");
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + saveAs + QStringLiteral(".png")));
        return shot;
    }
    // The colour of an image point in the picture.
    static QColor colourAt(const QImage& shot, FastViewport* v, DPoint imagePoint)
    {
        const DPoint c = v->ImageToViewport(imagePoint);
        const IRect& r = v->ViewportRect();
        const QPoint at(int(c.x) + r.left, int(c.y) + r.top);
        return shot.valid(at) ? shot.pixelColor(at) : QColor();
    }
    static QColor centreColour(GPU::GPUWidget* widget, FastViewport* v, const QString& saveAs)
    {
        return colourAt(shotOf(widget, v, saveAs), v, DPoint{kSize.width / 2.0, kSize.height / 2.0});
    }
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    }

    ViewGraph* graph = nullptr;
    WorkSpace::ptr_t ws;
    std::unique_ptr<DataView::ImageWindow> window;
    std::unique_ptr<DataView::Navigator> nav;
};

} // namespace

TEST_F(WorkSpaceViews, BindingTwiceDoesNothingAndUnbindingGivesTheSchemesBack)
{
    FastViewport* v = master();
    ws->SetImageWindow(window.get());
    EXPECT_EQ(ws->ImageWindow(), window.get());
    EXPECT_EQ(roleOf(v, graph->composite), GPU::IDK_Base);
    EXPECT_TRUE(shown(v, graph->composite));
    EXPECT_EQ(ws->SchemeIndex(), 4);
    const int calls = graph->Calls().size();
    ws->SetImageWindow(window.get());
    EXPECT_EQ(graph->Calls().size(), calls);

    // Overlay on white with the Selection channel worked on: scheme 3 white,
    // and the user's later choice of scheme 3 is only remembered.
    graph->display = 2;
    graph->scheme = 3;
    graph->working = 0x8000 | kSetRGB;
    ws->UpdateChannelOverlay();
    EXPECT_EQ(ws->SchemeIndex(), 3);
    EXPECT_EQ(roleOf(v, graph->channels), 5);
    EXPECT_TRUE(shown(v, graph->channels));
    EXPECT_EQ(v->SchemeColor3(), QColor(255, 255, 255));
    v->SetSchemeColor3(QColor(0, 200, 0));
    EXPECT_EQ(v->SchemeColor3(), QColor(255, 255, 255));
    EXPECT_EQ(ws->UserSchemeColor3(), QColor(0, 200, 0));

    // Overlay on black over two colour channels: scheme 1 black, overlay
    // hidden; the user's scheme 1 then stands.
    const GPU::sSchemeStyle black{QColor(0, 0, 0), QColor(0, 0, 0), 64};
    graph->scheme = 2;
    graph->working = 0x4 | 0x8;
    ws->UpdateChannelOverlay();
    EXPECT_EQ(v->GetSchemeStyle1(), black);
    EXPECT_FALSE(shown(v, graph->channels));
    const GPU::sSchemeStyle mine{QColor(0, 0, 255), QColor(255, 255, 0), 16};
    v->SetSchemeStyle1(mine);
    EXPECT_EQ(v->GetSchemeStyle1(), mine);
    // One colour channel: black comes back at once.
    graph->working = 0x4;
    ws->UpdateChannelOverlay();
    const GPU::sSchemeStyle later{QColor(9, 9, 9), QColor(99, 99, 99), 8};
    v->SetSchemeStyle1(later);
    EXPECT_EQ(v->GetSchemeStyle1(), black);
    EXPECT_EQ(ws->UserSchemeStyle1(), later);

    ws->SetImageWindow(nullptr);
    EXPECT_EQ(ws->ImageWindow(), nullptr);
    EXPECT_EQ(ws->SchemeIndex(), 4);
    EXPECT_EQ(v->SchemeColor3(), QColor(0, 200, 0));
    EXPECT_EQ(v->GetSchemeStyle1(), later);
    EXPECT_TRUE(v->Items().empty());
    EXPECT_TRUE(graph->Calls().contains("SetViewport(null)"));
    // Unbound, scheme changes are nobody's business here.
    v->SetSchemeColor3(QColor(1, 2, 3));
    EXPECT_EQ(ws->UserSchemeColor3(), QColor(0, 200, 0));
}

TEST_F(WorkSpaceViews, SchemeIndexToRole)
{
    ws->SetImageWindow(window.get());
    graph->display = 3;
    const int roles[] = {5, 6, 5, 5, 3, 4, 3, 3};
    for (int index = 0; index < 8; ++index) {
        graph->scheme = index;
        ws->UpdateChannelOverlay();
        EXPECT_EQ(roleOf(master(), graph->channels), roles[index]) << index;
        EXPECT_EQ(ws->SchemeIndex(), index);
    }
    // Back to the plain composite: the overlay goes out of sight, the user's
    // schemes return.
    graph->display = 1;
    ws->RefreshViewSources();
    EXPECT_EQ(ws->SchemeIndex(), 4);
    EXPECT_FALSE(shown(master(), graph->channels));
    EXPECT_TRUE(shown(master(), graph->composite));
}

TEST_F(WorkSpaceViews, NavigatorFrozenWhileAFilterIsActive)
{
    ws->SetImageWindow(window.get());
    ws->SetNavigator(nav.get());
    EXPECT_EQ(window->GetNavigator(), nav.get());
    FastViewport* navView = nav->GetViewport();
    EXPECT_TRUE(shown(navView, graph->composite));
    EXPECT_TRUE(near(centreColour(window->GetGPUWidget(), master(), "views-bound"), Qt::red));
    EXPECT_TRUE(near(centreColour(nav->GetGPUWidget(), navView, "views-navigator"), Qt::red));

    RefPtr<WindowFilter> f(new WindowFilter());
    f->freezes = true;
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    ASSERT_TRUE(ws->FrozenNavigatorImage());
    EXPECT_TRUE(shown(navView, *ws->FrozenNavigatorImage()));
    EXPECT_FALSE(shown(navView, graph->composite));

    // The filter's preview changes the composite: the window shows it, the
    // navigator keeps the document as it was.
    graph->composite.assign(solidPlane(Qt::blue));
    graph->composite.emitUpdated();
    EXPECT_TRUE(near(centreColour(window->GetGPUWidget(), master(), "views-filter-window"), Qt::blue));
    EXPECT_TRUE(near(centreColour(nav->GetGPUWidget(), navView, "views-filter-navigator"), Qt::red));
    ws->FreezeNavigator(true); // already frozen: nothing
    EXPECT_EQ(navView->Items().size(), 2u);

    ws->SetFilter({});
    EXPECT_FALSE(ws->FrozenNavigatorImage());
    EXPECT_EQ(navView->Items().size(), 1u);
    EXPECT_TRUE(near(centreColour(nav->GetGPUWidget(), navView, "views-navigator-after"), Qt::blue));

    // A navigator bound while frozen shows the frozen picture; unbinding
    // takes every source off it.
    ws->SetNavigator(nullptr);
    EXPECT_TRUE(navView->Items().empty());
    EXPECT_EQ(window->GetNavigator(), nullptr);
    ws->FreezeNavigator(true);
    ws->SetNavigator(nav.get());
    EXPECT_TRUE(shown(navView, *ws->FrozenNavigatorImage()));
    ws->FreezeNavigator(false);
    EXPECT_TRUE(shown(navView, graph->composite));
}

TEST_F(WorkSpaceViews, FilterFollowsTheWindow)
{
    ws->SetImageWindow(window.get());
    RefPtr<WindowFilter> f1(new WindowFilter()), f2(new WindowFilter());
    ws->SetFilter(WorkSpaceFilter::ptr_t(f1.get()));
    EXPECT_EQ(f1->calls, QStringList({"connect", "makeUI", "activate"}));
    EXPECT_EQ(window->GetFilter(), f1->Proxy());
    EXPECT_EQ(f1->ImageWindow(), window.get());

    ws->SetFilter(WorkSpaceFilter::ptr_t(f2.get()));
    EXPECT_EQ(f1->calls, QStringList({"connect", "makeUI", "activate", "deactivate", "disconnect"}));
    EXPECT_EQ(f1->ImageWindow(), nullptr);
    EXPECT_EQ(f1->GetWorkSpace(), nullptr);
    EXPECT_EQ(window->GetFilter(), f2->Proxy());

    // Off the window and on again: the filter stays bound to the workspace.
    f2->calls.clear();
    ws->SetImageWindow(nullptr);
    EXPECT_EQ(f2->calls, QStringList({"deactivate"}));
    EXPECT_EQ(window->GetFilter(), nullptr);
    EXPECT_EQ(f2->GetWorkSpace(), ws.get());
    ws->SetImageWindow(window.get());
    // The composite connected again gives the window its base image, whose
    // size the filter hears.
    EXPECT_EQ(f2->calls, QStringList({"deactivate", "sized 320x240", "activate"}));
    EXPECT_EQ(window->GetFilter(), f2->Proxy());

    // The window's new base image reaches the filter as its size.
    f2->calls.clear();
    emit window->SetBaseImage();
    ASSERT_EQ(f2->calls.size(), 1);
    EXPECT_EQ(f2->calls[0],
              QStringLiteral("sized %1x%2").arg(master()->GetImageSize().width).arg(master()->GetImageSize().height));

    // Made current on another workspace: taken off this one and its window.
    ViewGraph* otherGraph = nullptr;
    WorkSpace::ptr_t other = makeWorkSpace(otherGraph);
    f2->calls.clear();
    other->SetFilter(WorkSpaceFilter::ptr_t(f2.get()));
    EXPECT_EQ(f2->calls, QStringList({"deactivate", "disconnect", "connect"}));
    EXPECT_EQ(window->GetFilter(), nullptr);
    EXPECT_FALSE(ws->Filter());
    other->SetFilter({});
}

TEST_F(WorkSpaceViews, ToolSlot)
{
    ws->SetImageWindow(window.get());
    RefPtr<RecordingTool> tool(new RecordingTool());
    ws->SetTool(WorkSpaceTool::ptr_t(tool.get()));
    EXPECT_EQ(window->GetTool(), &tool->view);
    EXPECT_EQ(tool->BoundWorkSpace(), ws.get());
    EXPECT_EQ(tool->prepared, 1);

    // On a window the tool hears its own bits and the view bits.
    ws->EmitChanges(0x200000 | 0x1 | 0x4 | 0x2000);
    ASSERT_FALSE(tool->heard.empty());
    EXPECT_EQ(tool->heard.back(), 0x5u);

    // Taken by another workspace (no window there): off this window.
    ViewGraph* otherGraph = nullptr;
    WorkSpace::ptr_t other = makeWorkSpace(otherGraph);
    other->SetTool(WorkSpaceTool::ptr_t(tool.get()));
    EXPECT_EQ(window->GetTool(), nullptr);
    EXPECT_FALSE(ws->Tool());
    EXPECT_EQ(tool->BoundWorkSpace(), other.get());
    tool->heard.clear();
    other->EmitChanges(0x200000 | 0x1 | 0x4);
    EXPECT_TRUE(tool->heard.empty()); // off a window only 0x8000 reaches it

    ws->SetTool(WorkSpaceTool::ptr_t(tool.get()));
    EXPECT_EQ(window->GetTool(), &tool->view);
    EXPECT_EQ(tool->prepared, 1);
    // A filter and a tool exclude each other.
    RefPtr<WindowFilter> f(new WindowFilter());
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    EXPECT_FALSE(ws->Tool());
    EXPECT_EQ(tool->BoundWorkSpace(), nullptr);
    EXPECT_EQ(window->GetFilter(), f->Proxy());
    EXPECT_EQ(tool->view.Window(), nullptr);
}

TEST_F(WorkSpaceViews, RulersAndViewSourcesFollowHistory)
{
    ws->SetImageWindow(window.get());
    double x = 0, y = 0;
    window->GetGuidelines()->GetResolution(&x, &y);
    EXPECT_DOUBLE_EQ(x, 300);

    // A step at 150 ppi; undoing and redoing it moves the rulers.
    ASSERT_TRUE(ws->BeginTransaction("Resolution", {}, 0));
    DocumentData::ptr_t& doc = ws->DocumentForChange();
    doc.Detach();
    doc->MetaSectionForChange("/STD")->SetValue("XResolution", 150.0);
    doc->MetaSectionForChange("/STD")->SetValue("YResolution", 150.0);
    ASSERT_TRUE(ws->CommitTransaction());
    const int at = ws->History().Root()->active;
    ws->HistoryForChange().SetPosition(0, at - 1);
    ws->UseUndoPosition();
    window->GetGuidelines()->GetResolution(&x, &y);
    EXPECT_DOUBLE_EQ(x, 300);
    ws->HistoryForChange().SetPosition(0, at);
    ws->UseUndoPosition();
    window->GetGuidelines()->GetResolution(&x, &y);
    EXPECT_DOUBLE_EQ(y, 150);
    // Rolled back: the rulers return to the document's resolution.
    ASSERT_TRUE(ws->BeginTransaction("Resolution", {}, 0));
    DocumentData::ptr_t& changing = ws->DocumentForChange();
    changing.Detach();
    changing->MetaSectionForChange("/STD")->SetValue("XResolution", 100.0);
    window->GetGuidelines()->SetResolution(100, 150);
    ASSERT_TRUE(ws->RollbackTransaction());
    window->GetGuidelines()->GetResolution(&x, &y);
    EXPECT_DOUBLE_EQ(x, 150);

    // Guides: a step stores them, undo takes them off the window's list.
    ASSERT_TRUE(ws->BeginTransaction("New Guidelines", {}, 0));
    ws->SetGuidelines({DataView::Guide(40, 0, 90)});
    ws->EmitChanges(WorkSpace::Guides);
    ASSERT_TRUE(ws->CommitTransaction());
    EXPECT_EQ(window->GetGuidelines()->GetGuides().size(), 1u);
    const int guided = ws->History().Root()->active;
    ws->HistoryForChange().SetPosition(0, guided - 1);
    ws->UseUndoPosition();
    EXPECT_TRUE(window->GetGuidelines()->GetGuides().empty());
    ws->HistoryForChange().SetPosition(0, guided);
    ws->UseUndoPosition();
    EXPECT_EQ(window->GetGuidelines()->GetGuides().size(), 1u);
    // The layer's rectangle is a snapping target.
    EXPECT_EQ(window->GetGuidelines()->SnapRectangles(), (std::vector<DRect>{{20, 10, 200, 150}}));

    // A view change while the graph validates waits for the validation.
    graph->display = 3;
    graph->scheme = 3;
    ws->UpdateChannelOverlay();
    graph->display = 1;
    graph->state = 2;
    ws->EmitChanges(0x200000 | 0x4);
    EXPECT_EQ(ws->ViewWord() & 0x1, 0x1u);
    EXPECT_EQ(ws->SchemeIndex(), 3);
    graph->state = AbstractSceneGraph::kValidated;
    emit graph->Validated(ws->Document().get());
    EXPECT_EQ(ws->ViewWord() & 0x3, 0u);
    EXPECT_EQ(ws->SchemeIndex(), 4);

    // The selection overlay shows while the active selection exists.
    EXPECT_FALSE(shown(master(), graph->selection));
    ASSERT_TRUE(ws->BeginTransaction("Select", {}, 0));
    Selection::ptr_t s(new Selection());
    s->SetMask(channelWith(kSize, {10, 10, 100, 80}, 255));
    ws->AddSelection(s, true);
    ws->EmitChanges(0x8);
    ASSERT_TRUE(ws->CommitTransaction());
    EXPECT_EQ(roleOf(master(), graph->selection), GPU::IDK_Selection);
    EXPECT_TRUE(shown(master(), graph->selection));
    // Undo and redo of the selection step: the overlay follows.
    graph->updateBits = 0x8;
    const int selected = ws->History().Root()->active;
    ws->HistoryForChange().SetPosition(0, selected - 1);
    ws->UseUndoPosition();
    EXPECT_FALSE(shown(master(), graph->selection));
    ws->HistoryForChange().SetPosition(0, selected);
    ws->UseUndoPosition();
    EXPECT_TRUE(shown(master(), graph->selection));
    graph->updateBits = 0;
    ASSERT_TRUE(ws->BeginTransaction("Deselect", {}, 0));
    ws->Active().selectionId = 0;
    ws->EmitChanges(0x8);
    ASSERT_TRUE(ws->RollbackTransaction());
    ws->Active().selectionId = 0;
    ws->RefreshSelectionOverlay();
    EXPECT_FALSE(shown(master(), graph->selection));
}

TEST_F(WorkSpaceViews, PathOutlineRedrawnOnlyWhenPathsOrNodesChange)
{
    ws->Active().pathId = 7;
    ws->SetImageWindow(window.get());
    const auto& outline = dynamic_cast<const GPU::PathDecoration&>(*ws->PathOutline());
    ASSERT_TRUE(outline.IsDrawing());
    ASSERT_TRUE(outline.Paths());
    EXPECT_EQ(outline.Paths()->PathCount(), 1);
    const GPU::DecoPathSet* drawn = outline.Paths().get();
    // The square's left edge at x 60 is drawn over the image; inside it the
    // image shows.
    const QImage shot = shotOf(window->GetGPUWidget(), master(), "views-path-outline");
    bool edgeSeen = false;
    for (double x : {59.5, 60.0, 60.5})
        edgeSeen |= !near(colourAt(shot, master(), {x, 110}), Qt::red);
    EXPECT_TRUE(edgeSeen);
    EXPECT_TRUE(near(colourAt(shot, master(), {120, 110}), Qt::red));

    ws->UpdatePathDecoration(true);
    EXPECT_EQ(outline.Paths().get(), drawn);
    window->SetImageZoom(2);
    QTest::qWait(20);
    EXPECT_EQ(outline.Paths().get(), drawn);
    EXPECT_TRUE(graph->Calls().contains("ViewportZoomed(2)"));

    // A node selected: redrawn with it; one naming a missing path is cleared.
    ws->Active().pathNodes = {{0, {1}}};
    ws->UpdatePathDecoration(true);
    EXPECT_NE(outline.Paths().get(), drawn);
    EXPECT_EQ(outline.Nodes(), (GPU::PathDecoration::NodeSelection{{0, {1}}}));
    ws->Active().pathNodes = {{3, {0}}};
    ws->UpdatePathDecoration(true);
    EXPECT_TRUE(ws->Active().pathNodes.empty());
    EXPECT_TRUE(outline.Nodes().empty());

    // A raster layer has no path: the outline is cleared.
    ws->Active().pathId = 0;
    ws->Active().ids = {1};
    ws->UpdatePathDecoration(true);
    EXPECT_FALSE(outline.IsDrawing());
}

namespace {

// Luminance contrast of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(WorkSpaceViews, PathOutlineGrowsWithTheScaleAndStandsOutOnRed)
{
    ws->Active().pathId = 7;
    ws->SetImageWindow(window.get());
    auto& deco = const_cast<GPU::PathDecoration&>(dynamic_cast<const GPU::PathDecoration&>(*ws->PathOutline()));
    int base = 0;
    for (const double scale : {1.0, 2.0}) {
        deco.Rescale(scale);
        ws->UpdatePathDecoration(false);
        const QString name = QStringLiteral("views-path-outline-%1").arg(int(scale * 100));
        const QImage shot = shotOf(window->GetGPUWidget(), master(), name);
        // Across the square's left edge (image x 60) on the red image: the
        // pixels that are not red are the outline.
        const IRect& r = master()->ViewportRect();
        const DPoint edge = master()->ImageToViewport({60, 110});
        const int y = int(edge.y) + r.top, x0 = int(edge.x) + r.left;
        int width = 0;
        double best = 1.0;
        for (int x = x0 - 12; x <= x0 + 12; ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (near(p, Qt::red))
                continue;
            ++width;
            best = std::max(best, contrast(p, Qt::red));
        }
        if (scale == 1.0)
            base = width;
        EXPECT_GT(width, 0) << name.toStdString();
        EXPECT_LE(std::abs(width - scale * base), 0.1 * scale * base) << name.toStdString() << ": " << width << " px";
        EXPECT_GE(best, 3.0) << name.toStdString() << ": the outline reads " << best << ":1 on red";
    }
}

TEST_F(WorkSpaceViews, WindowGoingFirstLeavesNothingBehind)
{
    RefPtr<WindowFilter> f(new WindowFilter());
    ws->SetImageWindow(window.get());
    ws->SetNavigator(nav.get());
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    nav.reset();
    window.reset();
    EXPECT_EQ(ws->ImageWindow(), nullptr);
    EXPECT_EQ(ws->GetNavigator(), nullptr);
    EXPECT_EQ(f->ImageWindow(), nullptr);
    // Changes and a new binding still work.
    ws->EmitChanges(0x200000 | 0x4 | 0x8);
    ws->SetFilter({});
    window = std::make_unique<DataView::ImageWindow>();
    ws->SetImageWindow(window.get());
    EXPECT_TRUE(shown(master(), graph->composite));
}

TEST_F(WorkSpaceViews, NodeMarkersSitCentredOnTheirNodesAtBothScales)
{
    // The square's corners in the document; markers on every anchor.
    const DPoint corners[] = {{60, 50}, {180, 50}, {180, 170}, {60, 170}};
    ws->Active().pathId = 7;
    ws->SetImageWindow(window.get());
    // The product hands the decoration the application's interface scale;
    // this test has no application object of ours, so it sets it itself.
    auto& deco = const_cast<GPU::PathDecoration&>(dynamic_cast<const GPU::PathDecoration&>(*ws->PathOutline()));
    const QColor blue = GPU::PathDecoration::PathColor();
    struct Case {
        double scale;
        bool selected;
        int outer, inner; // marker edge and its filled square, in pixels
        const char* shot;
    } cases[] = {
        {1.0, true, 7, 7, "views-node-markers-100"},
        {1.0, false, 7, 5, "views-node-markers-unselected-100"},
        {2.0, true, 14, 14, "views-node-markers-200"},
        {2.0, false, 14, 12, "views-node-markers-unselected-200"},
    };
    for (const Case& c : cases) {
        deco.Rescale(c.scale);
        ws->Active().pathNodes =
            c.selected ? std::map<int, std::set<int>>{{-1, {-1}}} : std::map<int, std::set<int>>{{-1, {}}};
        ws->UpdatePathDecoration(false);
        const QImage shot = shotOf(window->GetGPUWidget(), master(), QLatin1String(c.shot));
        const IRect& r = master()->ViewportRect();
        for (const DPoint& node : corners) {
            const DPoint at = master()->ImageToViewport(node);
            const double cx = at.x + r.left, cy = at.y + r.top;
            // Rows and columns through the marker on the side away from the
            // square's edges, so the outline does not join the run.
            const int d = int(2 * c.scale);
            const int row = int(std::floor(cy)) + (node.y < 100 ? -d : d);
            const int column = int(std::floor(cx)) + (node.x < 100 ? -d : d);
            const auto isFill = [&](const QColor& p) { return c.selected ? near(p, blue) : near(p, Qt::white); };
            const auto isMarker = [&](const QColor& p) { return isFill(p) || near(p, Qt::black); };
            // The run of pixels that pass through (x, y) stepping by (sx, sy).
            const auto run = [&](int x, int y, int sx, int sy, const std::function<bool(const QColor&)>& in) {
                int lo = 0, hi = 0;
                while (shot.valid(x + (lo - 1) * sx, y + (lo - 1) * sy) &&
                       in(shot.pixelColor(x + (lo - 1) * sx, y + (lo - 1) * sy)))
                    --lo;
                while (shot.valid(x + (hi + 1) * sx, y + (hi + 1) * sy) &&
                       in(shot.pixelColor(x + (hi + 1) * sx, y + (hi + 1) * sy)))
                    ++hi;
                // Length, and the centre in pixel-edge coordinates along the step.
                return std::pair<int, double>(hi - lo + 1, (sx ? x : y) + (lo + hi + 1) / 2.0);
            };
            const std::string where =
                std::string(c.shot) + " node " + std::to_string(int(node.x)) + "," + std::to_string(int(node.y));
            ASSERT_TRUE(isFill(shot.pixelColor(int(cx), row))) << where;
            const auto [outerW, centreX] = run(int(cx), row, 1, 0, isMarker);
            const auto [outerH, centreY] = run(column, int(cy), 0, 1, isMarker);
            EXPECT_EQ(outerW, c.outer) << where;
            EXPECT_EQ(outerH, c.outer) << where;
            EXPECT_EQ(run(int(cx), row, 1, 0, isFill).first, c.inner) << where;
            EXPECT_EQ(run(column, int(cy), 0, 1, isFill).first, c.inner) << where;
            EXPECT_LE(std::abs(centreX - cx), 0.5) << where;
            EXPECT_LE(std::abs(centreY - cy), 0.5) << where;
        }
    }
}
