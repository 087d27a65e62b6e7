/*
 * Keeps a nested document history by editing node lists and switching which entry is active. A
 * change runs from BeginTransaction to CommitTransaction, which cuts redo entries, trims to the
 * limit and appends the pending step, or to AbortTransaction, which hands the starting document
 * back. An isolation group hangs a new node under the position and stores a clone of the tree
 * beforehand; ending it folds its result into the parent entry or restores that clone. The
 * position is found by following active indexes from the root until positionId_ is met, so both
 * must change together. Node pointers may dangle once root_ is replaced.
 */
#include "document/workspace/UndoRedo.h"

#include "document/base/DocLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <functional>

namespace Veltrin::Document {

namespace {

// Group ids come from two process-wide counters that run apart: named groups count up from 1,
// unnamed ones down from -1, and 0 stays with the root.
std::atomic<int> namedGroups{0};
std::atomic<int> unnamedGroups{0};

const char kDefaultContext[] = "UndoRedo";
const char kAutoSaveName[] = "$AUTO_SAVE$";
const char kCheckpointIcon[] = "components/checkpoint";
// Stored untranslated in the entries. Without a context marker ParseText falls back to
// kDefaultContext, which must equal the context these texts are registered under or DisplayText
// finds no translation.
const char* const kOpenText = QT_TRANSLATE_NOOP("UndoRedo", "Open");
const char* const kOpenSmartText = QT_TRANSLATE_NOOP("UndoRedo", "Open As Smart Object");
const char* const kAutoSaveText = QT_TRANSLATE_NOOP("UndoRedo", "Auto Save");

// -1 is valid and means that no entry is active. With three entries the accepted range is -1 to 2.
bool inRange(int index, const UndoRedo& node) { return index >= -1 && index < int(node.entries.size()); }

// From root along the active entries to the node with the id.
UndoRedo* findOnActivePath(UndoRedo* root, int nodeId)
{
    for (UndoRedo* n = root; n;) {
        if (n->id == nodeId)
            return n;
        // The walk ends where nothing is active or the active entry opens no group, so an id
        // elsewhere in the tree gives null even though Find would reach it.
        if (n->active < 0 || n->active >= int(n->entries.size()) || !n->entries[std::size_t(n->active)].group)
            return nullptr;
        n = n->entries[std::size_t(n->active)].group.get();
    }
    return nullptr;
}

// Root towards nodeId: at each node the first entry whose group holds it.
std::vector<UndoRedo*> pathTo(UndoRedo* root, int nodeId)
{
    // The root is put in unconditionally, so a miss returns a path of just the root. Callers must
    // compare back()->id with the wanted id before using the path.
    std::vector<UndoRedo*> path{root};
    for (UndoRedo* n = root; n && n->id != nodeId;) {
        UndoRedo* next = nullptr;
        for (UndoRedoEntry& e : n->entries)
            if (e.group && e.group->Find(nodeId)) {
                next = e.group.get();
                break;
            }
        if (!next)
            break;
        path.push_back(next);
        n = next;
    }
    return path;
}

int entryIndexOfGroup(const UndoRedo& parent, const UndoRedo* group)
{
    for (std::size_t i = 0; i < parent.entries.size(); ++i)
        if (parent.entries[i].group.get() == group)
            return int(i);
    return -1;
}

void invalidPosition(const char* where, int nodeId, int index)
{
    qCCritical(docLoggingCategory(), "%s: Invalid position( %d[%d] )\n", where, nodeId, index);
}

// Removes the tool's and filter's temporary sections from the snapshot
// (detaching it first when any is there).
void stripTemporarySections(DocumentData::ptr_t& snapshot)
{
    if (!snapshot)
        return;
    const MetaDataSection::ptr_t& tmp = snapshot->MetaSection("/TMP");
    if (!tmp)
        return;
    std::vector<QByteArray> doomed;
    for (const MetaDataSection::ptr_t& s : tmp->Sections())
        if (s && (s->Name().startsWith("TOOL_") || s->Name().startsWith("FILTER_")))
            doomed.push_back("/TMP/" + s->Name());
    if (doomed.empty())
        return;
    // Snapshots can be shared between history entries; without Detach the sections would vanish
    // from the other holders of this document too.
    snapshot.Detach();
    for (const QByteArray& path : doomed)
        snapshot->RemoveMetaSection(path);
}

} // namespace

// ---- UndoRedo ----

UndoRedo::ptr_t UndoRedo::Clone(const UndoRedo& node)
{
    ptr_t copy(new UndoRedo(node));
    // The copy constructor copied only the pointers. Replacing them with clones lets entries and
    // active indexes change in one tree without touching the other, which the saved states rely
    // on.
    for (UndoRedoEntry& e : copy->entries)
        if (e.group)
            e.group = Clone(*e.group);
    return copy;
}

UndoRedo* UndoRedo::Find(int nodeId)
{
    if (id == nodeId)
        return this;
    for (UndoRedoEntry& e : entries)
        if (e.group)
            if (UndoRedo* found = e.group->Find(nodeId))
                return found;
    return nullptr;
}

UndoRedo* UndoRedo::FindParent(const UndoRedo* child, int* index)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].group)
            continue;
        if (entries[i].group.get() == child) {
            // Written only on a match, so the caller's initial value survives a failed search.
            if (index)
                *index = int(i);
            return this;
        }
        if (UndoRedo* found = entries[i].group->FindParent(child, index))
            return found;
    }
    return nullptr;
}

