// Document records: defaults, id allocation, adding layers and selections,
// copy-on-write along the changed path, path resolution, validity of the
// active layers, resolution, thumbnail keys.
#include "DocFixture.h"

#include "cmm/LogCapture.h"
#include "document/vector/ShapesLayer.h"
#include "document/model/SmartObjectLayer.h"
#include "document/vector/TextOnPathLayer.h"

#include <gtest/gtest.h>

using namespace DocTest;

namespace {

// Clone() returns a less specific pointer that nothing owns yet, so the cast result goes straight
// into a ptr_t. The copy begins by sharing its records with the source, and the copy-on-write
// checks below compare those records by address.
DocumentData::ptr_t clone(const DocumentData::ptr_t& d)
{
    return DocumentData::ptr_t(static_cast<DocumentData*>(d->Clone()));
}

// Makes a selection that belongs to no document yet. With the default size no mask is set at all,
// which differs from a mask whose content rectangle is empty; lookups that ask for content depend
// on that difference.
Selection::ptr_t selection(int id, ISize size = {}, IRect content = {})
{
    Selection::ptr_t s(new Selection());
    s->SetId(id);
    if (!size.isEmpty())
        s->SetMask(channelWith(size, content));
    return s;
}

// root > [1 raster, 2 group > [3 raster, 4 group > [5 raster]], 6 raster]
DocumentData::ptr_t sampleDocument()
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    // Anchor 0 with a last argument of 0 puts the layer first among its siblings, so the root is
    // filled from the back: adding 6, 2 and 1 yields the order 1, 2, 6.
    d->AddLayer(rasterLayer(6), 0, 0, 0);
    d->AddLayer(groupLayer(2), 0, 0, 0);
    d->AddLayer(rasterLayer(1), 0, 0, 0);
    // A parent has to be in the tree before its children, so group 2 is added ahead of 3 and group
    // 4 ahead of 5.
    d->AddLayer(rasterLayer(3), 2, 0, 0);
    // Parent 2, anchor 3 and last argument 2 place group 4 directly after layer 3 inside group 2.
    d->AddLayer(groupLayer(4), 2, 3, 2);
    d->AddLayer(rasterLayer(5), 4, 0, 0);
    return d;
}

} // namespace

TEST(DocumentData, NewDocumentAndSetters)
{
    DocumentData d;
    EXPECT_EQ(d.WorkingChannels(), 0x201Cu);
    EXPECT_EQ(d.ChannelType(), -1);
    EXPECT_EQ(d.Size(), (ISize{0, 0}));
    ASSERT_TRUE(d.Root());
    EXPECT_EQ(d.Root()->KindId(), 0);
    EXPECT_EQ(d.Root()->Id(), 0u);
    EXPECT_TRUE(d.RootGroup().Children().empty());
    EXPECT_EQ(d.Resolution(), (DPoint{72, 72}));
    // No metadata record is attached yet. The accessors must come back empty and the removal must
    // report false; none of them may create a record. Tests that write a section therefore call
    // SetMetaData first.
    EXPECT_FALSE(d.MetaSection("/STD"));
    EXPECT_FALSE(d.MetaSectionForChange("/STD"));
    EXPECT_FALSE(d.RemoveMetaSection("/STD"));
    // Setting all 32 bits shows which ones the document keeps. 0x3FFFE is bits 1 to 17, so bit 0
    // and bits 18 and above are dropped by the setter.
    d.SetWorkingChannels(0xFFFFFFFF);
    EXPECT_EQ(d.WorkingChannels(), 0x3FFFEu);
    // The pinned state belongs to one object and is reset by the copy constructor, while the
    // working channels are carried over.
    d.SetPinned(true);
    DocumentData copy(d);
    EXPECT_FALSE(copy.IsPinned());
    EXPECT_EQ(copy.WorkingChannels(), 0x3FFFEu);
}

