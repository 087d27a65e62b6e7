#pragma once
// The filters of the product window's modes, made from the mode rows
// (filters/common/ProductModes.h): MixmapFilter<number> is the row's filter
// with the product's preset box (reached by the window through
// PresetsProxy). The stroke-aware ones (the rows' strokes column) apply
// their result only where the strokes say: red is the blurry image, blue the
// sharp one.
//
// Every mode's filter is MixmapFrame over its row's traits, split-view like
// the blur filters (the second viewport shows the unfiltered image); a filter
// that brings a preset box of its own (the lens filters) is made without it
// and its footer, showing its preview pyramid. The deblur is the one
// exception, MixmapLumidor: its panel is embedded (panel mode 2: the
// window's own buttons run it), it keeps its own presets, and a stroke undo
// or redo drops the shown result.
//
// Constructors, as the product window builds them (no parent; the window
// keeps the objects for its lifetime): MixmapFilter<number>(DataUtils*). The
// DataUtils is not owned and must outlive the filter; a filter that ignores
// the strokes never reads it.
#include "product/filters/MixmapFrame.h"

#include "filters/ui/ModeFilterClasses.h"

#include <QtGlobal>

#include <type_traits>

namespace Veltrin {

// A row as MixmapFrame's traits: its filter, its preset box's settings path
// and built-in presets, whether its strokes apply, and its record to and
// from a preset (MixmapPresets.h, over the record's schema).
template <int Number>
struct MixmapTraits {
    using Base = ModeFilterClass<Number>;
    using Record = ModeRecord<Number>;
    static constexpr int kMode = Number;
    static constexpr const char* kPresetPath = productModeOrDefault(Number).settings;
    static constexpr bool kStrokes = productModeOrDefault(Number).strokes;
    // A filter with a preset box of its own (ownPresetUI, showsPreviewPyramid,
    // splitView) has it replaced by the window's, which then hides its line.
    static constexpr bool kOwnPresetBox = std::is_constructible_v<Base, bool, bool, bool>;
    static constexpr bool kHideLine = kOwnPresetBox;

    static void store(const Base& f, PresetParams& p) { storeModePreset<Record>(f.Params(), p); }
    static void apply(Base& f, const PresetParams& p) { f.SetParams(applyModePreset<Record>(p)); }
    static bool matches(const Base& f, const PresetParams& p) { return modePresetMatches<Record>(p, f.Params()); }
    static void appendBuiltins(QList<PresetParams>& list) { appendBuiltinPresets<Record>(Number, list); }
};

// The window's filter of every mode but the deblur's.
template <int Number>
class MixmapModeFilter : public MixmapFrame<MixmapTraits<Number>> {
    using Traits = MixmapTraits<Number>;
    using Frame = MixmapFrame<Traits>;

public:
    explicit MixmapModeFilter(DataUtils* utils) requires(Traits::kOwnPresetBox)
        : Frame(Traits::kStrokes ? utils : nullptr, false, true, true)
    {}
    explicit MixmapModeFilter(DataUtils* utils) requires(!Traits::kOwnPresetBox)
        : Frame(Traits::kStrokes ? utils : nullptr, true)
    {}
    ~MixmapModeFilter() override { qWarning("~Mixmap%s() exec\n", ModeFilterClassOf<Number>::kName); }
};

class MixmapLumidor : public Document::Filters::Lumidor, public PresetsProxy, public ModeFilterPort {
    Q_OBJECT
public:
    explicit MixmapLumidor(DataUtils* utils);
    ~MixmapLumidor() override;

    void OnActivate() override;
    void OnDeactivate() override;
    // The deblur panel, with the window's Defocus box (when it has one)
    // right after the algorithm group.
    QWidget* MakePropertyUI() override;
    // The sharpened result, then with red strokes the blend through the mix
    // map: red takes the source, pre-blurred by the Defocus amount.
    bool EvaluateResult(const IRect& rect, DataStorage::BaseProgressData* progress) override;

    // ---- PresetsProxy, on the deblur filter's own presets ----
    QList<PresetParams>& presetList() override;
    int builtinPresetCount() const override;
    int currentPresetIndex() const override;
    // Into the settings group "Lumidor".
    void savePresets() override;
    void refillPresetCombo() override;
    void selectPreset(int index) override;

    // ---- ModeFilterPort: the full result is a Run of the deblur ----
    Document::WorkSpaceFilter* modeFilter() override { return this; }
    bool hasFullResult() const override { return ResultShown(); }
    // Every change of a setting or a stroke drops the shown result.
    bool fullResultCurrent() override { return ResultShown(); }
    void requestFullResult() override { OnCalcResult(); }
    bool fullResultIsARun() const override { return true; }
    bool requestsFullResult() const override { return true; }
    bool jobPending() const override { return threadJobPending(*this); }
    void waitForJob() override { waitForThreadJob(*this); }
    void cancelJob() override { CancelEval(); }

public slots:
    // The strokes changed: a shown result no longer matches them.
    void stackChanged();

private:
    DataUtils* utils_;
};

template <int Number>
struct MixmapFilterOf {
    using type = MixmapModeFilter<Number>;
};
template <>
struct MixmapFilterOf<ModeNumber::Deblur> {
    using type = MixmapLumidor;
};

// The product window's filter of a mode.
template <int Number>
using MixmapFilter = typename MixmapFilterOf<Number>::type;

} // namespace Veltrin
