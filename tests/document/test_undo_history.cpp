// The undo history tree: random sequences of transactions (pixels, selections,
// metadata; merges; rollbacks), history moves, isolation groups of every kind
// ended by accept, reject or flatten, limits and installations, checked after
// every step against a plain model (named contents in nested lists with
// cursors). Also: refused moves change nothing, and the text markup.
#include "DocFixture.h"
#include "PaintHistory.h"

#include "datastorage/ConstantTileCache.h"

#include "document/workspace/SceneGraphStandIn.h"
#include "document/model/Selection.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

using namespace DocTest;

namespace {

// Layer ids run from 1 to this count. makeDocument creates them, contentOf reads them back and
// change() picks among them, so the three must agree.
constexpr int kLayers = 3;
constexpr ISize kLayerSize{8, 8};

// ---- the document side ----

DocumentData::ptr_t makeDocument(int seed)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(kLayerSize); // layers cover the canvas: validation keeps their planes
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    d->MetaSectionForChange("/STD")->SetValue("Serial", seed);
    for (int i = 1; i <= kLayers; ++i) {
        Layer::ptr_t l = rasterLayer(uint32_t(i), QStringLiteral("L%1").arg(i), kLayerSize, {0, 0, 8, 8});
        // Seed 7 gives alpha values 8, 9 and 10. With at most 199 + 3 = 202 the value fits in a
        // byte.
        uint8_t v = uint8_t(seed % 200 + i);
        static_cast<RasterLayer&>(*l).PixelsForChange()->writableChannel(kChAlpha)->fill({0, 0, 8, 8}, &v);
        d->AddLayer(l, 0, 0, 0);
    }
    return d;
}

// Reduces a document to a short string that can be compared with the model. makeDocument(1) yields
// "2,3,4,m1", and each selection appends its name, as in "|S5". A null document is "-", the
// model's default base.
std::string contentOf(const DocumentData* d)
{
    if (!d)
        return "-";
    std::string s;
    for (int i = 1; i <= kLayers; ++i) {
        const auto& l = static_cast<const RasterLayer&>(*d->FindLayer(uint32_t(i)));
        uint8_t v = 0;
        // Fills in these tests cover the whole 8 x 8 plane, so one value describes a layer. The
        // lookup above is not checked: layers 1 to kLayers must exist.
        l.Pixels().channel(kChAlpha)->isUniform(&v);
        s += std::to_string(v) + ",";
    }
    s += "m" + d->MetaSection("/STD")->Value("Serial").toString().toStdString();
    for (const auto& sel : d->Selections())
        s += "|" + sel->Name().toStdString();
    return s;
}

// ---- the model ----

struct MNode;
struct MModel;
// One step in a node's list. Kind 0 is an ordinary step or a group, 1 the opening, 2 a checkpoint
// and 3 an auto save. The group pointer is null unless the entry holds a nested list; its content
// is then the group's base until an accept replaces it.
struct MEntry {
    std::string content;
    QString name;
    int kind = 0;
    std::shared_ptr<MNode> group;
};
// A list of entries with a cursor; the root has id 0. An active of -1 means that the base content
// is current. For an entered group, saved is the whole model as it was before entering and
// savedIndex the parent's cursor at that time.
struct MNode {
    int id = 0;
    int kind = 0;
    std::string base = "-";
    std::vector<MEntry> entries;
    int active = -1;
    std::shared_ptr<const MModel> saved;
    int savedIndex = -1;
};
// The node with id pos holds the current position and must lie on the chain of active entries. A
// limit of -1 means unlimited.
struct MModel {
    std::shared_ptr<MNode> root = std::make_shared<MNode>();
    int pos = 0;
    int limit = -1;
};

// The copy constructor shares the nested groups, so they are cloned one by one; otherwise a saved
// model would change along with the running one. The saved models stay shared, which works because
// they are cloned again before being restored.
std::shared_ptr<MNode> cloneNode(const MNode& n)
{
    auto c = std::make_shared<MNode>(n);
    for (MEntry& e : c->entries)
        if (e.group)
            e.group = cloneNode(*e.group);
    return c;
}
MModel cloneModel(const MModel& m) { return MModel{cloneNode(*m.root), m.pos, m.limit}; }

// Follows the active entries from the root down to the position. The nodes are returned for
// changing even though the model is const. The pointers belong to the current tree and dangle once
// m is assigned a restored one.
std::vector<MNode*> activePath(const MModel& m)
{
    std::vector<MNode*> path;
    for (MNode* n = m.root.get(); n;) {
        path.push_back(n);
        // The test for a negative cursor comes before the indexing, which it guards.
        if (n->id == m.pos || n->active < 0 || !n->entries[std::size_t(n->active)].group)
            break;
        n = n->entries[std::size_t(n->active)].group.get();
    }
    return path;
}