// Both allocators return the lowest positive id that is free, so gaps are filled before the range
// grows: 1, 2, 4 gives 3, while 1, 2, 3 gives 4. The order in which the ids were added has no say
// in this.
TEST(DocumentData, MakeLayerIdAndSelectionIdTables)
{
    struct {
        std::vector<uint32_t> ids;
        uint32_t next;
    } layerRows[] = {{{1, 2, 4}, 3}, {{}, 1}, {{2, 3}, 1}, {{1, 2, 3}, 4}};
    for (const auto& row : layerRows) {
        DocumentData d;
        // Layers that arrive with a nonzero id keep it, so a row leaves exactly its listed ids
        // taken.
        for (uint32_t id : row.ids)
            d.AddLayer(rasterLayer(id), 0, 0, 0);
        EXPECT_EQ(d.MakeLayerId(), row.next);
    }
    struct {
        std::vector<int> ids;
        int next;
    } selRows[] = {{{}, 1}, {{3}, 2}, {{1}, 2}, {{1, 3}, 2}, {{1, 2}, 3}, {{2, 3}, 1}};
    for (const auto& row : selRows) {
        DocumentData d;
        for (int id : row.ids)
            d.AddSelection(selection(id), 0, 0);
        EXPECT_EQ(d.MakeSelectionId(), row.next);
    }
}

TEST(DocumentData, AddLayerActivatesTheFirstAndRefusesNonGroups)
{
    DocumentData d;
    // Id 0 means not yet assigned: AddLayer allocates one and returns it. The second add below
    // must leave the active list at layer 1.
    EXPECT_EQ(d.AddLayer(rasterLayer(0), 0, 0, 0), 1u);
    EXPECT_EQ(d.Active().ids, std::vector<uint32_t>{1});
    EXPECT_EQ(d.AddLayer(rasterLayer(0), 0, 1, 2), 2u);
    EXPECT_EQ(d.Active().ids, std::vector<uint32_t>{1});
    EXPECT_EQ(d.RootGroup().Children()[1]->Id(), 2u); // after its anchor

    // A refused add must return 0 before it clones anything. The root's address is noted here
    // because a needless clone would leave the child count right and show up only as a new
    // pointer.
    const Layer* rootBefore = d.Root().get();
    LogCapture log;
    // Two ways to fail: parent 1 exists but is a raster layer, and parent 77 does not exist.
    EXPECT_EQ(d.AddLayer(rasterLayer(0), 1, 0, 0), 0u);
    EXPECT_EQ(d.AddLayer(rasterLayer(0), 77, 0, 0), 0u);
    EXPECT_TRUE(log.contains("lib.doc:ParentId( 1 ) isn't LayerGroup"));
    EXPECT_EQ(d.Root().get(), rootBefore);
    EXPECT_EQ(d.RootGroup().Children().size(), 2u);
    EXPECT_EQ(d.Active().ids, std::vector<uint32_t>{1});

    // A shared layer without id is detached before it gets one.
    Layer::ptr_t shared = rasterLayer(0);
    // This second pointer is what makes the layer shared. Had the id been written in place, 3
    // would be readable through it as well.
    Layer::ptr_t other = shared;
    EXPECT_EQ(d.AddLayer(shared, 0, 0, 0), 3u);
    EXPECT_EQ(other->Id(), 0u);
}

