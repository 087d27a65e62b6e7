#pragma once
// The compute entries answer false and describe a failure instead of
// throwing; the filters' Evaluate turns that back into the exception the
// evaluation job reports ("Memory insufficient." or the failure's text), so
// that a failure never passes for a cancel.
#include "datastorage/ProgressData.h"
#include "filters/common/ComputeError.h"

#include <stdexcept>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::ComputeError;

inline bool checkedCompute(bool done, const ComputeError& error, const DataStorage::BaseProgressData* progress)
{
    if (done)
        return true;
    error.rethrow();
    if (!progress || !progress->isCancelled())
        throw std::runtime_error("the computation stopped without a reason");
    return false;
}

} // namespace Veltrin::Document::Filters