// For example "Move %1{TC}Tools{TT1}Layer{TC1}Doc{/TT1}" gives text "Move %1" and context "Tools"
// for n = 0, and "Layer" with "Doc" for n = 1. An empty source resets both outputs and returns
// false; a missing block n returns false and leaves them as they were.
bool UndoRedo::ParseText(const QString& source, QString& context, QString& text, int n)
{
    static const QString tc = QStringLiteral("{TC}");
    if (source.isEmpty()) {
        text.clear();
        context = QLatin1String(kDefaultContext);
        return false;
    }
    QString part;
    QString contextMarker = tc;
    if (n < 1) {
        const int end = source.indexOf(QLatin1String("{TT1}"));
        part = end < 0 ? source : source.left(end);
    } else {
        const QString open = QStringLiteral("{TT%1}").arg(n), close = QStringLiteral("{/TT%1}").arg(n);
        const int a = source.indexOf(open);
        if (a < 0)
            return false;
        const int b = source.indexOf(close, a + open.size());
        if (b < 0)
            return false;
        part = source.mid(a + open.size(), b - a - open.size());
        contextMarker = QStringLiteral("{TC%1}").arg(n);
    }
    const int c = part.indexOf(contextMarker);
    if (c >= 0) {
        text = part.left(c);
        context = part.mid(c + contextMarker.size());
    } else {
        text = part;
        context = QLatin1String(kDefaultContext);
    }
    return true;
}

QString UndoRedo::DisplayText(const QString& source)
{
    QString context, text;
    if (!ParseText(source, context, text, 0))
        return QString();
    QString out = QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData());
    // Blocks must be numbered without gaps, as the first missing one ends the loop. Each arg()
    // call fills the lowest numbered place marker left in the text, which puts block 1 into %1 and
    // block 2 into %2.
    for (int n = 1; n <= 9; ++n) {
        QString c, t;
        if (!ParseText(source, c, t, n))
            break;
        out = out.arg(QCoreApplication::translate(c.toUtf8().constData(), t.toUtf8().constData()));
    }
    return out;
}

// ---- UndoRedoTree ----

UndoRedoTree::UndoRedoTree() : root_(new UndoRedo()) {}

// Zero and negative limits become -1, the value trimToLimit reads as unlimited.
void UndoRedoTree::SetLimit(int n) { limit_ = n <= 0 ? -1 : n; }

