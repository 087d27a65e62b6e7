#pragma once
// The box-approximated Gaussian blur lives with the pixel storage (the
// viewport's text halo uses it too); the filters use its names unqualified.
#include "datastorage/FastBlur.h"

namespace Veltrin::Filters {

using DataStorage::AlignedArray;
using DataStorage::AlignedFree;
using DataStorage::alignedZeroAlloc;
using DataStorage::FastBlurAxis;
using DataStorage::FastBlurBuffers;
using DataStorage::FastBlurParams;
using DataStorage::fastBlurBoxPassScalar;
using DataStorage::fastBlurBoxPassScalarAt;
using DataStorage::fastBlurBoxPassSSE;
using DataStorage::fastBlurBoxPassSSEAt;
using DataStorage::fastBlurCopyStrided;
using DataStorage::fastBlurCpuHasSSE;
using DataStorage::fastBlurErodeFlags;
using DataStorage::fastBlurSeed;
using DataStorage::makeAlignedArray;

} // namespace Veltrin::Filters