bool contains(const MNode& n, int id)
{
    if (n.id == id)
        return true;
    for (const MEntry& e : n.entries)
        if (e.group && contains(*e.group, id))
            return true;
    return false;
}

// Path from the root to a node anywhere in the tree, active or not. If the id is absent the result
// is the root alone, so a caller that is not sure must compare the last node's id.
std::vector<MNode*> pathTo(const MModel& m, int id)
{
    std::vector<MNode*> path{m.root.get()};
    while (path.back()->id != id) {
        MNode* next = nullptr;
        for (MEntry& e : path.back()->entries)
            if (e.group && contains(*e.group, id)) {
                next = e.group.get();
                break;
            }
        if (!next)
            break;
        path.push_back(next);
    }
    return path;
}

std::string current(const MModel& m)
{
    const MNode* n = activePath(m).back();
    return n->active >= 0 ? n->entries[std::size_t(n->active)].content : n->base;
}

// Leading entries the root never loses (opening and checkpoints).
int kept(const MNode& n)
{
    // Counting stops at the first ordinary entry: a root with a checkpoint, the opening and a
    // Paint step gives 2. Groups have no protected entries and give 0.
    int k = 0;
    if (n.id == 0)
        while (k < int(n.entries.size()) && n.entries[std::size_t(k)].kind != 0)
            ++k;
    return k;
}

// Erases entries from first on; the root keeps its leading entries.
void eraseFrom(MNode& n, int first)
{
    if (first >= int(n.entries.size()))
        return;
    // In a group everything may go. Erasing from 0 leaves the cursor at -1, on the base.
    if (n.id != 0) {
        n.entries.resize(std::size_t(first));
        n.active = first - 1;
        return;
    }
    // In the root, first is raised to the protected count. With 2 protected entries out of 4 and
    // first = 1, entries 2 and 3 go and the cursor lands on 1. If nothing is left to erase, the
    // cursor stays where it was.
    const int u = std::max(first, kept(n));
    if (u >= int(n.entries.size()))
        return;
    n.entries.resize(std::size_t(u));
    n.active = std::min(u, int(n.entries.size()) - 1);
}

// Erases node path[i]'s entries from first on and every redo tail above it.
void cutTails(const std::vector<MNode*>& path, std::size_t i, int first)
{
    // Ancestors are cut behind their active entry, so the entry that leads down to path[i]
    // survives.
    eraseFrom(*path[i], first);
    while (i-- > 0)
        eraseFrom(*path[i], path[i]->active + 1);
}

// Makes room for one entry about to be appended, so it runs before the push. With limit 3 and 3
// removable entries, one is dropped and the push brings the count back to 3. The oldest removable
// entries go first. The cursor set here is provisional, since both callers move it to the new
// entry.
void trim(const MModel& m, MNode& n)
{
    const int k = kept(n);
    const int removable = int(n.entries.size()) - k;
    if (m.limit == -1 || removable < m.limit)
        return;
    const int drop = removable - m.limit + 1;
    n.entries.erase(n.entries.begin() + k, n.entries.begin() + k + drop);
    n.active = n.id == 0 ? std::min(k, int(n.entries.size()) - 1) : -1;
}

// Records a finished transaction at the position. Redo tails are cut before trimming, so that
// entries about to vanish do not count against the limit.
void commit(MModel& m, const std::string& content, const QString& name, bool merge)
{
    auto path = activePath(m);
    MNode& n = *path.back();
    const int a = n.active;
    int start = a + 1;
    // A merge replaces the active entry instead of following it, but only an ordinary one of the
    // same name. With Open, Paint, Fill and the cursor on Paint, a merged Paint erases both steps
    // and takes index 1.
    if (merge && a >= 0 && n.entries[std::size_t(a)].kind == 0 && n.entries[std::size_t(a)].name == name)
        start = a;
    cutTails(path, path.size() - 1, start);
    trim(m, n);
    n.entries.push_back({content, name, 0, nullptr});
    n.active = int(n.entries.size()) - 1;
}

// Finds a node again by id after the tree was replaced, when older pointers are no longer usable.
// Null if the node is not on the active path.
MNode* findActive(const MModel& m, int id)
{
    for (MNode* n : activePath(m))
        if (n->id == id)
            return n;
    return nullptr;
}