TEST(DocumentData, ChangesCloneExactlyThePathAndOldSnapshotsReadUnchanged)
{
    // v1 stays alive through the whole test, so whatever a clone still shares with it has at least
    // two owners and has to be copied before a change.
    const DocumentData::ptr_t v1 = sampleDocument();
    // Filled before any clone is taken, so both sections are part of the common starting state.
    // STD later serves as the untouched sibling when FILTER_Blur changes.
    v1->MetaSectionForChange("/STD")->SetValue("Author", "A");
    v1->MetaSectionForChange("/TMP/FILTER_Blur")->SetValue("Motion", 1);

    // FindLayerForChange on layer 5: root, group 2 and group 4 are cloned,
    // every other object is shared.
    DocumentData::ptr_t v2 = clone(v1);
    v2->RootForChange();
    // The reference names the slot inside v2's own group 4. Detaching through it replaces the
    // layer in v2's tree; a copied pointer would detach itself and leave the tree as it was.
    Layer::ptr_t& slot = v2->RootForChange().FindLayerForChange(5);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot.get(), v1->FindLayer(5).get()); // the layer itself is the caller's
    slot.Detach();
    slot->SetName("changed");
    EXPECT_NE(v2->Root().get(), v1->Root().get());
    for (uint32_t id : {2u, 4u, 5u})
        EXPECT_NE(v2->FindLayer(id).get(), v1->FindLayer(id).get()) << id;
    for (uint32_t id : {1u, 3u, 6u})
        EXPECT_EQ(v2->FindLayer(id).get(), v1->FindLayer(id).get()) << id;
    EXPECT_EQ(v2->MetaDataPtr().get(), v1->MetaDataPtr().get());
    EXPECT_TRUE(v1->FindLayer(5)->Name().isEmpty());
    EXPECT_EQ(v2->FindLayer(5)->Name(), QStringLiteral("changed"));

    // AddLayer under group 4: root, 2 and 4 cloned; 5 shared again.
    DocumentData::ptr_t v3 = clone(v1);
    // Ids 1 to 6 are taken, so the new layer gets 7 and goes after anchor 5. Group 4 then has two
    // children in v3 and still one in v1.
    EXPECT_EQ(v3->AddLayer(rasterLayer(0), 4, 5, 2), 7u);
    EXPECT_NE(v3->FindLayer(4).get(), v1->FindLayer(4).get());
    EXPECT_NE(v3->FindLayer(2).get(), v1->FindLayer(2).get());
    for (uint32_t id : {1u, 3u, 5u, 6u})
        EXPECT_EQ(v3->FindLayer(id).get(), v1->FindLayer(id).get()) << id;
    EXPECT_FALSE(v1->FindLayer(7));
    EXPECT_EQ(asGroup(v1->FindLayer(4)).Children().size(), 1u);
    EXPECT_EQ(asGroup(v3->FindLayer(4)).Children().size(), 2u);

    // MetaSectionForChange: the metadata record, its root and the sections on
    // the path are cloned; sibling sections are shared.
    DocumentData::ptr_t v4 = clone(v1);
    // Raw pointers suffice because v1 keeps these sections alive. Shared pointers would add owners
    // and so disturb the very counts that decide about cloning.
    const MetaDataSection* oldStd = v1->MetaSection("/STD").get();
    const MetaDataSection* oldTmp = v1->MetaSection("/TMP").get();
    const MetaDataSection* oldBlur = v1->MetaSection("/TMP/FILTER_Blur").get();
    v4->MetaSectionForChange("/TMP/FILTER_Blur")->SetValue("Motion", 2);
    EXPECT_NE(v4->MetaDataPtr().get(), v1->MetaDataPtr().get());
    EXPECT_NE(v4->MetaDataPtr()->Root().get(), v1->MetaDataPtr()->Root().get());
    EXPECT_NE(v4->MetaSection("/TMP").get(), oldTmp);
    EXPECT_NE(v4->MetaSection("/TMP/FILTER_Blur").get(), oldBlur);
    EXPECT_EQ(v4->MetaSection("/STD").get(), oldStd);
    // A metadata change must leave the layer tree alone, so both versions still point at the same
    // root.
    EXPECT_EQ(v4->Root().get(), v1->Root().get());
    EXPECT_EQ(v1->MetaSection("/TMP/FILTER_Blur")->Value("Motion").toInt(), 1);
    EXPECT_EQ(v4->MetaSection("/TMP/FILTER_Blur")->Value("Motion").toInt(), 2);

    // A change on a private document clones nothing more.
    const MetaDataSection* mine = v4->MetaSection("/TMP/FILTER_Blur").get();
    v4->MetaSectionForChange("/TMP/FILTER_Blur")->SetValue("Radial", 3);
    EXPECT_EQ(v4->MetaSection("/TMP/FILTER_Blur").get(), mine);
}

