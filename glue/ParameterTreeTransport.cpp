#include "glue/ParameterTreeTransport.h"

#include "glue/HostSuites.h"

namespace Veltrin::Glue {

bool hasWrittenParameterTree() { return false; }
void sendParameterTree() {}
void dropParameterTrees() { dropCurrentText(); }

}  // namespace Veltrin::Glue
