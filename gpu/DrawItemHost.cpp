#include "gpu/DrawItemHost.h"

namespace Veltrin::GPU {

// The fast viewport, which derives from DrawItemHost, defines this beside
// itself when it joins the library; until then nothing calls a draw item
// with a viewport.
DrawItemHost* HostOf(FastViewport*) { return nullptr; }

}  // namespace Veltrin::GPU