TEST(DocumentData, ParentsVisibilityLocksAndNormalisation)
{
    DocumentData::ptr_t d = sampleDocument();
    // FindParent and FindLayer return references to slots, so the addresses compared here are
    // those of the slots in the tree, not of the layers. The root's id, 0, has no parent and gives
    // a null one.
    EXPECT_EQ(&d->FindParent(3), &d->FindLayer(2));
    EXPECT_EQ(&d->FindParent(1), &d->Root());
    EXPECT_FALSE(d->FindParent(0));

    d->RootForChange().FindLayerForChange(2)->SetLocks(0x02);
    Layer::ptr_t& four = d->RootForChange().FindLayerForChange(4);
    four.Detach();
    four->SetLocks(0x08);
    Layer::ptr_t& five = d->RootForChange().FindLayerForChange(5);
    five.Detach();
    five->SetLocks(0x04);
    // Locks are combined from the layer up through its groups: 0x04 of layer 5, 0x08 of group 4
    // and 0x02 of group 2 make 0x0E. Layer 3 has just group 2's 0x02, and an unknown id yields
    // 0x10.
    EXPECT_EQ(d->EffectiveLocks(5), 0x0Eu);
    EXPECT_EQ(d->EffectiveLocks(3), 0x02u);
    EXPECT_EQ(d->EffectiveLocks(1), 0x00u);
    EXPECT_EQ(d->EffectiveLocks(42), 0x10u);

    // The reference taken earlier still names the live slot: d is the sole owner of its tree, so
    // looking up layer 5 in between cloned no group. Hiding group 4 hides layer 5 with it but not
    // its sibling 3.
    four->SetVisible(false);
    EXPECT_FALSE(d->IsLayerVisible(5));
    EXPECT_FALSE(d->IsLayerVisible(4));
    EXPECT_TRUE(d->IsLayerVisible(3));

    ActiveLayers a;
    // Layer 3 lies inside group 2, so one of the two has to go. With 0 as the second argument the
    // group stays; naming 3 keeps the layer and drops its group.
    a.ids = {2, 3};
    d->NormalizeActiveLayers(a, 0, false);
    EXPECT_EQ(a.ids, std::vector<uint32_t>{2});
    a.ids = {2, 3};
    d->NormalizeActiveLayers(a, 3, false);
    EXPECT_EQ(a.ids, std::vector<uint32_t>{3});
    // With true as the last argument the caller's order survives. With false the ids come back in
    // tree order: 1, then 5 inside group 2, then 6.
    a.ids = {6, 5, 1};
    d->NormalizeActiveLayers(a, 0, true);
    EXPECT_EQ(a.ids, (std::vector<uint32_t>{6, 5, 1}));
    d->NormalizeActiveLayers(a, 0, false);
    EXPECT_EQ(a.ids, (std::vector<uint32_t>{1, 5, 6}));
}

TEST(DocumentData, SelectionsAddFindAndPlace)
{
    DocumentData d;
    // The order grows step by step: [1], [1, 5], [1, 7, 5] and finally [9, 1, 7, 5]. Id 0 is
    // replaced by the next free one, while 5, 7 and 9 are kept.
    EXPECT_EQ(d.AddSelection(selection(0), 0, 0), 1);
    EXPECT_EQ(d.AddSelection(selection(5), 1, 0), 5);  // after the anchor
    EXPECT_EQ(d.AddSelection(selection(7), 5, 1), 7);  // before the anchor
    EXPECT_EQ(d.AddSelection(selection(9), 42, 2), 9); // unknown anchor: first
    std::vector<int> order;
    for (const auto& s : d.Selections())
        order.push_back(s->Id());
    EXPECT_EQ(order, (std::vector<int>{9, 1, 7, 5}));

    // Index 1 is selection 1 in the order checked above. Its mask has a size but an empty content
    // rectangle.
    d.SelectionsForChange()[1]->SetMask(channelWith({32, 32}, {}));
    d.AddSelection(selection(11, {32, 32}, {1, 1, 2, 2}), 0, 0);
    // Without the second argument the id alone decides; with true the selection must also have a
    // mask with content.
    EXPECT_TRUE(d.FindSelection(1));
    EXPECT_FALSE(d.FindSelection(1, true)); // mask without content
    EXPECT_FALSE(d.FindSelection(5, true)); // no mask
    EXPECT_TRUE(d.FindSelection(11, true));
    EXPECT_FALSE(d.FindSelection(0));
}

