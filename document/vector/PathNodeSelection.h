#pragma once
// Checks of the document's path-node selection against a path set: member
// index -> node indices, where a key of -1 stands for every member and a node
// index of -1 for every node, plus the node mode (1: only on-curve nodes).
#include "document/model/VPaths.h"

#include <cstdint>
#include <map>
#include <set>

namespace Veltrin::Document {

using PathNodeMap = std::map<int, std::set<int>>;

// Whether the selection still fits the set (see the rules in the source).
bool PathNodesValid(const PathNodeMap& nodes, uint8_t nodeMode, const DataStorage::VPaths& paths);
// Same keys with the same node sets, and the same mode.
bool SamePathNodes(const PathNodeMap& a, uint8_t modeA, const PathNodeMap& b, uint8_t modeB);

} // namespace Veltrin::Document
