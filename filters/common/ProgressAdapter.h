#pragma once
// The kernels' progress hooks over the shared progress and cancel object.

#include "datastorage/ProgressData.h"
#include "filters/common/KernelSupport.h"

namespace Veltrin::Filters {

inline KernelProgress kernelProgressOf(DataStorage::BaseProgressData* p)
{
    KernelProgress k;
    if (!p)
        return k;
    k.cancelled = [p] { return p->isCancelled(); };
    k.step = [p](int n) { p->Step(n); };
    k.setTotal = [p](std::int64_t n) { p->setTotal(int(n > 0x7fffffff ? 0x7fffffff : n)); };
    return k;
}

inline bool isCancelled(const DataStorage::BaseProgressData* p) { return p && p->isCancelled(); }

} // namespace Veltrin::Filters
