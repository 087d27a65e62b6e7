#pragma once
// Element conversion between tensor data types. Values are normalised: an
// integer stands for the fraction of its type's full scale (255 in UInt8,
// 32767 in Int16 and 1.0 in a floating type all mean one).

#include "nn/Tensor.h"

#include <cstdint>

namespace Veltrin::NN {

class Tensor;

// Writes every element of source into dst in the type of dstInfo. dst holds at
// least dstInfo.size_bytes() bytes and does not overlap the source. Throws
// std::runtime_error (before writing anything) on mismatched counts or types.
void convert_n_to(const Tensor& source, void* dst, const TensorInfo& dstInfo);

// One element of a packed buffer as a normalised float.
float convert_element_n_to_float(const void* buffer, DataType type, size_t index);

// IEEE half and bfloat16 codecs (round to nearest, ties to even).
uint16_t float_to_half(float f);
float half_to_float(uint16_t h);
uint16_t float_to_bfloat16(float f);
float bfloat16_to_float(uint16_t b);

} // namespace Veltrin::NN