// Moves the cursor, leaving and entering groups as needed. The move must be possible, which move()
// works out beforehand. Index -1 selects the node's base.
void setPosition(MModel& m, int id, int index)
{
    auto a = activePath(m);
    if (id == m.pos) {
        a.back()->active = index;
        return;
    }
    auto b = pathTo(m, id);
    // u becomes the depth of the last node that both paths share; the root is common to both.
    std::size_t u = 0;
    while (u + 1 < a.size() && u + 1 < b.size() && a[u + 1] == b[u + 1])
        ++u;
    // The position leaves a group. Going from root > G1 > G2 to the root restores what G1 saved on
    // entry, which also undoes whatever happened in G2.
    if (a.size() > u + 1) {
        const MNode* left = a[u + 1];
        // These values and the clone are taken before m is overwritten, because that assignment
        // may free the node left points to.
        const int keepId = a[u]->id, keepIndex = left->savedIndex;
        MModel restored = cloneModel(*left->saved);
        // The limit is a setting and not part of the history, so a restored tree takes over the
        // present one.
        restored.limit = m.limit;
        m = restored;
        m.pos = keepId;
        findActive(m, keepId)->active = keepIndex;
        // The old path pointed into the replaced tree.
        b = pathTo(m, id);
    }
    // Descends one group at a time. Each parent's cursor is put on the entry that holds the next
    // group, and the state is then saved for leaving it again.
    for (std::size_t i = u; i + 1 < b.size(); ++i) {
        int e = -1;
        for (std::size_t k = 0; k < b[i]->entries.size(); ++k)
            if (b[i]->entries[k].group.get() == b[i + 1])
                e = int(k);
        b[i]->active = e;
        b[i + 1]->savedIndex = e;
        // The clone is complete before the assignment, so the saved model never contains itself.
        b[i + 1]->saved = std::make_shared<const MModel>(cloneModel(m));
    }
    b.back()->active = index;
    m.pos = id;
}

// Opens a group as a new entry behind the cursor and moves the position into it. The group starts
// from the content current at that moment.
void createGroup(MModel& m, int id, int kind, const QString& name)
{
    auto path = activePath(m);
    MNode& at = *path.back();
    auto g = std::make_shared<MNode>();
    g->id = id;
    g->kind = kind;
    g->base = current(m);
    g->savedIndex = at.active;
    // Saved before the cut and the trim below, so leaving or rejecting the group brings back the
    // redo tail. With A, B, C and the cursor on A, the saved list has all three while the running
    // one becomes A, G.
    g->saved = std::make_shared<const MModel>(cloneModel(m));
    cutTails(path, path.size() - 1, at.active + 1);
    trim(m, at);
    at.entries.push_back({g->base, name, 0, g});
    at.active = int(at.entries.size()) - 1;
    m.pos = id;
}

// Ends the group with this id and those nested inside it. The id must belong to a group on the
// active path, since the search below has no other end.
void endGroup(MModel& m, int id, bool accept, bool flatten)
{
    auto path = activePath(m);
    std::size_t k = 1;
    while (path[k]->id != id)
        ++k;
    const int kind = path[k]->kind;
    // Rejecting restores the state from before the group was entered; nested groups disappear with
    // the replaced tree.
    if (!accept) {
        const int parentId = path[k - 1]->id, savedIndex = path[k]->savedIndex;
        MModel restored = cloneModel(*path[k]->saved);
        restored.limit = m.limit;
        m = restored;
        m.pos = parentId;
        findActive(m, parentId)->active = savedIndex;
        return;
    }
    // Works from the innermost group outwards, so each parent already holds its nested result when
    // its own turn comes. As k is at least 1, the unsigned index cannot wrap.
    for (std::size_t i = path.size() - 1; i >= k; --i) {
        MNode& g = *path[i];
        MNode& p = *path[i - 1];
        m.pos = p.id;
        // Kinds 0 and 4 keep the steps up to the cursor, kind 2 keeps no group at all, and the
        // others keep the steps before the active one. Flattening treats each group as kind 2.
        const int v = flatten ? 2 : g.kind;
        std::vector<MNode*> upToP(path.begin(), path.begin() + long(i));
        if (g.active >= 0 || v == 4) {
            g.saved.reset();
            g.savedIndex = -1;
            MEntry& own = p.entries[std::size_t(p.active)];
            // The result is read before the group is shortened, which moves its cursor.
            own.content = g.active >= 0 ? g.entries[std::size_t(g.active)].content : g.base;
            // With steps A, B, C and the cursor on B, kinds 0 and 4 keep A and B. Kinds 1 and 3
            // keep only A, because the parent's entry now carries B's content.
            eraseFrom(g, (v == 0 || v == 4) ? g.active + 1 : g.active);
            cutTails(upToP, upToP.size() - 1, p.active + 1);
            // Dropping the pointer may free g, so nothing may use g after this. Kind 4 keeps its
            // group even when it is empty.
            if ((g.entries.empty() || v == 2) && v != 4)
                own.group.reset();
        } else {
            // A group whose cursor is on its base has no result, so its entry goes too, together
            // with the redo tail behind it.
            cutTails(upToP, upToP.size() - 1, p.active);
        }
    }
    // After a kind 3 group, a root with just the opening and one step is folded into the opening.
    // The opening keeps its name and kind but takes the step's content, which also becomes the
    // base.
    MNode& r = *m.root;
    if (kind == 3 && m.pos == 0 && r.entries.size() == 2 && r.entries[0].kind == 1) {
        r.entries[0].content = r.entries[1].content;
        r.entries.pop_back();
        r.base = r.entries[0].content;
        r.active = 0;
    }
}

