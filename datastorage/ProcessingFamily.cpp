#include "datastorage/ProcessingFamily.h"

#include "datastorage/Log.h"

#include <cassert>
#include <stdexcept>

namespace Veltrin::DataStorage {

void reportUnsupportedTypes(int a, int b)
{
    const QLoggingCategory& cat = dsLoggingCategory();
    if (cat.isCriticalEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName()).critical("( %d, %d ) unsupported parameters type\n", a, b);
}

void reportUnsupportedTypes(int a, int b, int c)
{
    const QLoggingCategory& cat = dsLoggingCategory();
    if (cat.isCriticalEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName())
            .critical("( %d, %d, %d ) unsupported parameters type\n", a, b, c);
}

void programmingError(const char* message)
{
    assert(!"programming error in a processing call" && message);
    throw std::logic_error(message);
}

} // namespace Veltrin::DataStorage
