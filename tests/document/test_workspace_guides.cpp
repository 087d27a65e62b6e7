// Guides on the document side with a window's guide list bound: the
// layers' snapping rectangles, the stored guides reloaded by undo, redo and
// rollback, the clear and lock commands.
#include "DocFixture.h"

#include "dataview/Guidelines.h"
#include "document/model/LayersBounds.h"
#include "document/workspace/UserCommands.h"
#include "document/workspace/WorkSpace.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace DocTest;
using DataView::Guide;

namespace {

// The content rectangle is in the layer's own coordinates and the position shifts it on the
// canvas, so a test can give a fractional offset separately from whole-pixel content.
Layer::ptr_t placedLayer(uint32_t id, IRect content, DPoint at = {})
{
    Layer::ptr_t l = rasterLayer(id, QString(), {64, 48}, content);
    l->SetPosition(at.x, at.y);
    return l;
}

// Changes the layer it is given and returns the same pointer, so the call can wrap placedLayer
// inline. The mask plane has the canvas size, with 255 inside the rectangle.
Layer::ptr_t masked(Layer::ptr_t l, IRect mask)
{
    l->MaskForChange() = channelWith({64, 48}, mask, 255);
    return l;
}

// Keeps only the horizontal extent, as pairs that sort and compare directly. Tops and bottoms go
// unchecked here, so a test that cares about them has to look at the rectangles themselves.
std::vector<std::pair<double, double>> xs(const std::vector<DRect>& rects)
{
    std::vector<std::pair<double, double>> v;
    for (const DRect& r : rects)
        v.push_back({r.left, r.right});
    return v;
}

class Guides : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // QApplication keeps references to argc and argv for as long as it lives, so these
            // have to be static like the application itself.
            static int argc = 1;
            static char name[] = "test_document_guides";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
    void install(DocumentData::ptr_t d)
    {
        ws = WorkSpace::ptr_t(new WorkSpace(3, false));
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
    }
    static DocumentData::ptr_t document()
    {
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize({64, 48});
        d->SetMetaData(MetaData::ptr_t(new MetaData()));
        d->AddLayer(placedLayer(1, {8, 8, 24, 24}), 0, 0, 0);
        return d;
    }
    void step(const QString& name, const std::function<void()>& change)
    {
        // A failed ASSERT returns from this helper only: the change is then not run and nothing is
        // committed, but the calling test carries on.
        ASSERT_TRUE(ws->BeginTransaction(name, {}, 5));
        change();
        ws->CommitTransaction();
    }
    std::vector<Guide> shown() const { return list.GetGuides(); }

    WorkSpace::ptr_t ws;
    DataView::Guidelines list;
};

} // namespace

TEST_F(Guides, SnappingRectanglesOfTheLayers)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({64, 48});
    d->AddLayer(placedLayer(1, {0, 0, 64, 48}), 0, 0, 0);                           // the whole canvas
    d->AddLayer(placedLayer(2, {8, 8, 24, 24}, {2.5, -1.5}), 0, 0, 0);              // placed at floor
    d->AddLayer(masked(placedLayer(3, {0, 0, 10, 10}), {40, 0, 64, 48}), 0, 0, 0);  // mask misses it
    d->AddLayer(masked(placedLayer(4, {30, 0, 50, 10}), {40, 0, 64, 48}), 0, 0, 0); // clipped
    Layer::ptr_t hidden = groupLayer(10, {placedLayer(5, {1, 1, 3, 3})});
    hidden->SetVisible(false);
    d->AddLayer(hidden, 0, 0, 0);
    d->AddLayer(groupLayer(11, {placedLayer(6, {4, 4, 6, 6})}), 0, 0, 0);
    d->AddLayer(placedLayer(7, {50, 40, 60, 44}), 0, 0, 0);

    const std::vector<DRect> all = LayersBounds::Of(*d, {}, true);
    // Four extents remain of the seven raster layers. Layer 2 has its offset 2.5 floored to 2,
    // giving 8+2 to 24+2; layer 4 keeps the overlap of 30..50 with the mask's 40..64, which is
    // 40..50; layer 6 counts from inside its visible group. Layer 5 drops out with its hidden
    // group.
    std::vector<std::pair<double, double>> expected{{10, 26}, {40, 50}, {4, 6}, {50, 60}};
    auto got = xs(all);
    // The vectors compare element by element, so both are sorted to keep the order of the layers
    // out of the check.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    // The extents above say nothing about the vertical offset: -1.5 floors to -2, so 8..24 becomes
    // 6..22, where truncation would give 7..23.
    for (const DRect& r : all)
        if (r.left == 10)
            EXPECT_EQ(r, (DRect{10, 6, 26, 22}));

    // Without mask clipping layer 3 counts, layer 4 whole; left-out ids do not.
    ActiveLayers leaveOut;
    leaveOut.ids = {7};
    got = xs(LayersBounds::Of(*d, leaveOut, false));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<double, double>>{{0, 10}, {4, 6}, {10, 26}, {30, 50}}));
}

