#pragma once
// The smallest and the largest zoom a viewport snaps to: the ends of the
// image view's zoom ladder (dataview/ZoomLadder.h), which starts and ends
// with them.

namespace Veltrin::GPU {

inline constexpr double kZoomMinimum = 0.01;
inline constexpr double kZoomMaximum = 64;

} // namespace Veltrin::GPU
