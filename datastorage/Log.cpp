/*
 * Serves one shared logging category, usable even from static initializers elsewhere.
 */
#include "datastorage/Log.h"

namespace Veltrin::DataStorage {

const QLoggingCategory& dsLoggingCategory()
{
    static const QLoggingCategory category("lib.ds");
    return category;
}

} // namespace Veltrin::DataStorage