TEST(DocumentData, ResolvePath)
{
    DocumentData d;
    DocPath::ptr_t docPath(new DocPath());
    docPath->SetId(3);
    d.PathsForChange().push_back(docPath);

    auto* shapes = new ShapesLayer();
    shapes->HolderForChange() = ShapesLayer::HolderPtr(new ShapesLayerData());
    auto* textOnPath = new TextOnPathLayer();
    textOnPath->HolderForChange() = TextOnPathLayer::HolderPtr(new TextOnPathLayerData());
    DocPath::ptr_t textPath(new DocPath());
    textOnPath->HolderForChange()->textPath = textPath;
    Layer::ptr_t masked = rasterLayer(0);
    DocPath::ptr_t vmask(new DocPath());
    masked->VectorMaskForChange() = vmask;
    // shapes and textOnPath have no other owner, so the document takes these very objects and
    // their addresses can be compared later. masked is still held here and is detached on adding,
    // so its check compares the vector mask path, which a copy shares.
    const uint32_t sId = d.AddLayer(Layer::ptr_t(shapes), 0, 0, 0);
    const uint32_t tId = d.AddLayer(Layer::ptr_t(textOnPath), 0, 0, 0);
    const uint32_t mId = d.AddLayer(masked, 0, 0, 0);

    ActiveLayers a;
    // A positive id names one of the document's own paths, so no layer is reported. Ids 0 and -1
    // below are resolved through the active layer instead.
    auto r = d.ResolvePath(3, a);
    EXPECT_EQ(r.path, docPath.get());
    EXPECT_EQ(r.pathData, docPath->Data().get());
    EXPECT_EQ(r.layer, nullptr);
    EXPECT_EQ(d.ResolvePath(4, a).path, nullptr);
    EXPECT_EQ(d.ResolvePath(0, a).path, nullptr); // no active layer
    EXPECT_EQ(d.FindPath(-1).get(), nullptr);

    // A shapes layer resolves to the layer and its data. The path stays null because no single
    // path is meant.
    a.ids = {sId};
    r = d.ResolvePath(0, a);
    EXPECT_EQ(r.layer, shapes);
    EXPECT_EQ(r.layerData, shapes->Holder().get());
    EXPECT_EQ(r.path, nullptr);

    a.ids = {tId};
    // For a text on path layer the result is the path stored in its data, together with that data
    // record.
    r = d.ResolvePath(-1, a);
    EXPECT_EQ(r.path, textPath.get());
    EXPECT_EQ(r.pathData, textPath->Data().get());
    EXPECT_EQ(r.layerData, textOnPath->Holder().get());

    // One layer, two answers: its pixels have no path, but in EditVectorMask mode the same id 0
    // leads to its vector mask.
    a.ids = {mId};
    EXPECT_EQ(d.ResolvePath(0, a).layer, nullptr); // pixels of a raster layer
    a.mode = ActiveLayers::EditVectorMask;
    r = d.ResolvePath(0, a);
    EXPECT_EQ(r.path, vmask.get());
    EXPECT_EQ(r.pathData, vmask->Data().get());

    // With two active layers there is no single target, so nothing is resolved although either
    // layer alone would give a result.
    a.ids = {sId, tId};
    EXPECT_EQ(d.ResolvePath(0, a).layer, nullptr);

    // Typed lookups.
    EXPECT_TRUE(d.FindLayerAs<ShapesLayer>(sId));
    EXPECT_FALSE(d.FindLayerAs<TextOnPathLayer>(sId));
}