std::vector<UndoRedo*> UndoRedoTree::ActivePath() const
{
    // The result holds at least the root, which is why NodeAtPosition can call back() unchecked.
    std::vector<UndoRedo*> path;
    for (UndoRedo* n = root_.get(); n;) {
        path.push_back(n);
        if (n->id == positionId_ || n->active < 0 || n->active >= int(n->entries.size()))
            break;
        n = n->entries[std::size_t(n->active)].group.get();
    }
    return path;
}

UndoRedo* UndoRedoTree::NodeAtPosition() const { return ActivePath().back(); }

UndoRedoEntry UndoRedoTree::CurrentEntry() const
{
    const UndoRedo* n = NodeAtPosition();
    if (n->active >= 0 && n->active < int(n->entries.size()))
        return n->entries[std::size_t(n->active)];
    UndoRedoEntry e;
    e.snapshot = n->base;
    return e;
}

UndoRedo* UndoRedoTree::FindNode(int nodeId) const { return root_->Find(nodeId); }

bool UndoRedoTree::keptInRoot(const UndoRedoEntry& e) const
{
    return e.kind != UndoRedoEntry::Step || (e.snapshot && e.snapshot->IsPinned());
}

// Removes entries first to last, both included, and resets node.active, so callers that append
// must set it again. When first lies past the end nothing changes, not even active. Otherwise a
// nested node ends with active = first - 1, which is -1 when its first entry goes.
void UndoRedoTree::eraseEntries(UndoRedo& node, int first, int last)
{
    auto& v = node.entries;
    const int count = int(v.size());
    if (first >= count)
        return;
    last = std::min(last, count - 1);
    if (node.id != 0) {
        if (last >= first)
            v.erase(v.begin() + first, v.begin() + last + 1);
        node.active = first - 1;
        return;
    }
    // The root keeps its opening, checkpoint and pinned entries.
    int u = first;
    // Kept entries at the start of the range stay in place. If they fill the range, active is not
    // touched either.
    while (u < count && keptInRoot(v[std::size_t(u)]))
        ++u;
    if (last < u)
        return;
    // Kept entries between removed ones are lifted out and put back before the opening entry. With
    // [Open, S1, S2, Checkpoint, S3] and the range 2 to 4, u is 2; erasing leaves [Open, S1], the
    // insert gives [Checkpoint, Open, S1], and active becomes 2, which is S1 again.
    std::vector<UndoRedoEntry> aside;
    for (int i = u + 1; i <= last; ++i)
        if (keptInRoot(v[std::size_t(i)]))
            aside.push_back(v[std::size_t(i)]);
    // The first pinned step set aside is treated apart: it returns to where the erased range
    // began, so it stays behind the steps that preceded it.
    UndoRedoEntry pinned;
    bool hasPinned = false;
    for (auto it = aside.begin(); it != aside.end(); ++it)
        if (it->kind == UndoRedoEntry::Step) {
            pinned = *it;
            hasPinned = true;
            aside.erase(it);
            break;
        }
    v.erase(v.begin() + u, v.begin() + last + 1);
    int at = u;
    for (int i = 0; i < u; ++i)
        if (v[std::size_t(i)].kind == UndoRedoEntry::Open) {
            at = i;
            break;
        }
    v.insert(v.begin() + at, aside.begin(), aside.end());
    if (hasPinned)
        v.insert(v.begin() + u + int(aside.size()), pinned);
    node.active = std::min(u, int(v.size()) - 1);
}

UndoRedo* UndoRedoTree::parentOf(const UndoRedo* node, int* entryIndex) const
{
    // This walk touches one node per level; the search of the whole tree runs only when node is
    // not on the active path.
    for (UndoRedo* n : ActivePath())
        if (n->active >= 0 && n->active < int(n->entries.size()) &&
            n->entries[std::size_t(n->active)].group.get() == node) {
            *entryIndex = n->active;
            return n;
        }
    return root_->FindParent(node, entryIndex);
}

