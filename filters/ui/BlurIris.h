#pragma once
// The Iris Blur filter: sharp inside an ellipse or rounded rectangle placed
// on the canvas with the iris markup tool, the lens blur growing across a
// transition zone to the full radius outside.
#include "filters/lens/IrisApply.h"
#include "filters/ui/IrisMarkupTool.h"
#include "filters/ui/LensMarkupFilter.h"

namespace Veltrin::Document::Filters {

using Veltrin::Filters::irisApply;
using Veltrin::Filters::IrisMarkup;

struct IrisTraits {
    using Markup = IrisMarkup;
    using ToolType = Tool::IrisMarkupTool;
    static constexpr const char* kKey = "BlurIris";
    static constexpr LensPresets::Kind kCollection = LensPresets::Iris;
    static constexpr auto apply = &irisApply;
};

class BlurIris : public LensMarkupFilter<IrisTraits> {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Iris Blur{TC}DocumentFilters")
public:
    explicit BlurIris(bool ownPresetUI = true, bool showsPreviewPyramid = false, bool splitView = false);

    // The whole-image run's entry: the compute entry itself.
    static constexpr auto Apply = &irisApply;

protected:
    const char* LogName() const override { return "BlurIris"; }
};

} // namespace Veltrin::Document::Filters
