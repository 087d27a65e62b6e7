#pragma once
// A transform applied to a run of working pixels at once. The precalculated
// three-input tables (tetrahedral, with or without prelinearisation curves)
// are evaluated inline in one loop; every other transform goes through its
// one-pixel entry per pixel. The values are those of the one-pixel entry.
#include "cmm/Transform.h"

namespace Veltrin::CMM {

// in and out hold count working pixels, stride values apart.
using RunOperation = void (*)(const cXForm& xf, const uint16_t* in, uint16_t* out, int count, int stride);

// The run entry of a usable transform.
RunOperation SelectRunEvaluation(const cXForm& xf);

} // namespace Veltrin::CMM
