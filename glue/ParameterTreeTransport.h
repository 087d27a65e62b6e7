#pragma once
// The filter's parameter tree travelling to and from the host in the INFO
// text form, and the descriptor-parameter procedures that read and write the
// two process-wide trees.
#include <boost/property_tree/ptree.hpp>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

using ParameterTree = boost::property_tree::ptree;

constexpr std::uintptr_t SPD_Token = 0x44444488;
// Largest parameter text accepted from the host.
constexpr std::uint32_t MaxParameterTextSize = 64u << 20;

// Replaces the tree's content with the host's tree; false on a parse error.
bool receiveParameterTree(ParameterTree& tree);
// Sends the tree to the master; false when it cannot be written.
bool sendParameterTree(const ParameterTree& tree);

// The tree that the write-descriptor procedures filled, if any.
bool hasWrittenParameterTree();
// Sends that tree.
void sendParameterTree();
// Forgets both trees, the read position and the local text.
void dropParameterTrees();

ReadDescriptorProcs* readDescriptorTable();
WriteDescriptorProcs* writeDescriptorTable();

} // namespace Veltrin::Glue
