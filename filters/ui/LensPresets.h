#pragma once
// The preset collections of the lens blur filters, "BlurIris" and
// "TiltShift": the maker's presets, then the user's. One of each serves the
// process: made on first use, deleted (and saved when modified) at exit,
// and never made again after that.
#include "document/workspace/Presets.h"

namespace Veltrin::Document::Filters {

class LensPresets : public Presets {
    Q_OBJECT
public:
    enum Kind : int { Iris = 0, TiltShift = 1 };

    // Loads the built-in collection, then the user's.
    explicit LensPresets(const char* effectName);
    Preset::ptr_t CreatePreset() const override;

    // Null once the process has begun to exit.
    static LensPresets* instance(Kind kind);
};

} // namespace Veltrin::Document::Filters
