#pragma once
// The product window's filters, one per mode and made from the mode rows
// (filters/common/ProductModes.h): each row's MixmapFilter<number>.
#include "document/workspace/WorkSpaceFilter.h"
#include "filters/common/ProductModes.h"

#include <array>

namespace Veltrin {

class DataUtils;

// The filter of mode m is entry productModeSlot(m).
using ModeFilterSet = std::array<Document::WorkSpaceFilter::ptr_t, kProductModeCount>;

// The filters of every mode; the stroke-aware ones are given the window's
// stroke engine.
ModeFilterSet makeModeFilters(DataUtils& strokes);

} // namespace Veltrin
