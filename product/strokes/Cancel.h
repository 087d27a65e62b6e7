#pragma once
// The cancel test of the stroke engine's computations: a progress object is
// optional, and without one nothing is ever cancelled.
#include "datastorage/ProgressData.h"

namespace Veltrin {

inline bool cancelled(const DataStorage::BaseProgressData* p) { return p && p->isCancelled(); }

} // namespace Veltrin
