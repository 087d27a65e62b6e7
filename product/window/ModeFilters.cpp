#include "product/window/ModeFilters.h"

#include "product/filters/MixmapFilters.h"

#include <type_traits>

namespace Veltrin {
namespace {

// The stroke-aware filters take the stroke engine, the lens filters nothing.
template <class Filter>
Document::WorkSpaceFilter::ptr_t makeFilter(DataUtils& strokes)
{
    if constexpr (std::is_constructible_v<Filter, DataUtils*>)
        return Document::WorkSpaceFilter::ptr_t(new Filter(&strokes));
    else
        return Document::WorkSpaceFilter::ptr_t(new Filter());
}

} // namespace

// The stroke-aware subclasses: the product's preset box on every panel, and
// the deblur, motion and radial results applied where the strokes say.
ModeFilterSet makeModeFilters(DataUtils& strokes)
{
    ModeFilterSet set;
#define LUMIDOR_MAKE(number, Key, Filter, ...) set[productModeSlot(number)] = makeFilter<Mixmap##Filter>(strokes);
    LUMIDOR_PRODUCT_MODES(LUMIDOR_MAKE)
#undef LUMIDOR_MAKE
    return set;
}

} // namespace Veltrin