void UndoRedoTree::cutRedoTails(UndoRedo* node, int start)
{
    eraseEntries(*node, start, int(node->entries.size()) - 1);
    // A change inside a group also outdates what came after that group in its parent, and so on up
    // to the root. The entry at index itself stays, which keeps node alive during the walk.
    while (node && node != root_.get()) {
        int index = -1;
        UndoRedo* parent = parentOf(node, &index);
        if (!parent)
            break;
        eraseEntries(*parent, index + 1, int(parent->entries.size()) - 1);
        node = parent;
    }
}

void UndoRedoTree::trimToLimit(UndoRedo& node)
{
    const int count = int(node.entries.size());
    if (limit_ == -1 || count < limit_)
        return;
    // Makes room for the one entry the caller is about to append. Leading kept entries of the root
    // do not count: with a limit of 5, Open plus five steps gives n = 6 - 5 + 1 = 2, less first =
    // 1, so one step goes and the append brings the steps back to five.
    int n = count - limit_ + 1;
    int first = 0;
    if (node.id == 0) {
        while (first < count && keptInRoot(node.entries[std::size_t(first)]))
            ++first;
        if (first == count)
            return;
        n -= first;
        int keptAfter = 0;
        for (int i = first; i < count; ++i)
            keptAfter += keptInRoot(node.entries[std::size_t(i)]) ? 1 : 0;
        if (keptAfter >= n)
            return;
    }
    if (n >= 1)
        eraseEntries(node, first, first + n - 1);
}

void UndoRedoTree::clearPending()
{
    pending_ = UndoRedoEntry();
    savedActive_ = ActiveLayers();
    inTransaction_ = false;
    merge_ = false;
}

bool UndoRedoTree::SetPosition(int nodeId, int index)
{
    if (nodeId == positionId_) {
        UndoRedo* n = NodeAtPosition();
        if (n->active != index) {
            if (!inRange(index, *n)) {
                qCCritical(docLoggingCategory())
                    << "UndoRedoTree::SetPosition: Invalid position(" << nodeId << "[" << index << "] )\n";
                return false;
            }
            n->active = index;
        }
        return true;
    }
    const char* const where = "UndoRedoTree::SetPosition";
    const std::vector<UndoRedo*> a = ActivePath();
    std::vector<UndoRedo*> b = pathTo(root_.get(), nodeId);
    if (b.back()->id != nodeId) {
        invalidPosition(where, nodeId, index);
        return false;
    }
    // u becomes the index of the deepest node both paths share. Nodes of a beyond it are groups to
    // leave, nodes of b beyond it are groups to enter.
    std::size_t u = 0;
    while (u + 1 < a.size() && u + 1 < b.size() && a[u + 1] == b[u + 1])
        ++u;

    // Every check before anything changes.
    UndoRedo::ptr_t restored;
    UndoRedo* keep = nullptr; // the node that takes the left group's saved index
    int keepIndex = -1;
    if (a.size() > u + 1) {
        const UndoRedo* left = a[u + 1];
        if (!left->savedTree) {
            qCCritical(docLoggingCategory(), "%s: isolation group %d has no saved state\n", where, left->id);
            return false;
        }
        // Leaving goes back to the tree stored in the outermost group being left. It is cloned
        // because copies of a node share their savedTree, and b is then computed anew because its
        // pointers belong to the old tree.
        restored = UndoRedo::Clone(*left->savedTree);
        keep = findOnActivePath(restored.get(), a[u]->id);
        keepIndex = left->savedIndex;
        if (!keep || (keep->active != keepIndex && !inRange(keepIndex, *keep))) {
            invalidPosition(where, a[u]->id, keepIndex);
            return false;
        }
        b = pathTo(restored.get(), nodeId);
        if (b.back()->id != nodeId) {
            invalidPosition(where, nodeId, index);
            return false;
        }
    }
    UndoRedo* target = b.back();
    // If the target is the node about to take keepIndex, the index is compared with that coming
    // value, not the present one.
    const int targetActive = target == keep ? keepIndex : target->active;
    if (index != targetActive && !inRange(index, *target)) {
        invalidPosition(where, nodeId, index);
        return false;
    }

    // The old nodes may be freed here, so the pointers in a must not be used afterwards; b, keep
    // and target already point into the restored tree.
    if (restored) {
        root_ = restored; // what happened inside the left groups is dropped
        keep->active = keepIndex;
    }
    for (std::size_t i = u; i + 1 < b.size(); ++i) {
        UndoRedo* parent = b[i];
        UndoRedo* child = b[i + 1];
        const int e = entryIndexOfGroup(*parent, child);
        // Set before the tree is cloned, so that findOnActivePath can later reach the parent in
        // the saved tree. Storing root_ itself instead of a clone would form a reference cycle.
        parent->active = e;
        child->savedIndex = e;
        child->savedTree = UndoRedo::Clone(*root_);
    }
    target->active = index;
    positionId_ = target->id;
    return true;
}

