#pragma once
// The five mode filters of the product window, made in one place: mode 1
// deblur, 2 Tilt Shift, 3 Iris Blur, 4 Motion Blur, 5 Radial Blur.
#include "document/workspace/WorkSpaceFilter.h"

#include <array>

namespace Veltrin {

class DataUtils;

using ModeFilterSet = std::array<Document::WorkSpaceFilter::ptr_t, 5>;

// The filters of modes 1 to 5 (entry m - 1); the stroke-aware ones are
// given the window's stroke engine.
ModeFilterSet makeModeFilters(DataUtils& strokes);

// The settings sub-group each filter keeps its settings in.
QString modeSettingsGroup(int mode, const Document::WorkSpaceFilter& filter);

}  // namespace Veltrin