TEST(DocumentData, ActiveLayersValidity)
{
    DocumentData::ptr_t d = sampleDocument();
    auto* so = new SmartObjectLayer();
    // Two filters make 0 and 1 valid indices and 2 the first one out of range.
    so->FiltersForChange().resize(2);
    const uint32_t soId = d->AddLayer(Layer::ptr_t(so), 0, 0, 0);

    ActiveLayers a;
    // An empty list is valid, whereas one unknown id among known ones spoils the whole list.
    EXPECT_TRUE(d->ActiveLayersValid(a));
    a.ids = {1, 42};
    EXPECT_FALSE(d->ActiveLayersValid(a));
    a.ids = {1, 3};
    EXPECT_TRUE(d->ActiveLayersValid(a));
    a.mode = 1;
    EXPECT_FALSE(d->ActiveLayersValid(a));
    a.ids = {1};
    EXPECT_FALSE(d->ActiveLayersValid(a)); // no mask
    a.mode = 2;
    EXPECT_FALSE(d->ActiveLayersValid(a)); // no vector mask
    a.mode = 0;
    a.subKind = 1;
    a.indexPath = {0};
    EXPECT_FALSE(d->ActiveLayersValid(a)); // no effects
    a.subKind = 2;
    EXPECT_FALSE(d->ActiveLayersValid(a)); // not a smart object
    a.ids = {soId};
    a.indexPath = {1};
    EXPECT_TRUE(d->ActiveLayersValid(a));
    a.indexPath = {2};
    EXPECT_FALSE(d->ActiveLayersValid(a));

    // SameLayers ignores the selection id and the path nodes, so b still matches after both
    // change. The index path does count: {2} against {1} is a difference.
    ActiveLayers b = a;
    b.selectionId = 9;
    b.pathNodes[0] = {1};
    EXPECT_TRUE(DocumentData::SameLayers(a, b));
    b.indexPath = {1};
    EXPECT_FALSE(DocumentData::SameLayers(a, b));
    b.Clear();
    EXPECT_TRUE(b.ids.empty());
    EXPECT_EQ(b.selectionId, 0);
    EXPECT_TRUE(b.pathNodes.empty());
    b.nodeMode = false;
    // b was just cleared, so after the swap a must hold its nodeMode and b must hold the ids that
    // a had.
    b.swap(a);
    EXPECT_EQ(a.nodeMode, false);
    EXPECT_EQ(b.ids, std::vector<uint32_t>{soId});
}

TEST(DocumentData, FilterMaskIds)
{
    DocumentData d;
    SmartObjectLayer so;
    so.SetId(0x12);
    // The low bits carry the layer's id and a counter starts at bit 24, so layer 0x12 begins with
    // 0x1000012. The lowest free counter wins: with 1 and 3 taken it is 2, and with 1, 2 and 3
    // taken it is 4.
    EXPECT_EQ(d.MakeFilterMaskId(so), 0x1000012);
    auto maskOf = [](int id) { return selection(id); };
    // Four filters are made at once, so the first lookup also meets a filter whose mask is still
    // null.
    so.FiltersForChange().resize(4);
    so.FiltersForChange()[0].mask = maskOf(0x1000012);
    so.FiltersForChange()[1].mask = maskOf(0x3000012);
    so.FiltersForChange()[2].mask = maskOf(0x2000099); // another layer's
    EXPECT_EQ(d.MakeFilterMaskId(so), 0x2000012);
    so.FiltersForChange()[3].mask = maskOf(0x2000012);
    EXPECT_EQ(d.MakeFilterMaskId(so), 0x4000012);
}

TEST(DocumentData, ResolutionTable)
{
    // Unit 3 is per centimetre and is multiplied by 2.54: 118.11 becomes 299.9994. Unit 2 is taken
    // as it stands. A missing unit or a zero, negative or non-numeric value sends both axes back
    // to 72, even if the other axis is fine.
    struct Row {
        QVariant x, y, unit;
        DPoint want;
    } rows[] = {
        {118.11, 118.11, 3, {299.9994, 299.9994}},
        {300, 150, 2, {300, 150}},
        {300, 150, QVariant(), {72, 72}},
        {0, 150, 2, {72, 72}},
        {-5, 150, 2, {72, 72}},
        {QStringLiteral("abc"), 150, 2, {72, 72}},
    };
    for (const Row& r : rows) {
        DocumentData d;
        d.SetMetaData(MetaData::ptr_t(new MetaData()));
        auto& s = d.MetaSectionForChange("/STD");
        s->SetValue("XResolution", r.x);
        s->SetValue("YResolution", r.y);
        // An invalid QVariant in the table means the entry is left out of the section altogether.
        if (r.unit.isValid())
            s->SetValue("ResolutionUnit", r.unit);
        EXPECT_NEAR(d.Resolution().x, r.want.x, 1e-9);
        EXPECT_NEAR(d.Resolution().y, r.want.y, 1e-9);
    }
    DocumentData noStd;
    noStd.SetMetaData(MetaData::ptr_t(new MetaData()));
    EXPECT_EQ(noStd.Resolution(), (DPoint{72, 72}));
}

