#pragma once
// Why a compute entry returned false, for callers that show it. A cancelled
// computation leaves the text empty.

#include <new>
#include <stdexcept>
#include <string>

namespace Veltrin::Filters {

struct ComputeError {
    bool memory = false; // an allocation failed ("Memory insufficient.")
    std::string text;    // the failure's own text otherwise
    void clear()
    {
        memory = false;
        text.clear();
    }
    // For callers that report failures as exceptions (the whole-image run):
    // an allocation failure comes back as std::bad_alloc, another failure as
    // std::runtime_error with its text; nothing happens for a cancel.
    void rethrow() const
    {
        if (memory)
            throw std::bad_alloc();
        if (!text.empty())
            throw std::runtime_error(text);
    }
};

} // namespace Veltrin::Filters
