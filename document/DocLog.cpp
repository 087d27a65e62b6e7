/*
 * One function-local static gives each caller the same category object.
 */
#include "document/DocLog.h"

namespace Veltrin::Document {

const QLoggingCategory& docLoggingCategory()
{
    static const QLoggingCategory category("lib.doc");
    return category;
}

} // namespace Veltrin::Document
