/*
 * Defines the constructors of the two concrete lens blur filters, which pass their three flags
 * unchanged to LensMarkupFilter instantiated with their own traits, and marks both display names
 * for extraction by the translation tools.
 */
#include "filters/ui/BlurIris.h"
#include "filters/ui/TiltShift.h"

namespace Veltrin::Document::Filters {

namespace {

// The class info "FilterName" is read through a variable.
[[maybe_unused]] inline constexpr const char* kIrisName = QT_TRANSLATE_NOOP("DocumentFilters", "Iris Blur");
[[maybe_unused]] inline constexpr const char* kTiltShiftName = QT_TRANSLATE_NOOP("DocumentFilters", "Tilt Shift");

} // namespace

BlurIris::BlurIris(bool ownPresetUI, bool showsPreviewPyramid, bool splitView)
    : LensMarkupFilter<IrisTraits>(ownPresetUI, showsPreviewPyramid, splitView)
{}

TiltShift::TiltShift(bool ownPresetUI, bool showsPreviewPyramid, bool splitView)
    : LensMarkupFilter<TiltShiftTraits>(ownPresetUI, showsPreviewPyramid, splitView)
{}

} // namespace Veltrin::Document::Filters
