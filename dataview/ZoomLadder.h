#pragma once
// The zoom ladder: the fixed levels that zoom-in and zoom-out commands step
// along, and the slider scale that spreads them evenly (nine equal intervals
// below 1, fourteen above). Its ends bound every zoom the view accepts: the
// viewport's own bounds.
#include "gpu/ZoomBounds.h"

namespace Veltrin::DataView {

inline constexpr int kZoomLevelCount = 24;
// Exact decimal levels (0.33 and 0.66, not thirds); level 9 is 1.
inline constexpr double kZoomLadder[kZoomLevelCount] = {GPU::kZoomMinimum,
                                                        0.05,
                                                        0.1,
                                                        0.15,
                                                        0.2,
                                                        0.25,
                                                        0.33,
                                                        0.5,
                                                        0.66,
                                                        1,
                                                        1.25,
                                                        1.5,
                                                        1.75,
                                                        2,
                                                        3,
                                                        4,
                                                        5,
                                                        6,
                                                        8,
                                                        10,
                                                        12,
                                                        16,
                                                        32,
                                                        GPU::kZoomMaximum};

constexpr double ZoomMinimum() { return kZoomLadder[0]; }
constexpr double ZoomMaximum() { return kZoomLadder[kZoomLevelCount - 1]; }

// The first level above zoom + 0.001; the maximum when none is.
double NextZoomStep(double zoom);
// The first level below zoom - 0.001; the minimum when none is.
double PrevZoomStep(double zoom);
// Position 0 to 1 on the zoom slider; 1 is 0.5.
double ZoomToSliderPos(double zoom);
// The inverse, in [ZoomMinimum(), ZoomMaximum()].
double SliderPosToZoom(double position);

} // namespace Veltrin::DataView
