// Random layer trees built through DocumentData against a plain recursive
// model: insertion, lookups, parents, visibility, locks, id allocation, the
// active-layer normalisation and the visitors' stop rule.
#include "DocFixture.h"

#include "cmm/LogCapture.h"
#include "document/model/LayerQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace DocTest;

namespace {

// Grows random layer trees step by step, in parallel in DocumentData and in a plain tree of Nodes,
// and compares every query after each insertion. Each insertion goes into a clone of the document,
// so the previous snapshot can be checked for changes as well. SimVisit and Recorder run the same
// walk on the model and on the real tree. Once a tree is grown, random selections are normalised
// on both sides.
struct Node {
    uint32_t id = 0;
    bool group = false;
    bool visible = true;
    uint32_t locks = 0;
    Node* parent = nullptr;
    // Children are owned here and parent is a plain back pointer. Each Node has its own
    // allocation, so these pointers survive when the vector grows or an insertion shifts it.
    std::vector<std::unique_ptr<Node>> children;
};

struct Model {
    // Top-level nodes point back to this member, so a Model must stay where it is once it has
    // children. The root keeps id 0.
    Node root = rootNode();
    static Node rootNode()
    {
        Node n;
        n.group = true;
        return n;
    }

    void all(Node* n, std::vector<Node*>& out)
    {
        out.push_back(n);
        for (auto& c : n->children)
            all(c.get(), out);
    }
    std::vector<Node*> nodes()
    {
        std::vector<Node*> out;
        all(&root, out);
        return out;
    }
    // The root has id 0 but is not a layer that can be found, so 0 and unknown ids both give null.
    Node* find(uint32_t id)
    {
        if (id == 0)
            return nullptr;
        for (Node* n : nodes())
            if (n->id == id && n != &root)
                return n;
        return nullptr;
    }
    // The smallest positive id not in use: with 1, 2 and 4 taken it gives 3.
    uint32_t nextId()
    {
        std::vector<uint32_t> ids;
        for (Node* n : nodes())
            if (n->id)
                ids.push_back(n->id);
        uint32_t c = 1;
        while (std::find(ids.begin(), ids.end(), c) != ids.end())
            ++c;
        return c;
    }
    std::vector<uint32_t> preorder()
    {
        std::vector<uint32_t> out;
        for (Node* n : nodes())
            if (n->id)
                out.push_back(n->id);
        return out;
    }
    // Ancestors, nearest first, ending with the root.
    std::vector<Node*> ancestors(Node* n)
    {
        std::vector<Node*> out;
        for (Node* p = n ? n->parent : nullptr; p; p = p->parent)
            out.push_back(p);
        return out;
    }
};

// The visit sequence of a stopping visitor, simulated on the model.
struct SimVisit {
    // onEnter puts a group before its children, otherwise it comes after them; forward sets the
    // direction in which the children are walked.
    bool onEnter, forward;
    uint32_t target;
    bool stop = false;
    std::vector<uint32_t> seq;
    void visit(Node* n)
    {
        seq.push_back(n->id);
        if (n->id == target)
            stop = true;
    }
    void accept(Node* n)
    {
        // A raster node is visited without looking at stop; the check in its parent's loop keeps
        // it from being reached after a stop.
        if (!n->group) {
            visit(n);
            return;
        }
        if (stop)
            return;
        if (onEnter)
            visit(n);
        const int count = int(n->children.size());
        for (int k = 0; k < count; ++k) {
            if (stop)
                break;
            accept(n->children[std::size_t(forward ? k : count - 1 - k)].get());
        }
        // In children-first order a group already entered is still visited after a stop. For a
        // root holding 1 and group 2 with 3 and 4, target 3 gives 1, 3, 2, 0 going forward: 4 is
        // skipped, but the open groups 2 and 0 still follow.
        if (!onEnter)
            visit(n);
    }
};

struct Recorder : LayerVisitor {
    Recorder(bool onEnter, bool forward, uint32_t target) : LayerVisitor(onEnter, forward), target(target) {}
    void VisitLayer(const Layer& l) override
    {
        seq.push_back(l.Id());
        if (l.Id() == target)
            stop = true;
    }
    uint32_t target;
    std::vector<uint32_t> seq;
};

std::vector<uint32_t> idsOf(const std::vector<const LayerGroup*>& groups)
{
    std::vector<uint32_t> out;
    for (const LayerGroup* g : groups)
        out.push_back(g->Id());
    return out;
}

} // namespace

