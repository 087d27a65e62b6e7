#include "nn/ProcessorRuns.h"

#include <algorithm>

namespace Veltrin::NN::Onnxruntime {

int concurrent_processor_runs(int cores)
{
    // The runtime's threads wait for each other between a network's layers,
    // and other runs fill those gaps. The deblurring network of today (gates
    // choosing among bodies, each tile's If, small layers between the large
    // ones) has many such gaps: a 6000 x 4000 photo went fastest with about
    // three runs at once for every four cores, from 2 cores (2 at once 11 %
    // faster than one) to 10 (8 at once 10 % faster than 4); past 8 the gain
    // is a few per cent while each run holds its own working memory.
    return std::clamp(cores - cores / 4, 1, 8);
}

} // namespace Veltrin::NN::Onnxruntime
