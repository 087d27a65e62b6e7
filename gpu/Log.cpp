/*
 * Hands every caller a reference to the same category object.
 */
#include "gpu/Log.h"

namespace Veltrin::GPU {

const QLoggingCategory& DvLogCategory()
{
    static const QLoggingCategory category("lib.dv");
    return category;
}

} // namespace Veltrin::GPU
