#pragma once
// The filter class each mode row names (filters/common/ProductModes.h), by
// the row's number: the one place that includes the rows' filters.
#include "filters/common/ProductModes.h"

#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/BlurRadial.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/TiltShift.h"

namespace Veltrin {

template <int Number>
struct ModeFilterClassOf;
#define LUMIDOR_MODE_FILTER_CLASS(number, Key, Filter, ...)                                                          \
    template <>                                                                                                      \
    struct ModeFilterClassOf<number> {                                                                               \
        using type = Document::Filters::Filter;                                                                      \
        static constexpr const char* kName = #Filter;                                                                \
    };
LUMIDOR_PRODUCT_MODES(LUMIDOR_MODE_FILTER_CLASS)
#undef LUMIDOR_MODE_FILTER_CLASS

template <int Number>
using ModeFilterClass = typename ModeFilterClassOf<Number>::type;

} // namespace Veltrin
