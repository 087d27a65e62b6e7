#pragma once
// Test helper: every member of the vector kernel sets beside its
// Simd::Reference namesake, behind one signature, for the table test and the
// differential fuzz target.

#include <string>
#include <vector>

namespace SimdTest {

struct KernelMember {
    // The set and the codes, e.g. "MulFn<-1,-1,-3>".
    std::string name;
    int out = 0;
    std::vector<int> in;
    // Takes the float after the inputs (AlphaScaleFn).
    bool weighted = false;
    using Fn = void (*)(int width, int height, void* out, const void* const* in, float weight);
    Fn vector = nullptr;
    Fn reference = nullptr;
};

// All 153 members: InvertFn 9, MulFn 27, InvertMulFn 27, Mul3Fn 81,
// AlphaScaleFn 9.
const std::vector<KernelMember>& kernelMembers();

inline int sampleSize(int code) { return code == -1 ? 1 : code == -2 ? 2 : 4; }

} // namespace SimdTest
