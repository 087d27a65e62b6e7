#pragma once
// The five filters of the product window's modes. Each is its mode's filter
// with the product's preset box (reached by the window through
// PresetsProxy); the deblur, motion and radial filters apply their result
// only where the strokes say: red is the blurry image, blue the sharp one.
//
// Constructors, as the product window builds them (no parent; the window
// keeps the objects for its lifetime):
//   MixmapLumidor(DataUtils*)      the deblur filter with its panel embedded
//                                  (panel mode 2: the window's own buttons
//                                  run it); a stroke undo or redo drops the
//                                  shown result
//   MixmapTiltShift(), MixmapBlurIris()
//                                  the lens filters without their own preset
//                                  box and footer, showing their preview
//                                  pyramid, split-view like the blur filters
//                                  (the second viewport shows the unfiltered
//                                  image); strokes never apply
//   MixmapBlurMotion(DataUtils*), MixmapBlurRadial(DataUtils*)
//                                  the split-view blur filters; a stroke
//                                  change evaluates again
// The DataUtils is not owned and must outlive the filter.
#include "product/filters/MixmapFrame.h"

#include "filters/common/ProductModes.h"

#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/BlurRadial.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/TiltShift.h"

namespace Veltrin {

// ---- traits of the four preset-box filters ----

// A filter's parameter record to and from a preset, and the match.
template <class Filter, auto Store, auto Apply, auto Matches>
struct PresetRecordOps {
    using Base = Filter;
    static void store(const Base& f, PresetParams& p) { Store(f.Params(), p); }
    static void apply(Base& f, const PresetParams& p) { f.SetParams(Apply(p)); }
    static bool matches(const Base& f, const PresetParams& p) { return Matches(p, f.Params()); }
};

template <class Filter>
struct LensMixmapTraits : PresetRecordOps<Filter, &storeLensPreset, &applyLensPreset, &lensPresetMatches> {
    static constexpr bool kStrokes = false;
    static constexpr bool kHideLine = true;
};

struct TiltShiftMixmapTraits : LensMixmapTraits<Document::Filters::TiltShift> {
    static constexpr const char* kPresetPath = productModeOrDefault(ModeNumber::TiltShift).settings;
    static constexpr PresetMode kPresetMode = PresetMode::TiltShift;
};

struct IrisMixmapTraits : LensMixmapTraits<Document::Filters::BlurIris> {
    static constexpr const char* kPresetPath = productModeOrDefault(ModeNumber::Iris).settings;
    static constexpr PresetMode kPresetMode = PresetMode::BlurIris;
};

struct MotionMixmapTraits
    : PresetRecordOps<Document::Filters::BlurMotion, &storeMotionPreset, &applyMotionPreset, &motionPresetMatches> {
    static constexpr const char* kPresetPath = productModeOrDefault(ModeNumber::Motion).settings;
    static constexpr PresetMode kPresetMode = PresetMode::BlurMotion;
    static constexpr bool kStrokes = true;
    static constexpr bool kHideLine = false;
};

struct RadialMixmapTraits
    : PresetRecordOps<Document::Filters::BlurRadial, &storeRadialPreset, &applyRadialPreset, &radialPresetMatches> {
    static constexpr const char* kPresetPath = productModeOrDefault(ModeNumber::Radial).settings;
    static constexpr PresetMode kPresetMode = PresetMode::BlurRadial;
    static constexpr bool kStrokes = true;
    static constexpr bool kHideLine = false;
};

// ---- the five filters ----

class MixmapTiltShift : public MixmapFrame<TiltShiftMixmapTraits> {
    Q_OBJECT
public:
    MixmapTiltShift();
    ~MixmapTiltShift() override;
};

class MixmapBlurIris : public MixmapFrame<IrisMixmapTraits> {
    Q_OBJECT
public:
    MixmapBlurIris();
    ~MixmapBlurIris() override;
};

class MixmapBlurMotion : public MixmapFrame<MotionMixmapTraits> {
    Q_OBJECT
public:
    explicit MixmapBlurMotion(DataUtils* utils);
    ~MixmapBlurMotion() override;
};

class MixmapBlurRadial : public MixmapFrame<RadialMixmapTraits> {
    Q_OBJECT
public:
    explicit MixmapBlurRadial(DataUtils* utils);
    ~MixmapBlurRadial() override;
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

} // namespace Veltrin
