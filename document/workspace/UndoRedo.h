#pragma once
// The undo history: a tree of snapshot lists. A node (UndoRedo) is a list of
// steps; a step (UndoRedoEntry) holds the whole document after it and may open
// a nested node, a group, whose steps refine it. Moving in the history only
// changes which snapshot is current. UndoRedoTree holds the root, the
// position and the open transaction and makes every structural change.
#include "document/model/ActiveLayers.h"
#include "document/model/DocumentData.h"

#include <QString>

#include <vector>

namespace Veltrin::Document {

class UndoRedo;
using UndoRedoPtr = RefPtr<UndoRedo>;

struct UndoRedoEntry {
    enum Kind : int { Step = 0, Open = 1, Checkpoint = 2, AutoSave = 3 };

    DocumentData::ptr_t snapshot; // the document after this step
    QString name;                 // history text, may carry translation markup
    QString icon;
    UndoRedoPtr group; // the group this step opens, or null
    int kind = Step;
};

class UndoRedo : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = UndoRedoPtr;

    UndoRedo() = default;
    // Copies every field; shares snapshots, groups and the saved tree.
    UndoRedo(const UndoRedo&) = default;
    UndoRedo& operator=(const UndoRedo&) = delete;

    // A copy of the node structure: every group replaced by its clone,
    // snapshots and saved trees shared.
    static ptr_t Clone(const UndoRedo& node);
    // The node itself or the first node with the id, depth first.
    UndoRedo* Find(int nodeId);
    // The node whose entry opens child, with that entry's index.
    UndoRedo* FindParent(const UndoRedo* child, int* index);

    // Splits history markup: the main text (n < 1) or argument block n with
    // their translation context ("UndoRedo" by default).
    static bool ParseText(const QString& source, QString& context, QString& text, int n);
    // The text translated, with translated arguments put in.
    static QString DisplayText(const QString& source);

    int id = 0;
    QString name;
    int kind = 0;
    DocumentData::ptr_t base;
    std::vector<UndoRedoEntry> entries;
    int active = -1;
    ptr_t savedTree;
    int savedIndex = -1;
};

// Installation list: documents oldest first, each a checkpoint step except a
// last one without a name; current < 0 means the last.
struct DocumentList {
    std::vector<std::pair<DocumentData::ptr_t, QString>> documents;
    int current = -1;
    bool openAsSmartObject = false;
};

class UndoRedoTree {
public:
    UndoRedoTree();

    void SetLimit(int n);
    int Limit() const { return limit_; }
    const UndoRedo::ptr_t& Root() const { return root_; }
    int PositionId() const { return positionId_; }
    bool InTransaction() const { return inTransaction_; }
    // The step an open transaction will record (its snapshot: the document
    // as the transaction began).
    const UndoRedoEntry& PendingEntry() const { return pending_; }

    // Root to position node along the active entries.
    std::vector<UndoRedo*> ActivePath() const;
    UndoRedo* NodeAtPosition() const;
    // The position node's active entry, or its base standing in when it has
    // none active.
    UndoRedoEntry CurrentEntry() const;
    UndoRedo* FindNode(int nodeId) const;

    // Moves the position. The whole move is checked first: an unknown node,
    // an index out of range, a group to leave without saved state or whose
    // saved index no longer fits log a critical message, change nothing and
    // give false.
    bool SetPosition(int nodeId, int index);

    // Needs a document (else refused).
    bool BeginTransaction(const UndoRedoEntry& entry, bool merge);
    // Needs an open transaction (else refused).
    bool CommitTransaction(DocumentData::ptr_t& slot);
    bool AbortTransaction(DocumentData::ptr_t& slot);

    int CreateIsolationGroup(const QString& name, const QString& icon, const char* className, int kind);
    // Whether the group can be ended: false with the reason logged when it is
    // not on the active path below the root, or (reject) has no saved state
    // or a saved index that no longer fits.
    bool CanEndIsolationGroup(int groupId, bool accept) const;
    bool EndIsolationGroup(int groupId, bool accept, bool flatten);

    std::pair<DocumentData::ptr_t, QString> InitFromDocuments(const DocumentList& list);
    DocumentData::ptr_t SourceDocument() const;
    void CollectFollowing(std::vector<DocumentData::ptr_t>& out, const DocumentData* document) const;

    void swap(UndoRedoTree& other) noexcept;

private:
    void eraseEntries(UndoRedo& node, int first, int last);
    void cutRedoTails(UndoRedo* node, int start);
    void trimToLimit(UndoRedo& node);
    UndoRedo* parentOf(const UndoRedo* node, int* entryIndex) const;
    void clearPending();
    bool keptInRoot(const UndoRedoEntry& e) const;
    // Checks of a group end; the group's index on the active path, or -1.
    int endCheck(int groupId, bool accept, const std::vector<UndoRedo*>& path, bool log) const;

    int limit_ = -1;
    UndoRedo::ptr_t root_;
    int positionId_ = 0;
    bool inTransaction_ = false;
    bool merge_ = false;
    UndoRedoEntry pending_;
    ActiveLayers savedActive_;
};

} // namespace Veltrin::Document
