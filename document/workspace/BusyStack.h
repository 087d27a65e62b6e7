#pragma once
// The busy states of a workspace: a stack of small codes whose effective state
// is the first odd entry from the bottom (odd codes dominate everything pushed
// after them), else the top entry, else 0.
#include <vector>

namespace Veltrin::Document {

class BusyStack {
public:
    int Effective() const;
    // Appends the state.
    void Push(int state) { stack_.push_back(state); }
    // State 0 or the top entry: removes the top. Another state: removes the
    // entry equal to it nearest to the top, or the top when none is equal.
    // Nothing on an empty stack.
    void Pop(int state);
    // Removes the entry equal to the state nearest to the top, if any.
    bool RemoveNearestTop(int state);
    const std::vector<int>& Entries() const { return stack_; }

private:
    std::vector<int> stack_;
};

} // namespace Veltrin::Document
