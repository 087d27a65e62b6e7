#pragma once
// How many processor runs of the runtime go at once: apart from the runtime's
// header, so that a benchmark can show the rule's choice beside others.

namespace Veltrin::NN::Onnxruntime {

// Processor runs that go at once on this many usable cores: the number that
// restored a photo fastest, measured on 2 to 14 cores (the deblur benchmark's
// --tiles-at-once).
int concurrent_processor_runs(int cores);

} // namespace Veltrin::NN::Onnxruntime
