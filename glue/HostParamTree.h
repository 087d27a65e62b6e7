#pragma once
// The readable description of the filter's settings that the host keeps: a
// property tree of typed items keyed by four-character parameter codes, and
// its translation to and from the ParameterRecord.
#include <cstdint>
#include <string>

#include "glue/ParameterRecord.h"
#include "glue/ParameterTreeTransport.h"

namespace Veltrin::Glue {

std::string formatParamCode(std::uint32_t code);
std::uint32_t parseParamCode(const std::string& text);

namespace HostParamTree {
void putInteger(ParameterTree& tree, std::uint32_t code, int value);
void putFloat(ParameterTree& tree, std::uint32_t code, double value);
void putBoolean(ParameterTree& tree, std::uint32_t code, bool value);
void putText(ParameterTree& tree, std::uint32_t code, const std::string& value);
void putItem(ParameterTree& tree, std::uint32_t code, const char* type, ParameterTree item);
} // namespace HostParamTree

// The tree for the record's current mode; empty for a mode no row of
// ProductModes.h has.
ParameterTree buildParameterTree(const ParameterRecord& record);
// Fills the record from a tree. Returns whether a mode item was found
// ("found"); an empty tree leaves the record untouched and returns false.
// `stopped` becomes true when the mode item names no known mode: the record's
// mode is then 0 and nothing else changed.
bool applyParameterTree(const ParameterTree& tree, ParameterRecord& record, bool* stopped = nullptr);

// Fetches the host's tree and fills the record, its mode and its two flags.
void read_parameters_from_host(ParameterRecord* record);
// Sends the tree of the record's current mode to the host; returns 0.
int write_parameters_to_host(const ParameterRecord* record);

} // namespace Veltrin::Glue
