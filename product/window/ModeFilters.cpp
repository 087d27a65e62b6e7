#include "product/window/ModeFilters.h"

#include "product/filters/MixmapFilters.h"

namespace Veltrin {

// The stroke-aware subclasses: the product's preset box on every panel, and
// the deblur, motion and radial results applied where the strokes say.
ModeFilterSet makeModeFilters(DataUtils& strokes) {
    ModeFilterSet set;
    set[0] = Document::WorkSpaceFilter::ptr_t(new MixmapLumidor(&strokes));
    set[1] = Document::WorkSpaceFilter::ptr_t(new MixmapTiltShift());
    set[2] = Document::WorkSpaceFilter::ptr_t(new MixmapBlurIris());
    set[3] = Document::WorkSpaceFilter::ptr_t(new MixmapBlurMotion(&strokes));
    set[4] = Document::WorkSpaceFilter::ptr_t(new MixmapBlurRadial(&strokes));
    return set;
}

QString modeSettingsGroup(int mode, const Document::WorkSpaceFilter& filter) {
    switch (mode) {
    case 1: return QStringLiteral("Lumidor");
    case 2: return QStringLiteral("TiltShift");
    case 3: return QStringLiteral("BlurIris");
    default: return filter.ShortClassName();
    }
}

}  // namespace Veltrin
