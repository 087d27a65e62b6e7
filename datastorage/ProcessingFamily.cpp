/*
 * Cold paths behind the processing factories: unsupported codes are logged and give a null
 * reference, while contradictory ones end in an assert or exception.
 */
#include "datastorage/ProcessingFamily.h"

#include "datastorage/Log.h"

#include <cassert>
#include <stdexcept>

namespace Veltrin::DataStorage {

void reportUnsupportedTypes(int a, int b)
{
    const QLoggingCategory& cat = dsLoggingCategory();
    // The printf-style critical() does not test the category itself, so a disabled one is filtered
    // here.
    if (cat.isCriticalEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName())
            .critical("( %d, %d ) unsupported parameters type\n", a, b);
}

void reportUnsupportedTypes(int a, int b, int c)
{
    const QLoggingCategory& cat = dsLoggingCategory();
    if (cat.isCriticalEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName())
            .critical("( %d, %d, %d ) unsupported parameters type\n", a, b, c);
}

DataProcessingRef createCompositingByOutput(int tout, int tx1, int ta1, int tx2, int ta2,
                                            const CompositingMembers (&members)[3])
{
    if (ta1 != tx1)
        programmingError("Assert x1 channelType same as a1 channelType\n");
    const int rest[] = {tx1, tx2, ta2};
    // The range test guards the index: tout -1, -2, -3 pick members 0, 1, 2, while 0 or -4 gives
    // null without reading the array.
    BaseDataProcessing* p = tout <= -1 && tout >= -3 ? members[-1 - tout](rest) : nullptr;
    if (!p)
        reportUnsupportedTypes(tout, tx1, tx2);
    return DataProcessingRef(p);
}

void programmingError(const char* message)
{
    // A negated literal is false, so this fires whenever asserts are compiled in; under NDEBUG the
    // throw runs.
    assert(!"programming error in a processing call" && message);
    throw std::logic_error(message);
}

} // namespace Veltrin::DataStorage
