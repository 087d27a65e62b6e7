#pragma once
// How much memory a run of each mode takes at its peak, as a multiple of the
// host image's bytes, so that a document is admitted against what its run
// will need rather than against one copy of the image.
#include "glue/ParameterRecord.h"

namespace Veltrin::Glue {

// The peak of the lumidor process over the bytes of the host image it works
// on (the image's own plane included), for the record's mode and, in mode 1,
// its deblur paths.
double peakFactorOf(const ParameterRecord& record);

} // namespace Veltrin::Glue
