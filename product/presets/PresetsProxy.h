#pragma once
// What a mode filter offers the window for its preset list: the preset file
// import and export and the preset dialog reach the list only through this.
#include "kernel/PresetParams.h"

#include <QList>

namespace Veltrin {

class PresetsProxy {
public:
    virtual ~PresetsProxy() = default;
    // The list, built-in presets first, then the user's; changed in place by the import.
    virtual QList<PresetParams>& presetList() = 0;
    // Leading entries that are not user presets.
    virtual int builtinPresetCount() const = 0;
    virtual int currentPresetIndex() const = 0;
    // Writes the list to the settings.
    virtual void savePresets() = 0;
    // Rebuilds the preset combo from the list.
    virtual void refillPresetCombo() = 0;
    // Selects and applies a preset.
    virtual void selectPreset(int index) = 0;
};

} // namespace Veltrin
