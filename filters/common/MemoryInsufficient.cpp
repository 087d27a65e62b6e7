/*
 * Looks the translation up at each call; without one, the English text comes back.
 */
#include "filters/common/MemoryInsufficient.h"

#include <QCoreApplication>

namespace Veltrin::Filters {

QString memoryInsufficientText() { return QCoreApplication::translate("DocumentFilters", "Memory insufficient."); }

} // namespace Veltrin::Filters
