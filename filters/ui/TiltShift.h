#pragma once
// The Tilt Shift filter: sharp inside a straight band placed on the canvas
// with the tilt-shift markup tool, the lens blur rising over a transition
// zone on each side of it.
#include "filters/lens/TiltShiftApply.h"
#include "filters/ui/LensMarkupFilter.h"
#include "filters/ui/TiltShiftMarkupTool.h"

namespace Veltrin::Document::Filters {

using Veltrin::Filters::tiltShiftApply;
using Veltrin::Filters::TiltShiftMarkup;

struct TiltShiftTraits {
    using Markup = TiltShiftMarkup;
    using ToolType = Tool::TiltShiftMarkupTool;
    static constexpr const char* kKey = "TiltShift";
    static constexpr LensPresets::Kind kCollection = LensPresets::TiltShift;
    static constexpr auto apply = &tiltShiftApply;
};

class TiltShift : public LensMarkupFilter<TiltShiftTraits> {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Tilt Shift{TC}DocumentFilters")
public:
    explicit TiltShift(bool ownPresetUI = true, bool showsPreviewPyramid = false, bool splitView = false);

    // The whole-image run's entry: the compute entry itself.
    static constexpr auto Apply = &tiltShiftApply;

protected:
    const char* LogName() const override { return "TiltShift"; }
};

} // namespace Veltrin::Document::Filters
