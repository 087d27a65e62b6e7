// The workspace: change words of commits, rollbacks, history moves and
// installations; busy states with transactions and scopes; what each edit
// detaches; isolation groups ending over an open transaction; the recorded
// scene-graph calls; thumbnails from posting to delivery.
#include "DocFixture.h"

#include "document/SceneGraphStandIn.h"
#include "document/WorkSpace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace DocTest;

namespace {

DocumentData::ptr_t document()
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({64, 48});
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    d->AddLayer(groupLayer(10, {rasterLayer(1, "Layer 1", {64, 48}, {0, 0, 32, 48}),
                                rasterLayer(2, "Layer 2", {64, 48}, {32, 0, 64, 48})}),
                0, 0, 0);
    d->AddLayer(rasterLayer(3, "Layer 3", {64, 48}, {0, 0, 64, 24}), 0, 0, 0);
    return d;
}

class WorkSpaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_workspace";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    void SetUp() override
    {
        ws = WorkSpace::ptr_t(new WorkSpace(3, withThumbnails()));
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceChanges, [this](int c) { changes.push_back(uint32_t(c)); });
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceBusyChanged, [this] { ++busyChanged; });
        QObject::connect(ws.get(), &WorkSpace::ThumbnailReady, [this](int k, int id) { ready.push_back({k, id}); });
    }
    virtual bool withThumbnails() const { return false; }
    void install()
    {
        DocumentList list;
        list.documents.push_back({document(), QString()});
        ws->SetDocuments(list, "Title", true);
    }
    QStringList& calls() { return static_cast<SceneGraphStandIn*>(ws->SceneGraph())->Calls(); }
    uint32_t last() const { return changes.empty() ? 0 : changes.back(); }

    WorkSpace::ptr_t ws;
    std::vector<uint32_t> changes;
    std::vector<std::pair<int, int>> ready;
    int busyChanged = 0;
};

TEST_F(WorkSpaceTest, ChangeWordsOfCommitsRollbacksMovesAndInstallation)
{
    install();
    EXPECT_EQ(last(), 0x2047F5u); // 0x4015 + 0x7E0 + emit now
    EXPECT_EQ(ws->CleanTag(), ws->Document()->tag());
    EXPECT_EQ(ws->Title(), "Title");
    const DocumentData* start = ws->Document().get();

    struct Step {
        const char* what;
        std::function<void()> run;
        uint32_t word;
    };
    const Step steps[] = {
        {"no-op commit",
         [&] {
             ws->BeginTransaction("Nothing", {}, 18);
             ws->CommitTransaction();
         },
         0x214000},
        {"commit",
         [&] {
             ws->BeginTransaction("Paint", {}, 18);
             ws->LayerPixelsForChange(1);
             ws->CommitTransaction();
         },
         0x254000},
        {"rollback",
         [&] {
             ws->BeginTransaction("Paint", {}, 18);
             ws->LayerPixelsForChange(2);
             ws->RollbackTransaction();
         },
         0x2247F1},
        {"undo",
         [&] {
             ws->HistoryForChange().SetPosition(0, 0);
             ws->UseUndoPosition();
         },
         0x2447F1},
        {"no move",
         [&] {
             ws->HistoryForChange().SetPosition(0, 0);
             ws->UseUndoPosition();
         },
         0x2047F0},
    };
    for (const Step& s : steps) {
        const std::size_t before = changes.size();
        s.run();
        ASSERT_EQ(changes.size(), before + 1) << s.what;
        EXPECT_EQ(last(), s.word) << s.what << std::hex << " got 0x" << last();
    }
    EXPECT_EQ(ws->Document().get(), start);
    // Bits reported inside a transaction wait for the commit.
    ws->BeginTransaction("Props", {}, 18);
    const std::size_t before = changes.size();
    ws->EmitChanges(0x80);
    EXPECT_EQ(changes.size(), before);
    ws->CommitTransaction();
    EXPECT_EQ(last() & 0x80u, 0x80u);
    // Refused: commit and rollback without a transaction, a second one.
    EXPECT_FALSE(ws->CommitTransaction());
    EXPECT_FALSE(ws->RollbackTransaction());
    EXPECT_TRUE(ws->BeginTransaction("A", {}, 18));
    EXPECT_FALSE(ws->BeginTransaction("B", {}, 5));
    EXPECT_EQ(ws->BusyState(), 18);
    EXPECT_TRUE(ws->RollbackTransaction());
    EXPECT_EQ(ws->BusyState(), 0);
}

