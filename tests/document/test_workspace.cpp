// The workspace: change words of commits, rollbacks, history moves and
// installations; busy states with transactions and scopes; what each edit
// detaches; isolation groups ending over an open transaction; the recorded
// scene-graph calls; thumbnails from posting to delivery.
#include "DocFixture.h"

#include "cmm/ProfileManager.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace DocTest;

namespace {

// Builds a fresh tree on each call: group 10 holding layers 1 and 2, plus layer 3 beside the
// group. Tests may therefore rename or edit the result before installing it without touching
// another test's document. The ids and the 64 by 48 size are relied on throughout the tests below.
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

// Fixture that owns one workspace with a recording scene graph and collects what the workspace
// signals. Tests run an edit, then compare the last change word, the number of busy changes or the
// recorded calls.
class WorkSpaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process, so an existing one is reused. The
        // arguments are static because QCoreApplication keeps references to them for as long as it
        // lives.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_workspace";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }
    void SetUp() override
    {
        // withThumbnails() is called here and not in a constructor, because by SetUp the derived
        // fixture is fully built and its override is reached. The workspace and its scene graph
        // must be given the same answer.
        ws = WorkSpace::ptr_t(
            new WorkSpace(3, withThumbnails(), std::make_unique<SceneGraphStandIn>(3, withThumbnails())));
        // The lambdas have no receiver object, so they run directly inside the emit, and a test
        // can read the vectors straight after a call. The word arrives as a signed int and is
        // stored unsigned for the bit tests and hex comparisons.
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceChanges, [this](int c) { changes.push_back(uint32_t(c)); });
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceBusyChanged, [this] { ++busyChanged; });
        QObject::connect(ws.get(), &WorkSpace::ThumbnailReady, [this](int k, int id) { ready.push_back({k, id}); });
    }
    virtual bool withThumbnails() const { return false; }
    // Installs one unnamed document. Passing true as the last argument makes the clean tag equal
    // to the installed document's tag; with false it is 0, as the checkpoint test below shows.
    void install()
    {
        DocumentList list;
        list.documents.push_back({document(), QString()});
        ws->SetDocuments(list, "Title", true);
    }
    // The cast holds because SetUp passes in a SceneGraphStandIn. A reference is returned so that
    // a test can clear the list and then see just the calls of its next step.
    QStringList& calls() { return static_cast<SceneGraphStandIn*>(ws->SceneGraph())->Calls(); }
    // Gives 0 when nothing has been emitted, so a missing signal shows up as a wrong word and not
    // as a read from an empty vector.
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
    // Kept for comparing addresses. The history holds the installed snapshot through the steps
    // below, and the undo step must bring back this very object.
    const DocumentData* start = ws->Document().get();

    struct Step {
        const char* what;
        std::function<void()> run;
        uint32_t word;
    };
    // The steps build on each other and must keep this order. The real commit adds entry 1, the
    // rollback leaves no entry, so the undo goes from 1 to 0 and the last step finds the position
    // already at 0. Committing unchanged content gives 0x214000; a real change adds 0x40000,
    // giving 0x254000. The undo carries that bit too, and the move to the same place does not.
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
        // Counting the signals as well as checking the word makes sure that one operation reports
        // once, with its bits gathered in a single word.
        const std::size_t before = changes.size();
        s.run();
        ASSERT_EQ(changes.size(), before + 1) << s.what;
        EXPECT_EQ(last(), s.word) << s.what << std::hex << " got 0x" << last();
    }
    // Undo goes back to the stored snapshot itself, so the pointer is equal, not just the content.
    EXPECT_EQ(ws->Document().get(), start);
    // Bits reported inside a transaction wait for the commit.
    ws->BeginTransaction("Props", {}, 18);
    const std::size_t before = changes.size();
    // The bit is held back while the transaction is open, so the count stays the same here and
    // 0x80 turns up in the word sent by the commit.
    ws->EmitChanges(0x80);
    EXPECT_EQ(changes.size(), before);
    ws->CommitTransaction();
    EXPECT_EQ(last() & 0x80u, 0x80u);
    // Refused: commit and rollback without a transaction, a second one.
    EXPECT_FALSE(ws->CommitTransaction());
    EXPECT_FALSE(ws->RollbackTransaction());
    EXPECT_TRUE(ws->BeginTransaction("A", {}, 18));
    // The refused second transaction must leave the first one alone: the busy state stays 18 and
    // does not become 5, and the rollback that follows still ends "A".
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
    // An empty list installs nothing: there is still no document, and no change word is sent.
    ws->SetDocuments(empty, {}, true);
    EXPECT_FALSE(ws->Document());
    EXPECT_TRUE(changes.empty());
}

