#pragma once
// The combiner families of the blend-mode table (simd/BlendModeTable.h), one per
// SEPARABLE or FAMILY row: DataProcessing_<family><Tout, Tx1, Ta1, Tx2, Ta2>
// is DataProcessing_combiner_fn over the row's functor and kernel set and
// adds nothing; CreateDataProcessing_<family> is its factory, for all 81
// type combinations (Ta1 equal to Tx1). The members of each output type are
// compiled in a unit of their own, written from the table at configure time
// (cmake/BlendModeUnits.cmake), as are the headers
// DataProcessing_<family>.h that include this one.

#include "datastorage/simd/BlendModeTable.h"
#include "datastorage/DataProcessing_combiner_fn.h"
#include "datastorage/simd/SeparableModes.h"

namespace Veltrin::DataStorage {

#define LUMIDOR_COMBINER_FAMILY(family, Func, Kernels)                                                               \
    using Simd::internalFunc##Func;                                                                                  \
    template <int Tout, int Tx1, int Ta1, int Tx2, int Ta2>                                                          \
    class DataProcessing_##family                                                                                    \
        : public DataProcessing_combiner_fn<internalFunc##Func, LUMIDOR_BLEND_KERNELS(Kernels, Func), Tout, Tx1,     \
                                            Ta1, Tx2, Ta2> {};                                                       \
    LUMIDOR_COMBINER_UNITS(DataProcessing_##family)                                                                  \
    inline DataProcessingRef CreateDataProcessing_##family(int tout, int tx1, int ta1, int tx2, int ta2)             \
    {                                                                                                                \
        return createCombiner<DataProcessing_##family>(tout, tx1, ta1, tx2, ta2);                                    \
    }
#define LUMIDOR_SEPARABLE_COMBINER_FAMILY(id, Key, family, Func, Kernels, ...)                                       \
    LUMIDOR_COMBINER_FAMILY(family, Func, Kernels)

LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_COMBINER_FAMILY, LUMIDOR_COMBINER_FAMILY)

#undef LUMIDOR_SEPARABLE_COMBINER_FAMILY
#undef LUMIDOR_COMBINER_FAMILY

} // namespace Veltrin::DataStorage
