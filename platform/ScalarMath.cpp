/*
 * Passes each call straight to atan2f or sincosf, one angle at a time.
 */
#include "platform/ScalarMath.h"

#include <math.h>

namespace Veltrin::Platform {

float atan2Single(float y, float x) { return ::atan2f(y, x); }

void sinCosSingle(float angle, float* sine, float* cosine) { ::sincosf(angle, sine, cosine); }

} // namespace Veltrin::Platform