TEST_F(WorkSpaceTest, EditsDetachOnlyThePathToTheLayer)
{
    install();
    // Holding the old snapshot by shared pointer keeps its objects alive, so the address
    // comparisons below cannot be fooled by reused memory.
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
    // Copying goes from the root down to the edited layer: root, group 10 and layer 1 become new
    // objects. Layers 2 and 3 lie off that path and stay shared by both snapshots, which keeps an
    // edit cheap on a large tree.
    EXPECT_NE(after->Root().get(), before->Root().get());
    EXPECT_NE(after->FindLayer(10).get(), before->FindLayer(10).get());
    EXPECT_NE(after->FindLayer(1).get(), before->FindLayer(1).get());
    EXPECT_EQ(after->FindLayer(2).get(), before->FindLayer(2).get());
    EXPECT_EQ(after->FindLayer(3).get(), before->FindLayer(3).get());
    uint8_t old = 0;
    // Pixel (40, 0) lies right of the area painted in layer 1, which ends at x = 32, so its alpha
    // was 0 before. The fill with 7 covered the whole plane, so a plane still shared with the old
    // snapshot would give 7 here.
    before->FindLayer(1)->Pixels().channel(kChAlpha)->isUniform({40, 0, 41, 1}, &old);
    EXPECT_EQ(old, 0); // the older snapshot keeps its pixels
    // The scene graph followed the new layer object, with content thumbnails.
    EXPECT_TRUE(calls().contains("RebindLayer(1,1,4)")) << calls().join(" ").toStdString();
    // The rebind is recorded while the edit runs and the refresh comes from the commit, so the
    // refresh has to be last.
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
            // A scope made with false does the reverse: it lifts state 9 to 0 while it lives and
            // puts 9 back when it ends.
            WorkSpace::BusyScope leave(ws.get(), false);
            EXPECT_EQ(ws->BusyState(), 0);
        }
        EXPECT_EQ(ws->BusyState(), 9);
    }
    EXPECT_EQ(ws->BusyState(), 0);
    // The four changes are 0 to 9, 9 to 0, 0 to 9 and 9 to 0. The inner scope found 9 already set,
    // so neither its start nor its end adds one.
    EXPECT_EQ(busyChanged, 4);
    // The transaction is given 0x25, but BusyState reports 5: the 0x20 bit is not part of the
    // state that callers see.
    ws->BeginTransaction("Guide", {}, 5 | 0x20);
    EXPECT_EQ(ws->BusyState(), 5);
    // Pushing 10 during a transaction in state 5 leaves the visible state at 5. The matching call
    // with false comes before the commit, after which the state is 0 again.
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
    // Opening a group moves the history position into it, so the commits that follow become
    // entries of the group and not of the root.
    const int g = ws->CreateIsolationGroup("Blur", {}, "Filter", 0);
    EXPECT_EQ(ws->History().PositionId(), g);
    for (int i = 0; i < 3; ++i) {
        ws->BeginTransaction("Result", {}, 18);
        ws->LayerPixelsForChange(3);
        ws->CommitTransaction();
    }
    // Three commits were made in the group, but the limit set above applies inside it too and the
    // older entries were dropped.
    EXPECT_EQ(ws->History().NodeAtPosition()->entries.size(), 1u); // limit 1
    const DocumentData* result = ws->Document().get();
    ws->BeginTransaction("Result", {}, 18);
    ws->LayerPixelsForChange(3);
    const int busyBefore = busyChanged;
    // Accepting closes the group while a transaction is still open. The busy state falls from 18
    // to 0 with a single notification, the position returns to the root, and the last committed
    // result stays the current document.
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
    // An id is good for one ending. Using g again is refused just like an id that was never given
    // out, and the document stays as it is.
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