// ---- comparison ----

std::string dump(const UndoRedo& n)
{
    // Must format exactly like the overload for the model, because check() compares the two
    // strings. A fresh history of makeDocument(1) reads "{0 k0 a0 b2,3,4,m1: [Open/1/2,3,4,m1]}".
    // Saved trees are not printed; differences there show up once one is restored.
    std::string s = "{" + std::to_string(n.id) + " k" + std::to_string(n.kind) + " a" + std::to_string(n.active) +
                    " b" + contentOf(n.base.get()) + ":";
    for (const UndoRedoEntry& e : n.entries) {
        s += " [" + e.name.toStdString() + "/" + std::to_string(e.kind) + "/" + contentOf(e.snapshot.get());
        if (e.group)
            s += dump(*e.group);
        s += "]";
    }
    return s + "}";
}
std::string dump(const MNode& n)
{
    std::string s = "{" + std::to_string(n.id) + " k" + std::to_string(n.kind) + " a" + std::to_string(n.active) +
                    " b" + n.base + ":";
    for (const MEntry& e : n.entries) {
        s += " [" + e.name.toStdString() + "/" + std::to_string(e.kind) + "/" + e.content;
        if (e.group)
            s += dump(*e.group);
        s += "]";
    }
    return s + "}";
}

// Collects the documents that the history keeps alive. Saved trees count as well, since they hold
// snapshots that the running tree may have cut already. The set absorbs documents that are reached
// more than once.
void reachable(const UndoRedo& n, std::set<const DocumentData*>& out)
{
    if (n.base)
        out.insert(n.base.get());
    if (n.savedTree)
        reachable(*n.savedTree, out);
    for (const UndoRedoEntry& e : n.entries) {
        if (e.snapshot)
            out.insert(e.snapshot.get());
        if (e.group)
            reachable(*e.group, out);
    }
}

// ---- the run ----

// Drives the tree directly or, with a workspace, through its transactions,
// history moves, groups, limits and installations (flattening is the tree's
// alone there).
struct HistoryRun {
    std::mt19937 rng;
    WorkSpace::ptr_t ws;
    UndoRedoTree ownTree;
    // Refers either to the workspace's history or to ownTree. Both are declared before it because
    // members are initialised in declaration order.
    UndoRedoTree& tree;
    MModel model;
    DocumentData::ptr_t slot;
    // QPointer does not keep its object alive and turns null when the object is destroyed, which
    // lets check() see which documents still exist.
    std::vector<QPointer<DocumentData>> everyDocument;
    // Content of each committed document at commit time. check() compares it again later, so an
    // edit that writes into a shared snapshot is noticed.
    std::map<const DocumentData*, std::string> committed;
    int serial = 0;

    HistoryRun(unsigned seed, bool throughWorkSpace)
        : rng(seed),
          ws(throughWorkSpace ? new WorkSpace(3, false, std::make_unique<SceneGraphStandIn>(3, false)) : nullptr),
          tree(ws ? ws->HistoryForChange() : ownTree)
    {}
    // The workspace's slot, after each of its operations.
    void sync()
    {
        if (ws)
            slot = ws->Document();
    }
    // Yields 0 to n - 1; n must be positive. The generator's raw output is fixed by the standard,
    // so a seed and step number reproduce a failure.
    int pick(int n) { return int(rng() % unsigned(n)); }

    void track() { everyDocument.emplace_back(slot.get()); }

