/*
 * Finds the effective state by a scan from the bottom, and removes entries by a search from the
 * top.
 */
#include "document/workspace/BusyStack.h"

#include <algorithm>

namespace Veltrin::Document {

int BusyStack::Effective() const
{
    for (int s : stack_)
        if (s & 1)
            return s;
    return stack_.empty() ? 0 : stack_.back();
}

bool BusyStack::RemoveNearestTop(int state)
{
    const auto it = std::find(stack_.rbegin(), stack_.rend(), state);
    if (it == stack_.rend())
        return false;
    // base() points one past the entry found, so the iterator steps on first.
    stack_.erase(std::next(it).base());
    return true;
}

void BusyStack::Pop(int state)
{
    if (stack_.empty())
        return;
    if (state == 0 || state == stack_.back() || !RemoveNearestTop(state))
        stack_.pop_back();
}

} // namespace Veltrin::Document