TEST_F(WorkSpaceTest, NamesAndInstalledCheckpoints)
{
    // Renaming layers directly is fine here because this document has not been installed yet. The
    // names are chosen to test how the next free number is found.
    DocumentData::ptr_t d = document();
    d->FindLayer(1)->SetName("Layer 1");
    d->FindLayer(2)->SetName("Layer 7 copy");
    d->FindLayer(10)->SetName("Group 2");
    d->FindLayer(3)->SetName("Layer 1a");
    d->AddLayer(rasterLayer(4, "Layer-4"), 0, 0, 0);
    d->AddLayer(rasterLayer(5), 0, 0, 0); // unnamed: named at installation
    d->AddLayer(groupLayer(11), 0, 0, 0); // unnamed group
    DocumentList list;
    list.documents.push_back({document(), "Version 2"});
    list.documents.push_back({document(), QString()});
    list.documents.push_back({d, QString()});
    // The last document in the list becomes the current one and its entry is named "Open" with
    // kind 1. The earlier ones become entries before it, keeping a given name such as "Version 2".
    ws->SetDocuments(list, "T", false);
    EXPECT_EQ(ws->CleanTag(), 0);
    const auto& root = *ws->History().Root();
    ASSERT_EQ(root.entries.size(), 3u);
    EXPECT_EQ(root.entries[0].name, "Version 2");
    EXPECT_EQ(root.entries[1].name, "3");
    EXPECT_EQ(root.entries[2].name, "Open");
    EXPECT_EQ(root.entries[1].kind, 2);
    EXPECT_EQ(root.entries[2].kind, 1);
    // The highest layer number in use is 7, from "Layer 7 copy", so text after the number does not
    // hide it. The unnamed layer gets 8, and NewLayerName then gives 9 because 8 is taken. Groups
    // count separately: 2 is in use, the unnamed one gets 3, and the next is 4.
    EXPECT_EQ(ws->Document()->FindLayer(5)->Name(), "Layer 8");
    EXPECT_EQ(ws->Document()->FindLayer(11)->Name(), "Group 3");
    EXPECT_EQ(ws->NewLayerName(true), "Layer 9");
    EXPECT_EQ(ws->NewLayerName(false), "Group 4");
    EXPECT_EQ(ws->NewSelectionName(), "Selection 1");
}

TEST_F(WorkSpaceTest, InstalledDocumentsGetTheWorkingProfileOfTheirModel)
{
    auto* manager = DataStorage::cManagerCMM_Profile::instance();
    ASSERT_TRUE(manager);
    // Looks up the manager's current working profile for a kind, so the expectation follows the
    // manager's setting and no profile name is written into the test.
    const auto working = [&](int kind) { return manager->GetProfile(manager->WorkingProfileName(kind)); };
    struct Case {
        DataStorage::ChannelSet channels;
        int kind; // 0: no model, no profile
    } const cases[] = {{0x201C, 2}, {0x2002, 1}, {0x21E0, 3}, {0x2E00, 4}, {0x2000, 0}};
    for (const Case& c : cases) {
        DocumentData::ptr_t d = document();
        d->SetWorkingChannels(c.channels);
        const DocumentData* given = d.get();
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        const auto& profile = ws->Document()->Profile();
        if (c.kind) {
            ASSERT_TRUE(profile) << std::hex << c.channels;
            // Pointers are compared: the document must share the profile object that the manager
            // hands out, not hold an equal copy.
            EXPECT_EQ(profile.get(), working(c.kind).get()) << std::hex << c.channels;
            EXPECT_NE(ws->Document().get(), given); // the caller's document stays as it was
            EXPECT_FALSE(given->Profile());
        } else {
            EXPECT_FALSE(profile);
        }
    }
    // A document with a profile keeps it.
    DocumentData::ptr_t d = document();
    // This profile is set before installation, and the same object must still be there afterwards,
    // so installation fills in a profile only where there is none.
    d->SetProfile(working(1));
    DocumentList list;
    list.documents.push_back({d, QString()});
    ws->SetDocuments(list, {}, true);
    EXPECT_EQ(ws->Document()->Profile().get(), working(1).get());
}