    // Starts a new history from zero to two checkpoints followed by the document to open, and
    // builds the matching model. The limit carries over to both sides.
    void install()
    {
        DocumentList list;
        const int checkpoints = pick(3);
        MModel m;
        m.limit = model.limit;
        for (int i = 0; i < checkpoints; ++i) {
            const bool autoSave = pick(2) == 0;
            list.documents.push_back(
                {makeDocument(++serial), autoSave ? QString("$AUTO_SAVE$") : QString("C%1").arg(i)});
            everyDocument.emplace_back(list.documents.back().first.get());
            m.root->entries.push_back({contentOf(list.documents.back().first.get()),
                                       autoSave ? QString("Auto Save") : QString("C%1").arg(i), autoSave ? 3 : 2,
                                       nullptr});
        }
        list.documents.push_back({makeDocument(++serial), QString()});
        everyDocument.emplace_back(list.documents.back().first.get());
        // The old history goes: its snapshots' addresses may be reused.
        committed.clear();
        if (ws) {
            // The run gives up its own reference first, so that it does not keep the old document
            // alive.
            slot.reset();
            ws->SetDocuments(list, {}, true);
            // Installed documents without a profile are copies that carry
            // the working profile.
            for (const UndoRedoEntry& e : ws->History().Root()->entries)
                everyDocument.emplace_back(e.snapshot.get());
            sync();
        } else {
            UndoRedoTree fresh;
            fresh.SetLimit(tree.Limit());
            slot = fresh.InitFromDocuments(list).first;
            // The old history moves into the local tree and is destroyed at the end of this block.
            tree.swap(fresh);
        }
        m.root->base = contentOf(slot.get());
        m.root->entries.push_back({m.root->base, QString("Open"), 1, nullptr});
        m.root->active = int(m.root->entries.size()) - 1;
        model = m;
    }

    void change()
    {
        const int what = pick(3);
        if (ws) {
            if (what == 0) {
                uint8_t v = uint8_t(1 + pick(250));
                ws->LayerPixelsForChange(1 + pick(kLayers))->writableChannel(kChAlpha)->fill({0, 0, 8, 8}, &v);
            } else if (what == 1) {
                DocumentData::ptr_t& d = ws->DocumentForChange();
                d.Detach();
                MetaDataSection::ptr_t& s = d->MetaSectionForChange("/STD");
                s.Detach();
                s->SetValue("Serial", ++serial);
            } else {
                Selection::ptr_t sel(new Selection());
                sel->SetName(QStringLiteral("S%1").arg(++serial));
                ws->AddSelection(sel, false);
            }
            everyDocument.emplace_back(ws->Document().get());
            return;
        }
        // Without the workspace the run has to do the copying itself: the document, then the layer
        // or section, then the plane, each before it is written. Otherwise the edit would reach
        // the snapshots in the history.
        slot.Detach();
        if (what == 0) {
            Layer::ptr_t& l = slot->RootForChange().FindLayerForChange(uint32_t(1 + pick(kLayers)));
            l.Detach();
            auto& px = static_cast<RasterLayer&>(*l).PixelsForChange();
            if (px->refCount() > 1)
                px = RasterLayer::PlanePtr(new PixelPlane(*px));
            uint8_t v = uint8_t(1 + pick(250));
            px->writableChannel(kChAlpha)->fill({0, 0, 8, 8}, &v);
        } else if (what == 1) {
            MetaDataSection::ptr_t& s = slot->MetaSectionForChange("/STD");
            s.Detach();
            s->SetValue("Serial", ++serial);
        } else {
            Selection::ptr_t sel(new Selection());
            sel->SetName(QStringLiteral("S%1").arg(++serial));
            slot->AddSelection(sel, 0, 0);
        }
        track();
    }

    void transaction()
    {
        const QString name = pick(2) ? QString("Paint") : QString("Fill");
        const bool merge = pick(3) == 0;
        // Comparing addresses is enough: the history still holds this document, so its address
        // cannot be reused during the transaction.
        const DocumentData* before = slot.get();
        if (ws) {
            slot.reset();
            ASSERT_TRUE(ws->BeginTransaction(name, {}, merge ? 0x20 | 18 : 18));
        } else {
            UndoRedoEntry e;
            e.snapshot = slot;
            e.name = name;
            ASSERT_TRUE(tree.BeginTransaction(e, merge));
        }
        const int edits = pick(3); // none: a no-op commit
        for (int i = 0; i < edits; ++i)
            change();
        // One transaction in six is rolled back, and must return the very same document and not
        // merely an equal one. The model is left alone.
        if (pick(6) == 0) {
            ASSERT_TRUE(ws ? ws->RollbackTransaction() : tree.AbortTransaction(slot));
            sync();
            EXPECT_EQ(slot.get(), before);
            return;
        }
        const DocumentData* after = ws ? ws->Document().get() : slot.get();
        // Without an edit the document is still the same object, and the commit must not add an
        // entry.
        if (after != before) {
            commit(model, contentOf(after), name, merge);
            committed[after] = contentOf(after);
        }
        ASSERT_TRUE(ws ? ws->CommitTransaction() : tree.CommitTransaction(slot));
        sync();
        EXPECT_FALSE(tree.InTransaction());
        if (ws)
            EXPECT_EQ(ws->BusyState(), 0);
    }

