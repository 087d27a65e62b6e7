#pragma once
// The deblur record outside the computations: its settings keys, its preset
// form, the built-in presets, the host's map of decimal code keys and the
// preview box size the settings keep. Every record read here is clamped.
#include "filters/deblur/LumidorParams.h"
#include "kernel/PresetParams.h"
#include "kernel/SettingsViews.h"

#include <QList>
#include <QVariant>

namespace Veltrin::Document::Filters {

// Built-in entries of the preset list: eleven presets and the separator.
inline constexpr int kLumidorBuiltinCount = 12;
inline constexpr const char* kLumidorPresetContext = "CTX:PresetsLumidor";

// The eleven built-in presets, then the empty separator entry.
QList<PresetParams> lumidorBuiltinPresets();

// The nine exchanged fields read from a preset over the settings defaults.
LumidorParams lumidorFromPreset(const PresetParams& preset);
// Sets the nine codes in the preset, in the panel's order.
void lumidorToPreset(const LumidorParams& params, PresetParams& preset);

// The host's map: each code's decimal text to an int or a bool.
QVariantMap lumidorToHostMap(const LumidorParams& params);
// Fields missing from the map keep the record defaults.
LumidorParams lumidorFromHostMap(const QVariantMap& map);

// The nine keys of the filter's settings group; ar, Darken and Lighten are
// not stored.
void saveLumidorParams(SettingsGroupRW& group, const LumidorParams& params);
// Over the settings defaults, each key defaulting to the value before it.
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

} // namespace Veltrin::Document::Filters
