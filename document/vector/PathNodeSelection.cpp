/*
 * Tests a node selection against a path set, failing at the first index that does not fit, and
 * compares two selections by value.
 */
#include "document/vector/PathNodeSelection.h"

namespace Veltrin::Document {

bool PathNodesValid(const PathNodeMap& nodes, uint8_t nodeMode, const DataStorage::VPaths& paths)
{
    if (nodes.empty())
        return true;
    // Every member: valid only with no node or "every node".
    if (nodes.begin()->first < 0) {
        // Sets iterate in ascending order, so a negative index comes first and is accepted
        // whatever follows it.
        const std::set<int>& s = nodes.begin()->second;
        return s.empty() || *s.begin() < 0;
    }
    if (paths.size() < nodes.size())
        return false;
    for (const auto& [member, indices] : nodes) {
        if (member < 0 || std::size_t(member) >= paths.size())
            return false;
        const auto& path = paths[std::size_t(member)];
        // A null path counts zero nodes, so any non-negative index fails before path is
        // dereferenced below.
        const std::size_t count = path ? path->nodes().size() : 0;
        for (int i : indices) {
            if (i < 0)
                continue;
            if (std::size_t(i) >= count)
                return false;
            // Kinds 2, 3, 3 at indices 4 to 6 reject 4 and 5 but accept 6, whose predecessor is 3.
            if (nodeMode == 1) {
                const auto& n = path->nodes();
                // The two control points of a cubic are not selectable nodes.
                if (n[std::size_t(i)].kind == 2 ||
                    (n[std::size_t(i)].kind == 3 && i > 0 && n[std::size_t(i) - 1].kind == 2))
                    return false;
            }
        }
    }
    return true;
}

bool SamePathNodes(const PathNodeMap& a, uint8_t modeA, const PathNodeMap& b, uint8_t modeB)
{
    return a == b && modeA == modeB;
}

} // namespace Veltrin::Document