    void move()
    {
        auto path = activePath(model);
        MNode* target = path.back();
        if (pick(3) == 0) {
            // Any node reachable from the root (leaves groups, enters others).
            std::vector<MNode*> all;
            std::function<void(MNode*)> walk = [&](MNode* n) {
                all.push_back(n);
                for (MEntry& e : n->entries)
                    if (e.group)
                        walk(e.group.get());
            };
            walk(model.root.get());
            target = all[std::size_t(pick(int(all.size())))];
        }
        const int id = target->id;
        // Ranges from -1, the base, to the last entry.
        const int index = pick(int(target->entries.size()) + 1) - 1;
        // Moving out of a group re-reads the target from the saved tree,
        // whose entry count may differ: predict on a copy first.
        MModel predicted = cloneModel(model);
        predicted.limit = model.limit;
        // Entering a group that lies in a left group's content would not be
        // found after the restore; the tree refuses, so do the model.
        bool valid = true;
        {
            auto a = activePath(predicted);
            auto b = pathTo(predicted, id);
            std::size_t u = 0;
            while (u + 1 < a.size() && u + 1 < b.size() && a[u + 1] == b[u + 1])
                ++u;
            // Only leaving a group restores a saved tree, so only then can a target drawn from the
            // present tree be missing or have fewer entries.
            if (id != predicted.pos && a.size() > u + 1) {
                MModel restored = cloneModel(*a[u + 1]->saved);
                auto nb = pathTo(restored, id);
                if (nb.back()->id != id)
                    valid = false;
                else {
                    MNode* t = nb.back();
                    int active = t->active;
                    if (t->id == a[u]->id)
                        active = a[u + 1]->savedIndex;
                    // For a root of Open and G with the position in G, the saved root has only
                    // Open. Index 0 is then accepted and index 1 refused.
                    if (index != active && index >= int(t->entries.size()))
                        valid = false;
                }
            }
        }
        const bool ok = tree.SetPosition(id, index);
        EXPECT_EQ(ok, valid) << id << "[" << index << "]";
        if (ok)
            setPosition(model, id, index);
        if (ws) {
            // The tree was moved directly, so the workspace has to take over the new position
            // before its document is read.
            if (ok)
                ws->UseUndoPosition();
            sync();
        } else {
            slot = tree.CurrentEntry().snapshot;
        }
    }

    void group()
    {
        const int kind = pick(5);
        const bool named = pick(4) != 0;
        const QString name = QStringLiteral("G%1").arg(++serial);
        const int id = ws ? ws->CreateIsolationGroup(name, QString(), named ? "Filter" : "", kind)
                          : tree.CreateIsolationGroup(name, QString(), named ? "Filter" : "", kind);
        EXPECT_EQ(id > 0, named);
        EXPECT_EQ(tree.PositionId(), id);
        // When named is false the model expects kind 2, so an accept keeps only the result.
        createGroup(model, id, named ? kind : 2, name);
    }

    void endGroup()
    {
        auto path = activePath(model);
        if (path.size() < 2)
            return;
        // Picks a group on the active path, never the root. Choosing an outer one ends the inner
        // ones with it.
        const int id = path[std::size_t(1 + pick(int(path.size()) - 1))]->id;
        const int how = pick(ws ? 2 : 3); // 0 accept, 1 reject, 2 flatten
        if (ws) {
            ASSERT_TRUE(ws->EndIsolationGroup(id, how != 1));
            sync();
        } else {
            ASSERT_TRUE(tree.EndIsolationGroup(id, how != 1, how == 2));
            slot = tree.CurrentEntry().snapshot;
        }
        ::endGroup(model, id, how != 1, how == 2);
    }

    void check(int step)
    {
        ASSERT_EQ(dump(*tree.Root()) + " @" + std::to_string(tree.PositionId()),
                  dump(*model.root) + " @" + std::to_string(model.pos))
            << "step " << step;
        // The slot has to be the snapshot object itself, not a copy with equal content.
        EXPECT_EQ(slot.get(), tree.CurrentEntry().snapshot.get());
        EXPECT_EQ(contentOf(slot.get()), current(model));
        std::set<const DocumentData*> live;
        reachable(*tree.Root(), live);
        live.insert(slot.get());
        if (ws) // the scene graph holds the document it last rendered
            live.insert(static_cast<SceneGraphStandIn*>(ws->SceneGraph())->Document().get());
        live.erase(nullptr);
        std::set<const DocumentData*> alive;
        for (const auto& p : everyDocument)
            if (p)
                alive.insert(p.data());
        // Works in both directions: an extra document in alive is one that nothing in the history
        // accounts for, and an extra one in live was never tracked.
        EXPECT_EQ(alive, live) << "step " << step;
        for (auto it = committed.begin(); it != committed.end();) {
            // Destroyed documents are removed before the comparison below would dereference them.
            if (!alive.count(it->first)) {
                it = committed.erase(it);
                continue;
            }
            EXPECT_EQ(contentOf(it->first), it->second);
            ++it;
        }
    }
};

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps references to argc and argv, so they are static and live as long
        // as it does.
        static int argc = 1;
        static char name[] = "test_undo_history";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

