#include "product/window/ModeFilters.h"

#include "document/filters/ui/BlurIris.h"
#include "document/filters/ui/BlurMotion.h"
#include "document/filters/ui/BlurRadial.h"
#include "document/filters/ui/Lumidor.h"
#include "document/filters/ui/TiltShift.h"

namespace Veltrin {

namespace F = Document::Filters;

ModeFilterSet makeModeFilters(DataUtils& /*strokes*/) {
    ModeFilterSet set;
    set[0] = Document::WorkSpaceFilter::ptr_t(new F::Lumidor());
    set[1] = Document::WorkSpaceFilter::ptr_t(new F::TiltShift());
    set[2] = Document::WorkSpaceFilter::ptr_t(new F::BlurIris());
    set[3] = Document::WorkSpaceFilter::ptr_t(new F::BlurMotion());
    set[4] = Document::WorkSpaceFilter::ptr_t(new F::BlurRadial());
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
