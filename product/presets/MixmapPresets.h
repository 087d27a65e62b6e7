#pragma once
// The built-in presets of the stroke-aware lens, motion and radial filters
// and the three things their preset boxes ask of them: store the filter's
// parameters into a record, read a record back as parameters, and tell
// whether the parameters still are the selected record. No widgets: the
// filters call these from the preset box's callbacks.
//
// Records are outside input (the settings and imported preset files): every
// value read passes the parameter record's own sanitizer, and a missing code
// takes the value a fresh filter would have.
#include "filters/lens/LensBlurParams.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"
#include "kernel/PresetParams.h"

#include <QList>

namespace Veltrin {

enum class PresetMode { TiltShift, BlurIris, BlurMotion, BlurRadial };

// Appends the mode's built-in presets in their fixed order (version "1.1",
// number 0); the names are source texts, shown translated in the deblur
// presets' context (kLumidorPresetContext).
void appendBuiltinPresets(PresetMode mode, QList<PresetParams>& list);

// Lens blur (Tilt Shift and Iris Blur): the ten shape and light values; the
// tool mode is not stored, and a record applies with tool mode 0.
void storeLensPreset(const Filters::LensBlurParams& params, PresetParams& preset);
Filters::LensBlurParams applyLensPreset(const PresetParams& preset);
// The light values count only while LightBokeh is not 0.
bool lensPresetMatches(const PresetParams& preset, const Filters::LensBlurParams& params);

void storeMotionPreset(const Filters::MotionParams& params, PresetParams& preset);
Filters::MotionParams applyMotionPreset(const PresetParams& preset);
bool motionPresetMatches(const PresetParams& preset, const Filters::MotionParams& params);

// The centre is stored as text with six significant digits and matches
// within 0.0009.
void storeRadialPreset(const Filters::RadialParams& params, PresetParams& preset);
Filters::RadialParams applyRadialPreset(const PresetParams& preset);
bool radialPresetMatches(const PresetParams& preset, const Filters::RadialParams& params);

} // namespace Veltrin
