#pragma once
// Why a compute entry returned false, for callers that show it. A cancelled
// computation leaves the text empty.

#include <string>

namespace Veltrin::Document::Filters {

struct ComputeError {
    bool memory = false; // an allocation failed ("Memory insufficient.")
    std::string text;    // the failure's own text otherwise
    void clear()
    {
        memory = false;
        text.clear();
    }
};

} // namespace Veltrin::Document::Filters
