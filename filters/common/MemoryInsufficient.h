#pragma once
// The one text every filter run shows when an allocation failed.
#include <QString>

namespace Veltrin::Filters {

// "Memory insufficient.", translated (context "DocumentFilters").
QString memoryInsufficientText();

} // namespace Veltrin::Filters