TEST(LayerTreeModel, RandomTreesAgreeWithTheModel)
{
    std::mt19937 rng(2024);
    for (int tree = 0; tree < 12; ++tree) {
        Model model;
        DocumentData::ptr_t doc(new DocumentData());
        for (int step = 0; step < 40; ++step) {
            std::vector<Node*> groups;
            for (Node* n : model.nodes())
                if (n->group)
                    groups.push_back(n);
            // The root is a group, so the list is never empty and the modulus is valid.
            Node* parent = groups[rng() % groups.size()];

            // Now and then ask for a raster layer as the parent: refused.
            std::vector<Node*> rasters;
            for (Node* n : model.nodes())
                if (!n->group)
                    rasters.push_back(n);
            if (!rasters.empty() && rng() % 8 == 0) {
                const DocumentData::ptr_t before = doc;
                DocumentData::ptr_t copy(static_cast<DocumentData*>(doc->Clone()));
                LogCapture log;
                // A refused insertion returns 0 and leaves the clone sharing the very same root.
                // The model is not touched either, and the step ends here.
                EXPECT_EQ(copy->AddLayer(rasterLayer(0), rasters[rng() % rasters.size()]->id, 0, 0), 0u);
                EXPECT_EQ(copy->Root().get(), before->Root().get());
                continue;
            }

            // The anchor is a real sibling, 0 or 999. At most 40 layers exist, so 999 never
            // matches, and both it and 0 mean insertion at the front.
            uint32_t anchor = 0;
            if (!parent->children.empty() && rng() % 4)
                anchor = parent->children[rng() % parent->children.size()]->id;
            else if (rng() % 2)
                anchor = 999;
            const int placement = int(rng() % 3);
            const bool isGroup = rng() % 3 == 0;
            auto node = std::make_unique<Node>();
            node->group = isGroup;
            node->visible = rng() % 4 != 0;
            node->locks = (rng() % 3 == 0) ? (1u << (1 + rng() % 4)) : 0;
            node->parent = parent;
            // The layer is handed over with id 0 and the document assigns one, so this is a
            // prediction that AddLayer's return value must meet.
            node->id = model.nextId();

            Layer::ptr_t layer = isGroup ? groupLayer(0) : rasterLayer(0);
            layer->SetVisible(node->visible);
            layer->SetLocks(node->locks);

            // Change a copy; the older snapshot must read unchanged.
            const DocumentData::ptr_t older = doc;
            // Taken before the model changes, as it has to describe the older snapshot.
            const std::vector<uint32_t> olderOrder = model.preorder();
            DocumentData::ptr_t next(static_cast<DocumentData*>(doc->Clone()));
            ASSERT_EQ(next->AddLayer(layer, parent->id, anchor, placement), node->id);
            doc = next;

            std::size_t at = 0;
            for (std::size_t i = 0; i < parent->children.size(); ++i)
                if (parent->children[i]->id == anchor && anchor != 0) {
                    // Placement 2 goes behind the anchor, 0 and 1 go in front of it. With children
                    // 4 and 7 and anchor 7 the index is 2 or 1.
                    at = placement == 2 ? i + 1 : i;
                    break;
                }
            // Has to be read before the insertion below. The first layer of an empty document
            // becomes the active one.
            const bool first = model.preorder().empty();
            parent->children.insert(parent->children.begin() + std::ptrdiff_t(at), std::move(node));
            if (first) {
                EXPECT_EQ(doc->Active().ids, std::vector<uint32_t>{model.preorder().front()});
            }

            FnMakeLayerId olderIds;
            older->Root()->Accept(olderIds);
            EXPECT_EQ(olderIds.ids, olderOrder);

            // Lookups, parents, visibility, locks and the next id.
            FnMakeLayerId ids;
            doc->Root()->Accept(ids);
            ASSERT_EQ(ids.ids, model.preorder());
            EXPECT_EQ(doc->MakeLayerId(), model.nextId());
            for (Node* n : model.nodes()) {
                if (n == &model.root)
                    continue;
                const Layer::ptr_t& found = doc->FindLayer(n->id);
                ASSERT_TRUE(found);
                EXPECT_EQ(found->Id(), n->id);
                EXPECT_EQ(found->KindId(), n->group ? 0 : 1);
                const Layer::ptr_t& p = doc->FindParent(n->id);
                ASSERT_TRUE(p);
                EXPECT_EQ(p->Id(), n->parent->id);
                if (n->parent == &model.root) {
                    // Compares addresses of the pointers themselves: for a top-level layer
                    // FindParent returns a reference to the document's own root pointer, not to a
                    // copy.
                    EXPECT_EQ(&p, &doc->Root());
                }

                std::vector<uint32_t> want;
                bool hidden = false;
                uint32_t locks = n->locks;
                for (Node* a : model.ancestors(n)) {
                    want.push_back(a->id);
                    // The root is listed as a parent, but its visibility and locks do not count
                    // towards the layer's.
                    if (a != &model.root) {
                        hidden = hidden || !a->visible;
                        locks |= a->locks;
                    }
                }
                std::vector<const LayerGroup*> got;
                // True lists the nearest parent first, false the root first. The vector is reused
                // without clearing, so the call has to replace its content.
                doc->GetParentsToLayer(n->id, got, true);
                EXPECT_EQ(idsOf(got), want);
                doc->GetParentsToLayer(n->id, got, false);
                std::reverse(want.begin(), want.end());
                EXPECT_EQ(idsOf(got), want);
                EXPECT_EQ(doc->IsLayerVisible(n->id), n->visible && !hidden);
                EXPECT_EQ(doc->EffectiveLocks(n->id), locks);
            }
            EXPECT_FALSE(doc->FindLayer(0));
            EXPECT_FALSE(doc->FindLayer(5000));
            EXPECT_FALSE(doc->FindParent(5000));
            // An unknown id does not report as unlocked: it gets 0x10, and it counts as invisible.
            EXPECT_EQ(doc->EffectiveLocks(5000), 0x10u);
            EXPECT_FALSE(doc->IsLayerVisible(5000));

            // The visitors' stop rule, every walk order.
            const std::vector<uint32_t> all = model.preorder();
            // One time in five the target does not exist, which checks the full walk without a
            // stop.
            const uint32_t target = rng() % 5 ? all[rng() % all.size()] : 4000;
            for (int mode = 0; mode < 4; ++mode) {
                SimVisit sim{(mode & 1) != 0, (mode & 2) != 0, target, false, {}};
                sim.accept(&model.root);
                Recorder rec((mode & 1) != 0, (mode & 2) != 0, target);
                doc->Root()->Accept(rec);
                EXPECT_EQ(rec.seq, sim.seq) << "mode " << mode;
            }
        }

        // Active-layer normalisation against the model.
        const std::vector<uint32_t> all = model.preorder();
        for (int trial = 0; trial < 30; ++trial) {
            ActiveLayers active;
            const std::size_t n = 1 + rng() % 5;
            for (std::size_t k = 0; k < n; ++k)
                active.ids.push_back(all[rng() % all.size()]);
            // Non-default values, so that a reset of the sub-selection can be told from one left
            // alone.
            active.subKind = 1;
            active.indexPath = {0};
            const uint32_t x = rng() % 2 ? active.ids[rng() % n] : 0;
            const bool keepOrder = rng() % 2;

            std::vector<uint32_t> want = active.ids;
            bool resetSub = false;
            // A single id passes through unchanged, together with its sub-selection.
            if (want.size() >= 2) {
                // The parents of x give way first, so x survives. With 3 inside group 2 and both
                // selected, x = 3 leaves 3, while x = 0 or x = 2 leaves 2, because the next step
                // drops layers whose parent is selected.
                if (x)
                    for (Node* a : model.ancestors(model.find(x)))
                        want.erase(std::remove(want.begin(), want.end(), a->id), want.end());
                std::vector<uint32_t> kept;
                for (uint32_t id : want) {
                    bool inside = false;
                    for (Node* a : model.ancestors(model.find(id)))
                        inside = inside || (a->id && std::find(want.begin(), want.end(), a->id) != want.end());
                    if (!inside)
                        kept.push_back(id);
                }
                want = kept;
                // Layer 5 selected twice counts as two here and resets the sub-selection, even if
                // the sort below then reduces it to one id.
                resetSub = want.size() != 1; // before duplicates go
                if (!keepOrder && want.size() > 1) {
                    std::vector<uint32_t> ordered;
                    // Going through the tree's order sorts the ids and drops duplicates in one
                    // step. With keepOrder set, duplicates remain.
                    for (uint32_t id : all)
                        if (std::find(want.begin(), want.end(), id) != want.end())
                            ordered.push_back(id);
                    want = ordered;
                }
            }
            doc->NormalizeActiveLayers(active, x, keepOrder);
            EXPECT_EQ(active.ids, want);
            EXPECT_EQ(active.subKind, resetSub ? 0 : 1);
            EXPECT_EQ(active.indexPath.empty(), resetSub);
        }
    }
}
