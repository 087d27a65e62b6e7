/*
 * Reads the environment on each call, so later changes count; the log category is built on first
 * use.
 */
#include "gui/Unattended.h"

#include <cstdlib>
#include <cstring>

namespace Veltrin::GUI {

bool isUnattended()
{
    const char* v = std::getenv("VELTRIN_UNATTENDED");
    return v && *v && std::strcmp(v, "0") != 0;
}

QLoggingCategory& logGui()
{
    static QLoggingCategory category("lib.gui");
    return category;
}

} // namespace Veltrin::GUI