TEST_F(WorkSpaceTest, APlaneWithoutAlphaKeepsItsColoursAndBecomesOpaque)
{
    // A layer whose plane holds only the colour channels, as a host or a
    // filter may hand one over; the layer itself says it has alpha.
    const uint8_t colour[3] = {90, 40, 200};
    // Runs once without and once with a document profile, because the samples must come through
    // unchanged in both cases.
    for (const bool withProfile : {false, true}) {
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize({64, 48});
        d->SetMetaData(MetaData::ptr_t(new MetaData()));
        if (withProfile) {
            auto* manager = DataStorage::cManagerCMM_Profile::instance();
            ASSERT_TRUE(manager);
            d->SetProfile(manager->GetProfile(manager->WorkingProfileName(1)));
        }
        Layer::ptr_t l = rasterLayer(3, "Layer 3");
        // The plane is created with the colour channels alone and replaces the one that
        // rasterLayer made, so the layer and its plane disagree about alpha when the document is
        // installed.
        RasterLayer::PlanePtr p(new PixelPlane(kSetRGB, kTypeU8, {64, 48}));
        p->fill(p->rect(), colour, PixelFormat(kSetRGB, kTypeU8));
        static_cast<RasterLayer&>(*l).SetPixels(p);
        d->AddLayer(l, 0, 0, 0);
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        const PixelPlane& got = ws->Document()->FindLayer(3)->Pixels();
        const IRect all{0, 0, 64, 48};
        for (int c = 0; c < 3; ++c) {
            ASSERT_TRUE(got.channel(ChannelId(kChRed + c)));
            // All 64 * 48 = 3072 samples of a channel are compared, so a change to part of the
            // plane is caught too. The channel ids counted up from red match the order of the
            // values 90, 40 and 200.
            EXPECT_EQ(samplesOf(*got.channel(ChannelId(kChRed + c)), all), std::vector<uint8_t>(64 * 48, colour[c]))
                << "channel " << c << (withProfile ? " with a profile" : "");
        }
        // Both outcomes are accepted: no alpha channel at all, or one filled with 255. An alpha
        // channel of zeros would make the layer invisible.
        if (const DataChannel* a = got.channel(kChAlpha))
            EXPECT_EQ(samplesOf(*a, all), std::vector<uint8_t>(64 * 48, 255)) << withProfile;
    }
}

