#include "product/window/ModeFilters.h"

#include "product/filters/MixmapFilters.h"

namespace Veltrin {
namespace {

// Each takes the stroke engine; the filters whose strokes never apply ignore it.
template <int Number>
Document::WorkSpaceFilter::ptr_t makeFilter(DataUtils& strokes)
{
    return Document::WorkSpaceFilter::ptr_t(new MixmapFilter<Number>(&strokes));
}

} // namespace

// The stroke-aware subclasses: the product's preset box on every panel, and
// the deblur, motion and radial results applied where the strokes say.
ModeFilterSet makeModeFilters(DataUtils& strokes)
{
    ModeFilterSet set;
#define LUMIDOR_MAKE(number, Key, Filter, ...) set[productModeSlot(number)] = makeFilter<number>(strokes);
    LUMIDOR_PRODUCT_MODES(LUMIDOR_MAKE)
#undef LUMIDOR_MAKE
    return set;
}

} // namespace Veltrin