TEST_F(Guides, TheWindowsListFollowsHistoryRollbackAndClear)
{
    install(document());
    step("New Guidelines", [&] { ws->SetGuidelines({Guide(10, 0, 90)}); });
    // The first guide was stored before the list was bound, so the binding itself has to load both
    // the guides and the snapping rectangles.
    ws->SetWindowGuides(&list);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(list.SnapRectangles(), (std::vector<DRect>{{8, 8, 24, 24}}));

    // A second guide, then undo and redo: the list follows.
    step("New Guidelines", [&] { ws->SetGuidelines({Guide(10, 0, 90), Guide(0, 20, 0)}); });
    const int at = ws->History().Root()->active;
    // Moving the history position does not suffice; UseUndoPosition then brings the workspace to
    // that entry.
    ws->HistoryForChange().SetPosition(0, at - 1);
    ws->UseUndoPosition();
    EXPECT_EQ(shown().size(), 1u);
    ws->HistoryForChange().SetPosition(0, at);
    ws->UseUndoPosition();
    EXPECT_EQ(shown().size(), 2u);

    // A rolled-back change of the stored guides reloads the stored ones.
    ASSERT_TRUE(ws->BeginTransaction("Refresh Guidelines", {}, 5));
    ws->SetGuidelines({});
    // Emptied by hand, so the two guides seen after the rollback can only come from a reload.
    list.SetGuides({});
    ws->RollbackTransaction();
    EXPECT_EQ(shown().size(), 2u);

    // Snapping rectangles follow a layer added and its undo.
    step("Layer", [&] {
        DocumentData::ptr_t& d = ws->DocumentForChange();
        d.Detach();
        d->AddLayer(placedLayer(2, {40, 30, 50, 40}), 0, 0, 0);
    });
    EXPECT_EQ(list.SnapRectangles().size(), 2u);
    ws->HistoryForChange().SetPosition(0, ws->History().Root()->active - 1);
    ws->UseUndoPosition();
    EXPECT_EQ(list.SnapRectangles().size(), 1u);

    // Clear: one step, nothing while a transaction is open or none stored.
    ASSERT_TRUE(ws->BeginTransaction("Other", {}, 5));
    UserCommands::ClearGuidelines(ws.get());
    EXPECT_TRUE(ws->HasGuides());
    ws->RollbackTransaction();
    const int before = ws->History().Root()->active;
    UserCommands::ClearGuidelines(ws.get());
    EXPECT_FALSE(ws->HasGuides());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(ws->History().Root()->active, before + 1);
    EXPECT_EQ(ws->History().Root()->entries.back().name, QStringLiteral("Clear Guidelines"));
    // With no guides left, a second clear must not add an empty step.
    UserCommands::ClearGuidelines(ws.get());
    EXPECT_EQ(ws->History().Root()->active, before + 1);
    ws->HistoryForChange().SetPosition(0, before);
    ws->UseUndoPosition();
    EXPECT_EQ(shown().size(), 2u);

    // Lock is the list's state, not a step.
    UserCommands::LockGuidelines(ws.get(), true);
    EXPECT_TRUE(list.IsLocked());
    EXPECT_EQ(ws->History().Root()->active, before);
    ws->SetWindowGuides(nullptr);
    // The list is no longer bound, so the unlock does not reach it and the earlier lock stays.
    UserCommands::LockGuidelines(ws.get(), false);
    EXPECT_TRUE(list.IsLocked());
}