TEST_F(WorkSpaceTest, GuidesTravelWithTheHistory)
{
    using Document::Guide;
    install();
    std::vector<Guide> read;
    EXPECT_FALSE(ws->HasGuides());
    ws->ReadGuides(read);
    EXPECT_TRUE(read.empty());

    const DocumentData* start = ws->Document().get();
    ASSERT_TRUE(ws->BeginTransaction("New Guidelines", {}, 5));
    // Guides are stored as text in the document's metadata, one "x:y:angle;" item each, so the
    // first becomes "120.5:0:90;". Being part of the document, they are detached, committed and
    // undone along with it.
    ws->SetGuidelines({Guide(120.5, 0, 90), Guide(0, 40, 0)});
    ASSERT_TRUE(ws->CommitTransaction());
    const DocumentData* withGuides = ws->Document().get();
    ASSERT_NE(withGuides, start);
    EXPECT_FALSE(start->MetaSection("/VELTRIN")); // the older snapshot is untouched
    EXPECT_EQ(ws->Document()->MetaSection("/VELTRIN")->Value("Guidelines").toString(), "120.5:0:90;0:40:0;");
    EXPECT_TRUE(ws->HasGuides());
    ws->ReadGuides(read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].x, 120.5);
    EXPECT_EQ(read[0].angle, 90.0f);
    EXPECT_EQ(read[1].y, 40.0);

    // Undo and redo move them with the snapshot.
    ws->HistoryForChange().SetPosition(0, 0);
    ws->UseUndoPosition();
    EXPECT_EQ(ws->Document().get(), start);
    EXPECT_FALSE(ws->HasGuides());
    // Entry 1 is the commit that added the guides. Redo brings back the same snapshot object, and
    // its guides come with it.
    ws->HistoryForChange().SetPosition(0, 1);
    ws->UseUndoPosition();
    EXPECT_EQ(ws->Document().get(), withGuides);
    EXPECT_TRUE(ws->HasGuides());

    // Items that do not read back are dropped, angles brought into range.
    ws->BeginTransaction("Text", {}, 5);
    // The text is written straight into the section, past SetGuidelines, to feed the reader bad
    // items. 370 becomes 10 and -190 becomes 170 by one full turn. The empty item, "abc", the item
    // with two fields and the one with four are skipped, which leaves two guides.
    ws->DocumentForChange()
        ->MetaSectionForChange("/VELTRIN")
        ->SetValue("Guidelines", QString("10:20:370;;30:abc:0;5:6:-190;1:2;1:2:3:4;"));
    ws->CommitTransaction();
    // Cleared first, so the two guides counted below can only come from this read.
    read.clear();
    ws->ReadGuides(read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].x, 10.0);
    EXPECT_EQ(read[0].angle, 10.0f);
    EXPECT_EQ(read[1].angle, 170.0f);

    // An empty list removes the key; the section goes only when nothing else
    // is left in it.
    ws->BeginTransaction("Other", {}, 5);
    ws->DocumentForChange()->MetaSectionForChange("/VELTRIN")->SetValue("Other", 1);
    // The key "Other" was written just before, so removing the guides leaves the section in place
    // with that one value.
    ws->SetGuidelines({});
    ws->CommitTransaction();
    EXPECT_FALSE(ws->HasGuides());
    ASSERT_TRUE(ws->Document()->MetaSection("/VELTRIN"));
    ws->BeginTransaction("Clear Guidelines", {}, 5);
    ws->SetGuidelines({Guide(1, 2, 0)});
    // "Other" has to go before the guides are cleared: the final SetGuidelines({}) then takes out
    // the last key, and the section goes with it. The metadata object itself stays.
    ws->DocumentForChange()->MetaSectionForChange("/VELTRIN")->RemoveValue("Other");
    ws->SetGuidelines({});
    ws->CommitTransaction();
    EXPECT_FALSE(ws->Document()->MetaSection("/VELTRIN"));
    EXPECT_TRUE(ws->Document()->MetaDataPtr());
}

TEST_F(WorkSpaceTest, GuidesOutsideATransactionEndTheProcess)
{
    install();
    // The statement runs in a child process, so the workspace of this process is not harmed. The
    // test passes if the child dies and its error output contains the given text.
    EXPECT_DEATH(ws->SetGuidelines({Document::Guide(1, 2, 0)}), "outside transaction");
}

// Makes a selection whose mask has the canvas size of 64 by 48. marked sets StateBit, the flag
// that decides in the cases below whether the active selection is edited in place or copied.
Selection::ptr_t selection(int id, const QString& name, bool marked)
{
    Selection::ptr_t s(new Selection());
    s->SetId(id);
    s->SetName(name);
    s->SetMask(channelWith({64, 48}, {0, 0, 8, 8}));
    s->SetStateBit(marked);
    return s;
}

