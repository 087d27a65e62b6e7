#pragma once
#include <string>

namespace Veltrin {

// One line about the processor for the log header: name, core counts and the
// best instruction-set word; "UNKNOWN" when the processor cannot be queried.
const std::string& cpuDescription();

} // namespace Veltrin
