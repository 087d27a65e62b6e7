#pragma once
// The failure boundary of the compute entries: whatever a computation throws
// becomes a false result with its reason, so nothing escapes the job thread.

#include "filters/common/ComputeError.h"

#include <exception>
#include <new>

namespace Veltrin::Filters {

template <class F>
bool guardedCompute(ComputeError* error, F&& body)
{
    if (error)
        error->clear();
    try {
        return body();
    } catch (const std::bad_alloc&) {
        if (error)
            error->memory = true;
    } catch (const std::exception& e) {
        if (error)
            error->text = e.what();
    } catch (...) {
        if (error)
            error->text = "unknown failure";
    }
    return false;
}

} // namespace Veltrin::Filters