TEST_F(WorkSpaceTest, ActiveSelectionMaskForChangeBranches)
{
    struct Case {
        const char* what;
        std::vector<Selection::ptr_t> selections; // front first
        int activeId;
        bool copyMarked;
        int expectId; // -1: a new selection
        QString expectName;
        std::size_t count;     // selections afterwards
        const char* sceneCall; // recorded, or empty
    };
    // Two rules show in the table. When the active selection stays the same, the scene graph gets
    // InvalidateSelection; when another becomes active, it gets SetSelection. A marked selection
    // is not edited but copied, so the count goes from 1 to 2 and the copy is named one higher:
    // "Selection 4" gives "Selection 5". Smart-filter masks are the exception and are edited
    // although marked.
    const Case cases[] = {
        {"none: a new one", {}, 0, true, -1, "Selection 1", 1, "SetSelection"},
        {"marked active copied", {selection(5, "Selection 4", true)}, 5, true, -1, "Selection 5", 2, "SetSelection"},
        {"smart-filter mask kept",
         {selection(0x1000007, "Smart Filter", true)},
         0x1000007,
         true,
         0x1000007,
         "Smart Filter",
         1,
         "InvalidateSelection(16777223)"},
        {"active, copy marked: own mask", {selection(5, "S", false)}, 5, true, 5, "S", 1, "InvalidateSelection(5)"},
        {"active: fresh mask", {selection(5, "S", false)}, 5, false, 5, "S", 1, "InvalidateSelection(5)"},
        {"first unmarked activated",
         {selection(6, "M", true), selection(5, "S", false)},
         0,
         true,
         5,
         "S",
         2,
         "SetSelection(5)"},
    };
    for (const Case& c : cases) {
        // Replaces the workspace and connects it again, so no case sees the history or selections
        // of the one before.
        SetUp();
        DocumentData::ptr_t d = document();
        // Inserting at the front turns the order round, so the list is walked backwards to end up
        // in the order written in the table.
        for (auto it = c.selections.rbegin(); it != c.selections.rend(); ++it)
            d->AddSelection(*it, 0, 0);
        d->ActiveForChange().selectionId = c.activeId;
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        // Drops the calls recorded during installation, so a match below must come from the edit.
        calls().clear();
        ws->BeginTransaction("Result", {}, 18);
        Selection* out = nullptr;
        DataStorage::DataChannel* mask = ws->ActiveSelectionMaskForChange(out, true, c.copyMarked);
        ASSERT_TRUE(mask) << c.what;
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(out->Mask().get(), mask) << c.what;
        EXPECT_EQ(mask->size(), (ISize{64, 48})) << c.what;
        if (c.expectId >= 0)
            EXPECT_EQ(out->Id(), c.expectId) << c.what;
        EXPECT_EQ(out->Name(), c.expectName) << c.what;
        // A selection handed out for editing must be unmarked, unless its id is 0x1000000 or more.
        // The mask with id 0x1000007, which is 16777223, falls under that exception and may keep
        // its mark.
        EXPECT_FALSE(out->Flags() & Selection::StateBit && out->Id() < 0x1000000) << c.what;
        EXPECT_EQ(ws->Active().selectionId, out->Id()) << c.what;
        ws->CommitTransaction();
        EXPECT_EQ(ws->Document()->Selections().size(), c.count) << c.what;
        // Looks for a substring because the id of a new selection is not known in advance:
        // "SetSelection" also matches a call with an id in brackets.
        EXPECT_TRUE(calls().join(" ").contains(c.sceneCall)) << c.what << ": " << calls().join(" ").toStdString();
        // The snapshot before keeps its selections as they were.
        if (!c.selections.empty()) {
            const Selection* before = d->FindSelection(c.selections.front()->Id()).get();
            ASSERT_TRUE(before);
            EXPECT_EQ(before->Flags() & Selection::StateBit, c.selections.front()->Flags() & Selection::StateBit);
        }
    }
}

