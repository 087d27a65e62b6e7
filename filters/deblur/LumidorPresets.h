#pragma once
// The deblur record outside the computations: its settings, its preset form,
// the built-in presets and the preview box size the settings keep. Every
// record read here is sanitized.
#include "filters/deblur/LumidorParams.h"
#include "kernel/PresetParams.h"
#include "kernel/SettingsViews.h"

#include <QList>

namespace Veltrin::Filters {

// Built-in entries of the preset list: eleven presets and the separator.
inline constexpr int kLumidorBuiltinCount = 12;
inline constexpr const char* kLumidorPresetContext = "CTX:PresetsLumidor";

// The eleven built-in presets, then the empty separator entry.
QList<PresetParams> lumidorBuiltinPresets();

// The coded fields read from a preset over the settings defaults.
LumidorParams lumidorFromPreset(const PresetParams& preset);
// Sets the coded fields in the preset.
void lumidorToPreset(const LumidorParams& params, PresetParams& preset);

// The fields with a settings key; ar, Darken and Lighten are not stored.
void saveLumidorParams(SettingsGroupRW& group, const LumidorParams& params);
// Over the settings defaults: a missing key, or a value that is no number,
// keeps the default.
LumidorParams loadLumidorParams(const SettingsGroupRO& group);

// The preview box side: the panel row and the Options dialog offer 200 to
// 1000 pixels; a stored value outside becomes 300.
struct LumidorPreviewSize {
    static constexpr int kMin = 200, kMax = 1000, kStep = 50, kDefault = 300;
    static int sanitized(int stored) { return stored >= kMin && stored <= kMax ? stored : kDefault; }
    // "PreviewSize" of the sub-group "Option".
    static int load(const SettingsGroupRO& group, int current);
    static void save(SettingsGroupRW& group, int size);
};

} // namespace Veltrin::Filters
