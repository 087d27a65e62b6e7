#pragma once
// Single-precision angle functions of the C library behind out-of-line
// calls, so that code computing several pixels at once calls the very same
// scalar routine per lane (never a vector variant) and every lane gives the
// bits a one-pixel loop gives.
namespace Veltrin::Platform {

float atan2Single(float y, float x);
// Sine and cosine of one angle from one call.
void sinCosSingle(float angle, float* sine, float* cosine);

} // namespace Veltrin::Platform
