#pragma once
// Level rules shared by the display and plane pyramids.
#include "datastorage/Geometry.h"

namespace Veltrin::DataStorage {

// Levels until the larger side is at most 64: 0 for 0 x 0, 1 up to 64, 2 up to 128 ...
int levelCountForSize(ISize size);

// The level to show at a display scale among levelCount levels; rewrites the
// scale relative to that level. A finer level shown reduced is preferred to a
// coarser one shown enlarged.
int levelForScaleRule(int levelCount, double& scale);

// A level-0 rectangle scaled to level i (covers every level-i pixel it touches).
IRect scaleRectToLevel(const IRect& r, int level);

} // namespace Veltrin::DataStorage
