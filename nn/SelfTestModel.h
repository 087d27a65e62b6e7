#pragma once
// The built-in model of the adapter's self test "test_onnx".

#include <cstddef>

namespace Veltrin::NN::Onnxruntime {

constexpr size_t selfTestModelSize = 135;
extern const unsigned char selfTestModel[selfTestModelSize];

} // namespace Veltrin::NN::Onnxruntime