bool UndoRedoTree::BeginTransaction(const UndoRedoEntry& entry, bool merge)
{
    if (!entry.snapshot) {
        qCCritical(docLoggingCategory(), "UndoRedoTree::BeginTransaction: no document\n");
        return false;
    }
    if (inTransaction_) {
        qCCritical(docLoggingCategory(), "UndoRedoTree::BeginTransaction: a transaction is already open\n");
        return false;
    }
    inTransaction_ = true;
    merge_ = merge;
    pending_ = entry;
    // A separate copy, so AbortTransaction can put the active layers back even if they were
    // changed on the snapshot object itself.
    savedActive_ = entry.snapshot->Active();
    return true;
}

bool UndoRedoTree::CommitTransaction(DocumentData::ptr_t& slot)
{
    if (!inTransaction_) {
        qCCritical(docLoggingCategory(), "UndoRedoTree::CommitTransaction: no open transaction\n");
        return false;
    }
    // Pointer identity decides: if slot still holds the starting document object, no step is
    // recorded and the redo entries survive.
    if (slot.get() != pending_.snapshot.get()) {
        pending_.snapshot = slot;
        UndoRedo* n = NodeAtPosition();
        const int a = n->active;
        // With active 1 of three entries, start is 2 and the redo entry goes. A merge into a step
        // of the same kind and name starts at 1, so that step is replaced as well, unless the root
        // keeps it.
        int start = a + 1;
        if (merge_ && a >= 0 && a < int(n->entries.size()) && n->entries[std::size_t(a)].kind == pending_.kind &&
            n->entries[std::size_t(a)].name == pending_.name)
            start = a;
        // Cutting comes before trimming so that redo entries do not count towards the limit and
        // push out older steps.
        cutRedoTails(n, start);
        trimToLimit(*n);
        n->entries.push_back(pending_);
        n->active = int(n->entries.size()) - 1;
    }
    clearPending();
    return true;
}

bool UndoRedoTree::AbortTransaction(DocumentData::ptr_t& slot)
{
    if (!inTransaction_) {
        qCCritical(docLoggingCategory(), "UndoRedoTree::AbortTransaction: no open transaction\n");
        return false;
    }
    slot = pending_.snapshot;
    if (slot)
        slot->ActiveForChange() = savedActive_;
    clearPending();
    return true;
}

int UndoRedoTree::CreateIsolationGroup(const QString& name, const QString& icon, const char* className, int kind)
{
    UndoRedo::ptr_t group(new UndoRedo());
    const bool named = className && *className;
    group->name = QString::fromUtf8(named ? className : "");
    if (named) {
        group->id = namedGroups.fetch_add(1) + 1;
        group->kind = kind;
    } else {
        group->id = unnamedGroups.fetch_sub(1) - 1;
        // The kind argument is ignored for unnamed groups. Kind 2 makes an accepted group leave a
        // single entry in the parent, without its inner steps.
        group->kind = 2;
    }
    UndoRedo* at = NodeAtPosition();
    group->base = CurrentEntry().snapshot;
    group->savedIndex = at->active;
    // Saved before the cut and the trim below, so a rejection also brings back the entries they
    // remove.
    group->savedTree = UndoRedo::Clone(*root_);
    cutRedoTails(at, at->active + 1);
    trimToLimit(*at);
    UndoRedoEntry e;
    // The entry starts out with the unchanged document; accepting the group replaces this snapshot
    // with the group's result.
    e.snapshot = group->base;
    e.name = name;
    e.icon = icon;
    e.group = group;
    at->entries.push_back(e);
    at->active = int(at->entries.size()) - 1;
    positionId_ = group->id;
    return group->id;
}

