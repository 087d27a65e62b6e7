#pragma once
// The kernel sets of the blend-mode table's rows with vector kernels,
// Simd::<Func>Fn over the mode's functor, and their portable namesakes in
// Simd::Reference. The functors are only named here; each is defined in the
// *Modes.h header of its group, which includes this one.

#include "datastorage/simd/BlendModeTable.h"
#include "datastorage/simd/BlendFrame.h"

namespace Veltrin::Simd {

#define LUMIDOR_FUNCTOR_DECL(family, Func, ...) struct internalFunc##Func;
#define LUMIDOR_SEPARABLE_FUNCTOR_DECL(id, Key, family, Func, ...) LUMIDOR_FUNCTOR_DECL(family, Func)
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_FUNCTOR_DECL, LUMIDOR_FUNCTOR_DECL)

#define LUMIDOR_KERNEL_SET(family, Func, Kernels)                                                                    \
    LUMIDOR_IF_VECTOR(Kernels, using Func##Fn = BlendFn<internalFunc##Func>;)
#define LUMIDOR_SEPARABLE_KERNEL_SET(id, Key, family, Func, Kernels, ...) LUMIDOR_KERNEL_SET(family, Func, Kernels)
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_KERNEL_SET, LUMIDOR_KERNEL_SET)

namespace Reference {
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_KERNEL_SET, LUMIDOR_KERNEL_SET)
} // namespace Reference

#undef LUMIDOR_FUNCTOR_DECL
#undef LUMIDOR_SEPARABLE_FUNCTOR_DECL
#undef LUMIDOR_KERNEL_SET
#undef LUMIDOR_SEPARABLE_KERNEL_SET

} // namespace Veltrin::Simd
