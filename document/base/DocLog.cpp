#include "document/base/DocLog.h"

namespace Veltrin::Document {

const QLoggingCategory& docLoggingCategory()
{
    static const QLoggingCategory category("lib.doc");
    return category;
}

const QLoggingCategory& mtLoggingCategory()
{
    static const QLoggingCategory category("lib.mt");
    return category;
}

} // namespace Veltrin::Document
