#pragma once
// The text of what the neural path runs on, for window titles: "No AI" when
// no framework runs (never started, shut down, or its start failed), else
// the framework's accelerator name, "CPU" when it gives none. Never throws.
#include <string>

namespace Veltrin::NN {

std::string accelerator_name();

} // namespace Veltrin::NN