TEST(DocumentData, ThumbnailKeysAndSerials)
{
    DocumentData d;
    Layer::ptr_t l = rasterLayer(12);
    // Two keys for the same unchanged layer still differ, because a serial number after the '@'
    // goes up by one with each key made.
    const QString k1 = DocumentData::ThumbnailKey(d, *l);
    const QString k2 = DocumentData::ThumbnailKey(d, *l);
    // Both tags are written in hexadecimal, but the layer id between the second colon and the '@'
    // is decimal.
    const QString prefix =
        QStringLiteral("Thumbnail_%1:%2:12@").arg(QString::number(d.tag(), 16), QString::number(l->tag(), 16));
    EXPECT_TRUE(k1.startsWith(prefix)) << k1.toStdString();
    EXPECT_EQ(DocumentData::ThumbnailSerial(k2), DocumentData::ThumbnailSerial(k1) + 1);
    Selection s;
    s.SetId(3);
    EXPECT_TRUE(DocumentData::ThumbnailKey(d, s).contains(QStringLiteral(":3@")));

    // The serial is the number after the last '@', so x@y@5 gives 5. No '@', nothing after it or
    // trailing letters as in 5y give 0.
    const std::pair<QString, int> serials[] = {
        {"Thumbnail_a:b:1@17", 17}, {"abc", 0}, {"", 0}, {"x@y@5", 5}, {"x@5y", 0}, {"x@", 0},
    };
    for (const auto& [key, n] : serials)
        EXPECT_EQ(DocumentData::ThumbnailSerial(key), n) << key.toStdString();
}

TEST(DocumentData, SetThumbnailByKind)
{
    DocumentData::ptr_t d = sampleDocument();
    Layer::ptr_t& one = d->RootForChange().FindLayerForChange(1);
    one.Detach();
    one->MaskForChange() = channelWith({8, 8}, {});
    one->VectorMaskForChange() = DocPath::ptr_t(new DocPath());
    d->AddSelection(selection(4), 0, 0);
    DocPath::ptr_t p(new DocPath());
    p->SetId(2);
    d->PathsForChange().push_back(p);

    QImage big(1000, 500, QImage::Format_ARGB32);
    big.fill(Qt::blue);
    // The first argument selects the target: 0 the layer's pixels, 1 its mask, 2 its vector mask,
    // 3 a selection, 4 a document path. The second is the id within that kind. A 1000 by 500 image
    // is scaled to 256 by 128; 200 by 100 is stored unscaled.
    d->SetThumbnail(0, 1, big, QString());
    QImage t = one->Thumbnail(false, -1);
    EXPECT_EQ(t.size(), QSize(256, 128));
    EXPECT_TRUE(t.text("Thumbnail").startsWith(QStringLiteral("Thumbnail_")));
    EXPECT_TRUE(t.text("Thumbnail").contains(QStringLiteral(":1@")));

    QImage small(200, 100, QImage::Format_ARGB32);
    small.fill(Qt::green);
    d->SetThumbnail(1, 1, small, "mk");
    EXPECT_EQ(one->Thumbnail(true, -1).size(), QSize(200, 100));
    EXPECT_EQ(one->ThumbnailKey(true), QStringLiteral("mk"));
    d->SetThumbnail(1, 3, small, "none"); // layer 3 has no mask
    EXPECT_TRUE(d->FindLayer(3)->Thumbnails(true).IsEmpty());
    // Id 0 addresses the root group, which can have a thumbnail like other layers.
    d->SetThumbnail(0, 0, small, "root");
    EXPECT_EQ(d->Root()->ThumbnailKey(false), QStringLiteral("root"));
    d->SetThumbnail(2, 1, small, "vm");
    EXPECT_EQ(one->VectorMask()->ThumbnailKey(), QStringLiteral("vm"));
    d->SetThumbnail(3, 4, small, "sel");
    EXPECT_EQ(d->FindSelection(4)->ThumbnailKey(), QStringLiteral("sel"));
    d->SetThumbnail(4, 2, small, QString());
    EXPECT_TRUE(p->ThumbnailKey().contains(QStringLiteral(":2@")));
    d->SetThumbnail(9, 1, small, "x");  // unknown kind: nothing
    d->SetThumbnail(3, 99, small, "x"); // missing object: nothing
}
