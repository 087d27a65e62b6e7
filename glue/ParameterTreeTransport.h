#pragma once
// The filter's parameter tree travelling to and from the host.
namespace Veltrin::Glue {

bool hasWrittenParameterTree();
void sendParameterTree();
void dropParameterTrees();

}  // namespace Veltrin::Glue
