#pragma once
// Test helper: runs one kernel member and its reference on the same samples
// and reports any difference, in the output or in the memory around it.

#include "KernelRegistry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace SimdTest {

struct CheckCase {
    int width = 16;
    int height = 1;
    // -1: every array 16-byte aligned; 0: the output one element off; k: input k.
    int misaligned = -1;
    // -1: separate output; k: the output is input k's array (same type only).
    int inPlace = -1;
    float weight = 0.5f;
    bool inverted = false;
    // Every NaN input is the processor's default NaN, so that every NaN the
    // kernels produce has that pattern too and NaNs compare bit for bit.
    // Otherwise a NaN result may carry the payload of either NaN operand:
    // x86 keeps the first operand's and compilers swap the operands of a
    // commutative operation freely, so the payload is no property of the
    // formula, and any NaN matches any NaN.
    bool defaultNaN = false;
};

// Random bits for the samples; float inputs mix plain values with NaNs,
// infinities, signed zeros, denormals, halfway values and far-out values.
using Bits = std::function<uint32_t()>;

// Empty when the vector entry wrote exactly what the reference wrote and
// nothing outside the run changed; else a description of the first fault.
std::string checkMember(const KernelMember& m, const CheckCase& c, const Bits& bits);

// A float sample from random bits (also used for weights).
float interestingFloat(const Bits& bits);

} // namespace SimdTest
