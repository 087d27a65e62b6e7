#pragma once
// The deblurring network behind the tiles: model "Deblur01" (id 3) run by the
// neural runtime's manager, and the checks on what it answers.

#include "filters/neural/DeblurGANTiling.h"
#include "nn/Framework.h"

#include <optional>
#include <string>

namespace Veltrin::Filters {

// Copies the first output of a run into out as Float32 (converted
// explicitly, whatever type the network answers). The output must have
// exactly the shape (1, height, width, 3): a larger one is reported as "Too
// small buffer (<elements>) for result <shape>", any other shape or an
// unconvertible type also answers an error text, so the tile never keeps
// stale pixels. An answer holding a NaN or an infinity is refused with a text
// of its own.
std::optional<std::string> takeDeblurOutput(const NN::RunResult& result, int width, int height, float* out);

// Runs model id 3 in the run mode through the runtime's manager.
DeblurTileNetwork deblurRuntimeNetwork(NN::RunMode mode);

// Whether model id 3's answers depend on the coarse restoration: its second
// output on a 2 x 2 tile of zeros. A model without that output, or one that
// fails, counts as reading it (the path then runs every level as before).
bool deblurNetworkReadsCoarseRestoration(NN::RunMode mode);

} // namespace Veltrin::Filters
