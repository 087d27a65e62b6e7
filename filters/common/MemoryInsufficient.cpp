#include "filters/common/MemoryInsufficient.h"

#include <QCoreApplication>

namespace Veltrin::Document::Filters {

QString memoryInsufficientText() { return QCoreApplication::translate("DocumentFilters", "Memory insufficient."); }

} // namespace Veltrin::Document::Filters