int UndoRedoTree::endCheck(int groupId, bool accept, const std::vector<UndoRedo*>& path, bool log) const
{
    int k = -1;
    // Starts at 1 because the root cannot be ended.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i]->id == groupId) {
            k = int(i);
            break;
        }
    if (k < 0) {
        if (log)
            qCCritical(docLoggingCategory(), "Attempt ending not active isolation group: %d\n", groupId);
        return -1;
    }
    // Accepting needs no saved state; the checks below concern the tree that a rejection restores.
    if (accept)
        return k;
    const UndoRedo* group = path[std::size_t(k)];
    if (!group->savedTree) {
        if (log)
            qCCritical(docLoggingCategory(),
                       "UndoRedoTree::EndIsolationGroup: isolation group %d has no saved state\n", groupId);
        return -1;
    }
    const UndoRedo* keep = findOnActivePath(group->savedTree.get(), path[std::size_t(k) - 1]->id);
    if (!keep || (keep->active != group->savedIndex && !inRange(group->savedIndex, *keep))) {
        if (log)
            invalidPosition("UndoRedoTree::EndIsolationGroup", path[std::size_t(k) - 1]->id, group->savedIndex);
        return -1;
    }
    return k;
}

bool UndoRedoTree::CanEndIsolationGroup(int groupId, bool accept) const
{
    return endCheck(groupId, accept, ActivePath(), true) >= 0;
}

bool UndoRedoTree::EndIsolationGroup(int groupId, bool accept, bool flatten)
{
    const std::vector<UndoRedo*> path = ActivePath();
    const int k = endCheck(groupId, accept, path, true);
    if (k < 0)
        return false;
    UndoRedo* const group = path[std::size_t(k)];
    const int kind = group->kind;
    if (!accept) {
        UndoRedo* parent = path[std::size_t(k) - 1];
        UndoRedo::ptr_t restored = UndoRedo::Clone(*group->savedTree);
        UndoRedo* keep = findOnActivePath(restored.get(), parent->id);
        // Read before root_ is replaced, since that may free group and parent.
        const int savedIndex = group->savedIndex;
        root_ = restored;
        keep->active = savedIndex;
        positionId_ = keep->id;
        return true;
    }
    // Innermost group first, up to and including the ended one.
    for (int i = int(path.size()) - 1; i >= k; --i) {
        // Each pass moves the result one level out: the parent's active entry takes the group's
        // current snapshot and is itself the active step of the next group. Going outermost first
        // would pass on outdated snapshots.
        UndoRedo* g = path[std::size_t(i)];
        UndoRedo* parent = path[std::size_t(i) - 1];
        positionId_ = parent->id;
        const int v = flatten ? 2 : g->kind;
        if (g->active >= 0 || v == 4) {
            g->savedTree.reset();
            g->savedIndex = -1;
            parent->entries[std::size_t(parent->active)].snapshot =
                g->active >= 0 ? g->entries[std::size_t(g->active)].snapshot : g->base;
            // Kinds 0 and 4 keep the steps up to the active one. The others drop that step too, as
            // the parent's entry now holds its snapshot: with three steps and active 2, steps 0
            // and 1 remain. Below, kind 2 drops the whole node, while kind 4 keeps it even when
            // empty.
            cutRedoTails(g, (v == 0 || v == 4) ? g->active + 1 : g->active);
            // Looked up after the cut, which can erase from the parent's list and invalidate
            // references into it.
            UndoRedoEntry& own = parent->entries[std::size_t(parent->active)];
            if ((g->entries.empty() || v == 2) && v != 4)
                own.group.reset();
            stripTemporarySections(own.snapshot);
        } else {
            // Nothing is active in the group, so its entry is cut from the parent. This can free
            // g, which is not used again.
            cutRedoTails(parent, parent->active);
        }
    }
    // Folds the single step left by a kind 3 group into the opening entry, so the history begins
    // with the group's result and has no step back before it. kind was read early because group
    // may be gone by now.
    if (kind == 3 && positionId_ == 0 && root_->entries.size() == 2 &&
        root_->entries[0].kind == UndoRedoEntry::Open) {
        root_->entries[0].snapshot = root_->entries[1].snapshot;
        root_->entries.erase(root_->entries.begin() + 1);
        root_->base = root_->entries[0].snapshot;
        root_->active = 0;
    }
    return true;
}

