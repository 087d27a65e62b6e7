#include "glue/RectExchange.h"

#include "RPC/RpcLog.h"
#include "glue/HostSuites.h"

namespace Veltrin::Glue {

// Rectangles are not served yet: no filter of this build asks for them, so
// there is nothing to fetch or to send back.
bool syncRectsLoad() { return true; }
bool saveOutRectData(bool) { return true; }

OSErr glueAdvanceState() {
    RPC::rpc_log("glueAdvanceState: no rectangle exchange\n");
    return -50;
}

}  // namespace Veltrin::Glue