TEST_F(WorkSpaceTest, RecordedSceneGraphCalls)
{
    install();
    struct Case {
        const char* what;
        std::function<void()> run;
        QStringList expected;
    };
    // Besides the calls that are recorded, the table holds requests that must leave no trace: a
    // layer of the wrong class, an empty rectangle and an empty channel set.
    const Case cases[] = {
        {"pixels of a layer", [&] { ws->LayerPixelsForChange(3, 8); }, {"RebindLayer(3,1,8)"}},
        {"typed layer of another class", [&] { ws->ShapesLayerForChange(ws->DocumentForChange(), 3, 4); }, {}},
        {"layer channels", [&] { ws->UpdateLayerChannels(3, -2); }, {"UpdateLayerNode(3,-2,0x201c)"}},
        {"dirty rectangle",
         [&] {
             ws->InvalidateLayerRect(3, {1, 2, 3, 4}, true, 0x2000);
         },
         {"InvalidateRect(3,0x2000,1,2,3,4)"}},
        {"empty rectangle", [&] { ws->InvalidateLayerRect(3, {}, true, 0x2000); }, {}},
        {"no channels",
         [&] {
             ws->InvalidateLayerRect(3, {1, 2, 3, 4}, true, 0);
         },
         {}},
        {"selection rectangles",
         [&] { ws->InvalidateSelectionRects(5, IRegion(), false); },
         {"InvalidateSelectionRects(5)"}},
    };
    for (const Case& c : cases) {
        ws->BeginTransaction("Edit", {}, 18);
        calls().clear();
        c.run();
        EXPECT_EQ(calls(), c.expected) << c.what << ": " << calls().join(" ").toStdString();
        // Rolling back lets the next case start from the installed snapshot. Calls recorded by the
        // rollback are removed by the next clear, so they do not count against a case.
        ws->RollbackTransaction();
    }
    // Read after the rollbacks, so the mark sits on the layer object of the installed snapshot and
    // undoing the transaction does not take it away.
    EXPECT_TRUE(ws->Document()->FindLayer(3)->Flags() & 0x180u); // marked dirty by the rectangle
    ws->BeginTransaction("Edit", {}, 18);
    ws->LayerPixelsForChange(3);
    calls().clear();
    ws->CommitTransaction();
    EXPECT_EQ(calls(), QStringList{"RefreshAllNodes"});
    calls().clear();
    ws->HistoryForChange().SetPosition(0, 0);
    ws->UseUndoPosition();
    // A history move first gives the scene graph the restored document and then refreshes it. A
    // commit needs just the refresh, because its layers were already rebound during the edit.
    EXPECT_EQ(calls(), (QStringList{"UpdateDocument(0,1)", "RefreshAllNodes"}));
}

// The same fixture with thumbnails switched on, for the test that needs the real thumbnail job and
// its deliveries.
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
    // Validation finishes while events are processed, so the loop has to pump them; just sleeping
    // would not get there. The five-second limit turns a hang into a failure at the check that
    // follows.
    while (ws->SceneGraph()->State() != AbstractSceneGraph::kValidated && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(ws->SceneGraph()->State(), AbstractSceneGraph::kValidated);
    const DocumentData* first = ws->Document().get();
    // A layer changed: its thumbnail is rendered for the new snapshot.
    ws->BeginTransaction("Paint", {}, 18);
    ws->LayerPixelsForChange(3);
    ws->CommitTransaction();
    // Held by shared pointer so that this snapshot can still be examined after the next commit has
    // replaced it as the current document.
    const DocumentData::ptr_t painted = ws->Document();
    ws->BeginTransaction("Move", {}, 18);
    // Detaching alone makes a new document object with no layer touched, so the commit adds a
    // snapshot that still shares layer 3 with the painted one.
    ws->DocumentForChange().Detach(); // a later snapshot sharing layer 3
    ws->CommitTransaction();
    ws->Thumbnails()->WaitIdle();
    t.restart();
    // WaitIdle covers the worker's side; events are still pumped until the ready signal for kind 0
    // of layer 3 has been recorded, for at most five seconds.
    while (std::find(ready.begin(), ready.end(), std::make_pair(0, 3)) == ready.end() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_NE(std::find(ready.begin(), ready.end(), std::make_pair(0, 3)), ready.end());
    const QString key = painted->FindLayer(3)->ThumbnailKey(false);
    EXPECT_FALSE(key.isEmpty());
    // The thumbnail was asked for on behalf of the painted snapshot, yet the later one has the
    // same key, so a layer shared by both is not left without its picture.
    EXPECT_EQ(ws->Document()->FindLayer(3)->ThumbnailKey(false), key);
    EXPECT_NE(first, painted.get());
    // The bit that was set after installation is cleared once validation and delivery are through.
    EXPECT_FALSE(ws->ViewWord() & 0x10);
}

} // namespace