TEST_F(WorkSpaceTest, TransactionWithoutDocumentIsRefused)
{
    EXPECT_FALSE(ws->BeginTransaction("A", {}, 18));
    EXPECT_EQ(ws->BusyState(), 0);
    EXPECT_TRUE(changes.empty());
    DocumentList empty;
    ws->SetDocuments(empty, {}, true);
    EXPECT_FALSE(ws->Document());
    EXPECT_TRUE(changes.empty());
}

TEST_F(WorkSpaceTest, EditsDetachOnlyThePathToTheLayer)
{
    install();
    const DocumentData::ptr_t before = ws->Document();
    ws->BeginTransaction("Paint", {}, 18);
    DataStorage::PixelPlane* plane = ws->LayerPixelsForChange(1);
    ASSERT_TRUE(plane);
    uint8_t v = 7;
    plane->writableChannel(kChAlpha)->fill({0, 0, 64, 48}, &v);
    EXPECT_EQ(ws->LayerPixelsForChange(10), nullptr); // a group has no plane
    EXPECT_FALSE(ws->LayerForChange(ws->DocumentForChange(), 99, 0));
    ws->CommitTransaction();
    const DocumentData::ptr_t& after = ws->Document();
    ASSERT_NE(after.get(), before.get());
    EXPECT_NE(after->Root().get(), before->Root().get());
    EXPECT_NE(after->FindLayer(10).get(), before->FindLayer(10).get());
    EXPECT_NE(after->FindLayer(1).get(), before->FindLayer(1).get());
    EXPECT_EQ(after->FindLayer(2).get(), before->FindLayer(2).get());
    EXPECT_EQ(after->FindLayer(3).get(), before->FindLayer(3).get());
    uint8_t old = 0;
    before->FindLayer(1)->Pixels().channel(kChAlpha)->isUniform({40, 0, 41, 1}, &old);
    EXPECT_EQ(old, 0); // the older snapshot keeps its pixels
    // The scene graph followed the new layer object, with content thumbnails.
    EXPECT_TRUE(calls().contains("RebindLayer(1,1,4)")) << calls().join(" ").toStdString();
    EXPECT_EQ(calls().back(), "RefreshAllNodes");
}

TEST_F(WorkSpaceTest, BusyStatesOfTransactionsAndScopes)
{
    install();
    {
        WorkSpace::BusyScope scope(ws.get(), true);
        EXPECT_EQ(ws->BusyState(), 9);
        WorkSpace::BusyScope inner(ws.get(), true); // 9 is not 0 or 5: nothing
        EXPECT_EQ(ws->BusyState(), 9);
        {
            WorkSpace::BusyScope leave(ws.get(), false);
            EXPECT_EQ(ws->BusyState(), 0);
        }
        EXPECT_EQ(ws->BusyState(), 9);
    }
    EXPECT_EQ(ws->BusyState(), 0);
    EXPECT_EQ(busyChanged, 4);
    ws->BeginTransaction("Guide", {}, 5 | 0x20);
    EXPECT_EQ(ws->BusyState(), 5);
    ws->PushBusyState(true, 10);
    EXPECT_EQ(ws->BusyState(), 5);
    ws->PushBusyState(false, 10);
    ws->CommitTransaction();
    EXPECT_EQ(ws->BusyState(), 0);
    // Another thread's scope does nothing.
    std::thread([&] { WorkSpace::BusyScope scope(ws.get(), true); }).join();
    EXPECT_EQ(ws->BusyState(), 0);
}