class UndoHistoryRuns : public ::testing::TestWithParam<bool> {};

TEST_P(UndoHistoryRuns, RandomSequencesFollowThePlainModel)
{
    const bool throughWorkSpace = GetParam();
    ensureApplication();
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const unsigned seeds = 6; // the sanitizer pass checks memory, the release pass breadth
#else
    const unsigned seeds = 40;
#endif
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        HistoryRun run(seed, throughWorkSpace);
        run.install();
        run.check(0);
        // Stops at the first failure, because once model and tree differ the later steps say
        // nothing new.
        for (int step = 1; step <= 250 && !::testing::Test::HasFailure(); ++step) {
            // Out of 20, 9 values run a transaction, 4 a move, 2 open a group, 2 end one and 1
            // sets a limit. Value 18 installs anew one time in three, about four times in 250
            // steps; otherwise the step only repeats the check.
            const int op = run.pick(20);
            if (op < 9)
                run.transaction();
            else if (op < 13)
                run.move();
            else if (op < 15)
                run.group();
            else if (op < 17)
                run.endGroup();
            else if (op < 18) {
                const int limit = run.pick(5);
                if (run.ws)
                    run.ws->SetUndoLimit(limit);
                else
                    run.tree.SetLimit(limit);
                // A limit of 0 means unlimited. The model trims nothing here; a smaller limit
                // takes effect with the next commit or group.
                run.model.limit = limit <= 0 ? -1 : limit;
            } else if (op < 19 && run.pick(3) == 0)
                run.install();
            run.check(step);
        }
        ASSERT_FALSE(::testing::Test::HasFailure()) << "seed " << seed;
        // Nothing outlives the history.
        run.slot.reset();
        // In a workspace run, tree refers into this object, so it must not be used from here on.
        run.ws.reset();
        UndoRedoTree empty;
        run.ownTree.swap(empty);
        empty = UndoRedoTree();
        for (const auto& p : run.everyDocument)
            EXPECT_TRUE(p.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(TreeAndWorkSpace, UndoHistoryRuns, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ThroughWorkSpace" : "OnTheTree"; });

TEST(UndoHistory, RefusedMovesAndEndsChangeNothing)
{
    UndoRedoTree tree;
    DocumentList list;
    list.documents.push_back({makeDocument(1), QString()});
    DocumentData::ptr_t slot = tree.InitFromDocuments(list).first;
    for (int i = 0; i < 3; ++i) {
        UndoRedoEntry e;
        e.snapshot = slot;
        e.name = "Step";
        tree.BeginTransaction(e, false);
        // Detaching gives the slot its own document, so the commit sees a change although the
        // content is equal.
        slot.Detach();
        tree.CommitTransaction(slot);
    }
    const int g = tree.CreateIsolationGroup("G", {}, "Filter", 0);
    const std::string before = dump(*tree.Root());
    // Unknown node, index out of range here and after leaving the group,
    // unknown group, no transaction to close, a transaction without document.
    EXPECT_FALSE(tree.SetPosition(g, 99));
    // The position is in the group, so this move would have to leave it. The refusal must come
    // before anything is restored.
    EXPECT_FALSE(tree.SetPosition(0, 99));
    EXPECT_FALSE(tree.SetPosition(12345, 0));
    EXPECT_FALSE(tree.EndIsolationGroup(12345, true, false));
    EXPECT_FALSE(tree.EndIsolationGroup(0, false, false));
    EXPECT_FALSE(tree.CommitTransaction(slot));
    EXPECT_FALSE(tree.AbortTransaction(slot));
    EXPECT_FALSE(tree.BeginTransaction(UndoRedoEntry(), false));
    EXPECT_EQ(dump(*tree.Root()), before);
    // The dump does not contain the position, so it is checked separately.
    EXPECT_EQ(tree.PositionId(), g);
    // A second transaction is refused; the first stays open.
    UndoRedoEntry e;
    e.snapshot = slot;
    EXPECT_TRUE(tree.BeginTransaction(e, false));
    EXPECT_FALSE(tree.BeginTransaction(e, false));
    EXPECT_TRUE(tree.InTransaction());
    EXPECT_TRUE(tree.AbortTransaction(slot));
}

TEST(UndoHistory, AcceptStripsTemporarySections)
{
    UndoRedoTree tree;
    DocumentList list;
    list.documents.push_back({makeDocument(1), QString()});
    DocumentData::ptr_t slot = tree.InitFromDocuments(list).first;
    const int g = tree.CreateIsolationGroup("Blur", {}, "Filter", 0);
    UndoRedoEntry e;
    e.snapshot = slot;
    tree.BeginTransaction(e, false);
    slot.Detach();
    slot->MetaSectionForChange("/TMP/FILTER_Blur")->SetValue("Type", "Blur");
    slot->MetaSectionForChange("/TMP/Keep")->SetValue("x", 1);
    tree.CommitTransaction(slot);
    // The slot still holds this document, so the pointer stays valid after the group has ended.
    const DocumentData* inGroup = slot.get();
    ASSERT_TRUE(tree.EndIsolationGroup(g, true, false));
    const DocumentData* result = tree.CurrentEntry().snapshot.get();
    EXPECT_NE(result, inGroup); // the group's own step is untouched
    EXPECT_TRUE(inGroup->MetaSection("/TMP/FILTER_Blur"));
    EXPECT_FALSE(result->MetaSection("/TMP/FILTER_Blur"));
    EXPECT_TRUE(result->MetaSection("/TMP/Keep"));
}

// 200 committed 100 x 100 squares on a 30000 x 30000 RGBA document cost the
// tiles they changed plus a little per step, and a new installation gives all
// of it back. Allocator statistics are meaningless under the sanitizers.
TEST(UndoHistory, PaintStepsCostOnlyTheirTiles)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "allocator statistics need the system allocator";
#endif
    PaintHistory::History h;
    h.install(PaintHistory::makeDocument({30000, 30000}));
    // Measured after the installation, so the bound covers the painting alone.
    const int64_t base = PaintHistory::heapInUse();
    std::mt19937 rng(7);
    int64_t bound = 0;
    for (int i = 0; i < 200; ++i) {
        // The largest corner is 29899, which keeps the whole square inside the canvas.
        const int x = int(rng() % 29900), y = int(rng() % 29900);
        const IRect r{x, y, x + 100, y + 100};
        h.paint(r, uint8_t(1 + i % 250));
        // Four channels of each touched tile plus 64 KiB per step, 12.5 MiB over the 200 steps.
        // One full copy of the four planes would be 3.6 billion elements.
        bound += PaintHistory::tilesTouched(r) * 4 * kTileElements + 64 * 1024;
    }
    const int64_t grown = PaintHistory::heapInUse() - base;
    EXPECT_LE(grown, bound);
    // The old history and its document go; a fresh one costs what the first
    // did, besides the process-wide cache of constant tiles (squares that
    // cover whole tiles leave such tiles behind, a bounded number).
    h.install(PaintHistory::makeDocument({30000, 30000}));
    // Allows 256 bytes beside the elements of each cached tile.
    const int64_t cached = int64_t(ConstantTileCache::instance()->size()) * (kTileElements + 256);
    EXPECT_LE(std::abs(PaintHistory::heapInUse() - base), 64 * 1024 + cached);
    RecordProperty("grown_kb_per_step", int(grown / 1024 / 200));
}

TEST(UndoHistory, TextMarkup)
{
    // n selects the part to read: 0 is the text before the first {TT1}, 1 the text inside it. A
    // {TC} or {TC1} mark supplies the context, which is "UndoRedo" without one.
    struct Case {
        QString source;
        int n;
        bool ok;
        QString text, context;
    };
    const QString edit = QStringLiteral("Edit Smart Filter ( %1 ){TT1}Blur{/TT1}");
    const Case cases[] = {
        {"", 0, false, "", "UndoRedo"},
        {"Open", 0, true, "Open", "UndoRedo"},
        {"Layer{TC}Document", 0, true, "Layer", "Document"},
        {edit, 0, true, "Edit Smart Filter ( %1 )", "UndoRedo"},
        {edit, 1, true, "Blur", "UndoRedo"},
        {"A %1{TT1}B{TC1}Ctx{/TT1}", 1, true, "B", "Ctx"},
    };
    for (const Case& c : cases) {
        QString context, text;
        EXPECT_EQ(UndoRedo::ParseText(c.source, context, text, c.n), c.ok) << c.source.toStdString();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(context, c.context);
    }
    // Preset values show that asking for a part that does not exist leaves the text as it was.
    QString context = "keep", text = "keep";
    EXPECT_FALSE(UndoRedo::ParseText(edit, context, text, 2));
    EXPECT_EQ(text, "keep");
    // For display, the {TT1} part takes the place of %1.
    EXPECT_EQ(UndoRedo::DisplayText(edit), "Edit Smart Filter ( Blur )");
}

} // namespace
