#pragma once
// A bounded undo history of snapshots (stroke maps or result planes). Each
// snapshot is a tile-sharing copy, so it costs only the tiles that change
// afterwards. Pushing after an undo drops the redo branch; beyond the limit
// the oldest snapshot goes.
#include <QList>

namespace Veltrin {

template <class T>
class SnapshotHistory {
public:
    struct Entry {
        int id = 0;
        T data;
    };

    explicit SnapshotHistory(int limit = 25) : limit_(limit) {}

    // Stores a copy as the newest snapshot and makes it current; returns its id.
    int push(const T& data)
    {
        ++current_;
        while (entries_.size() > current_)
            entries_.removeLast();
        ++counter_;
        entries_.append(Entry{counter_, data});
        if (entries_.size() > limit_) {
            entries_.removeFirst();
            --current_;
        }
        return counter_;
    }
    // Empties the list; the counter keeps counting so ids stay unique.
    void clear()
    {
        entries_.clear();
        current_ = -1;
    }
    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ < entries_.size() - 1; }
    // Moves the current position; false at the ends.
    bool undo()
    {
        if (current_ <= 0)
            return false;
        --current_;
        return true;
    }
    bool redo()
    {
        if (current_ >= entries_.size() - 1)
            return false;
        ++current_;
        return true;
    }
    const Entry& currentEntry() const { return entries_[current_]; }
    // Id of the current snapshot; the counter when the list is empty.
    int currentId() const { return entries_.isEmpty() ? counter_ : entries_[current_].id; }
    int count() const { return entries_.size(); }
    int current() const { return current_; }
    int counter() const { return counter_; }
    int limit() const { return limit_; }
    const QList<Entry>& entries() const { return entries_; }

private:
    int counter_ = 0;
    int current_ = -1;
    int limit_;
    QList<Entry> entries_;
};

} // namespace Veltrin