std::pair<DocumentData::ptr_t, QString> UndoRedoTree::InitFromDocuments(const DocumentList& list)
{
    const int n = int(list.documents.size());
    if (n == 0)
        return {};
    // An out-of-range current means the last document, and a nameless last one overrides current.
    // Two named documents and a nameless third give two checkpoints, then an opening entry at
    // index 2 for the third.
    int c = list.current < 0 || list.current >= n ? n - 1 : list.current;
    for (int i = 0; i < n; ++i) {
        const auto& [doc, name] = list.documents[std::size_t(i)];
        if (name.isEmpty() && i == n - 1) {
            c = i;
            break;
        }
        UndoRedoEntry e;
        e.snapshot = doc;
        e.icon = QLatin1String(kCheckpointIcon);
        if (name == QLatin1String(kAutoSaveName)) {
            e.name = QLatin1String(kAutoSaveText);
            e.kind = UndoRedoEntry::AutoSave;
        } else {
            e.name = name;
            e.kind = UndoRedoEntry::Checkpoint;
        }
        root_->entries.push_back(e);
    }
    root_->base = list.documents[std::size_t(c)].first;
    UndoRedoEntry open;
    open.snapshot = root_->base;
    open.name = QLatin1String(list.openAsSmartObject ? kOpenSmartText : kOpenText);
    open.kind = UndoRedoEntry::Open;
    root_->entries.push_back(open);
    root_->active = int(root_->entries.size()) - 1;
    positionId_ = 0;
    return list.documents[std::size_t(c)];
}

DocumentData::ptr_t UndoRedoTree::SourceDocument() const
{
    const UndoRedo* n = NodeAtPosition();
    // A named group, whose id is positive, with a single step answers with the document it started
    // from. Elsewhere the result is the open transaction's document, null when none is open.
    if (n->id > 0 && n->entries.size() == 1)
        return n->base;
    return pending_.snapshot;
}

void UndoRedoTree::CollectFollowing(std::vector<DocumentData::ptr_t>& out, const DocumentData* document) const
{
    if (!document)
        return;
    // For entries A, G{B, C}, D and document B the result is C, G's own snapshot, D. The document
    // itself is left out, and groups met after it add only their own snapshot.
    bool collecting = false;
    std::function<void(const UndoRedo&)> walk = [&](const UndoRedo& node) {
        for (const UndoRedoEntry& e : node.entries) {
            if (!collecting) {
                if (e.group)
                    walk(*e.group);
                if (collecting)
                    out.push_back(e.snapshot); // the group's own step follows its steps
                else if (e.snapshot.get() == document)
                    collecting = true;
            } else {
                out.push_back(e.snapshot);
            }
        }
    };
    walk(*root_);
}

// The open transaction moves along with the tree, so node pointers stay valid but belong to the
// other object afterwards.
void UndoRedoTree::swap(UndoRedoTree& o) noexcept
{
    std::swap(limit_, o.limit_);
    root_.swap(o.root_);
    std::swap(positionId_, o.positionId_);
    std::swap(inTransaction_, o.inTransaction_);
    std::swap(merge_, o.merge_);
    std::swap(pending_, o.pending_);
    savedActive_.swap(o.savedActive_);
}

} // namespace Veltrin::Document
