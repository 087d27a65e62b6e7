// Differential fuzz target: the bytes pick a kernel member (and so its
// types), the run's size, a misaligned pointer, in-place use, the weight (or
// opacity), the inverted flag and the sample bits; the vector entry must
// write exactly what the reference writes and leave the memory around the
// run untouched.

#include "KernelCheck.h"
#include "KernelRegistry.h"

#include "datastorage/simd/SimdLevel.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

using namespace SimdTest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Veltrin::Simd::level() < 1 || size < 8)
        return 0;
    const auto& simple = kernelMembers();
    const auto& blend = blendMembers();
    const std::size_t pick = (data[0] | data[1] << 8) % (simple.size() + blend.size());
    const KernelMember& m = pick < simple.size() ? simple[pick] : blend[pick - simple.size()];
    const int n = int(m.in.size());
    CheckCase c;
    if (data[2] % 4 == 0) {
        c.width = 16 * (1 + data[3] % 256); // one row, up to a whole tile
        c.height = 1;
    } else {
        c.width = 16 * (1 + data[2] / 4 % 4);
        c.height = 1 + data[3] % 64;
    }
    c.misaligned = data[4] % (n + 2) - 1;
    const int k = data[5] % (n + 1) - 1;
    c.inPlace = k >= 0 && m.in[k] == m.out ? k : -1;
    c.defaultNaN = data[6] & 1;
    c.inverted = m.invertible && (data[6] & 2);
    // The samples: the remaining bytes, then a sequence seeded by them.
    std::size_t pos = 8;
    uint32_t state = 0x9E3779B9u;
    for (std::size_t i = 8; i < size; ++i)
        state = (state ^ data[i]) * 0x01000193u;
    const Bits bits = [&]() -> uint32_t {
        if (pos + 4 <= size) {
            uint32_t v = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
                         uint32_t(data[pos + 3]) << 24;
            pos += 4;
            return v;
        }
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    c.weight = data[7] & 1 ? std::bit_cast<float>(bits()) : interestingFloat(bits);
    if (c.defaultNaN && c.weight != c.weight)
        c.weight = std::bit_cast<float>(0xFFC00000u);
    const std::string fault = checkMember(m, c, bits);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