TEST_F(WorkSpaceTest, IsolationGroupsEndOverAnOpenTransaction)
{
    install();
    const DocumentData* start = ws->Document().get();
    ws->SetUndoLimit(1);
    const int g = ws->CreateIsolationGroup("Blur", {}, "Filter", 0);
    EXPECT_EQ(ws->History().PositionId(), g);
    for (int i = 0; i < 3; ++i) {
        ws->BeginTransaction("Result", {}, 18);
        ws->LayerPixelsForChange(3);
        ws->CommitTransaction();
    }
    EXPECT_EQ(ws->History().NodeAtPosition()->entries.size(), 1u); // limit 1
    const DocumentData* result = ws->Document().get();
    ws->BeginTransaction("Result", {}, 18);
    ws->LayerPixelsForChange(3);
    const int busyBefore = busyChanged;
    EXPECT_TRUE(ws->EndIsolationGroup(g, true));
    EXPECT_EQ(ws->BusyState(), 0);
    EXPECT_EQ(busyChanged, busyBefore + 1);
    EXPECT_FALSE(ws->History().InTransaction());
    EXPECT_EQ(ws->History().PositionId(), 0);
    EXPECT_EQ(ws->Document().get(), result); // the open transaction was rolled back first
    EXPECT_NE(ws->Document().get(), start);
    // Unknown and ended groups: refused, nothing changes, 0x4001 reported.
    EXPECT_FALSE(ws->EndIsolationGroup(g + 1000, false));
    EXPECT_EQ(last() & 0x4001u, 0x4001u);
    EXPECT_FALSE(ws->EndIsolationGroup(g, false));
    EXPECT_EQ(ws->Document().get(), result);
    // Reject drops the group and its steps.
    const int h = ws->CreateIsolationGroup("Blur", {}, "Filter", 0);
    ws->BeginTransaction("Result", {}, 18);
    ws->LayerPixelsForChange(3);
    ws->CommitTransaction();
    EXPECT_TRUE(ws->EndIsolationGroup(h, false));
    EXPECT_EQ(ws->Document().get(), result);
}

class WorkSpaceThumbnails : public WorkSpaceTest {
protected:
    bool withThumbnails() const override { return true; }
};

TEST_F(WorkSpaceThumbnails, PostedAfterValidationDeliveredAndSpreadToLaterSnapshots)
{
    install();
    EXPECT_TRUE(ws->ViewWord() & 0x10); // the root's thumbnail waits for a validation
    ws->SceneGraph()->Validate(1);
    QElapsedTimer t;
    t.start();
    while (ws->SceneGraph()->State() != AbstractSceneGraph::kValidated && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(ws->SceneGraph()->State(), AbstractSceneGraph::kValidated);
    const DocumentData* first = ws->Document().get();
    // A layer changed: its thumbnail is rendered for the new snapshot.
    ws->BeginTransaction("Paint", {}, 18);
    ws->LayerPixelsForChange(3);
    ws->CommitTransaction();
    const DocumentData::ptr_t painted = ws->Document();
    ws->BeginTransaction("Move", {}, 18);
    ws->DocumentForChange().Detach(); // a later snapshot sharing layer 3
    ws->CommitTransaction();
    ws->Thumbnails()->WaitIdle();
    t.restart();
    while (std::find(ready.begin(), ready.end(), std::make_pair(0, 3)) == ready.end() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_NE(std::find(ready.begin(), ready.end(), std::make_pair(0, 3)), ready.end());
    const QString key = painted->FindLayer(3)->ThumbnailKey(false);
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(ws->Document()->FindLayer(3)->ThumbnailKey(false), key);
    EXPECT_NE(first, painted.get());
    EXPECT_FALSE(ws->ViewWord() & 0x10);
}

} // namespace
