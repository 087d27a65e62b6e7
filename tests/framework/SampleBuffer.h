#pragma once
// Test helpers: blocks of samples of a run-time type code, laid out with the
// tile row length of 64 elements.

#include <cstdint>
#include <cstring>
#include <vector>

namespace FrameworkTest {

inline int elementSize(int code) { return code == -1 ? 1 : code == -2 ? 2 : 4; }

inline void storeSample(int code, void* p, double v)
{
    if (code == -1) {
        *static_cast<uint8_t*>(p) = uint8_t(v);
    } else if (code == -2) {
        *static_cast<uint16_t*>(p) = uint16_t(v);
    } else {
        *static_cast<float*>(p) = float(v);
    }
}

inline double loadSample(int code, const void* p)
{
    if (code == -1)
        return *static_cast<const uint8_t*>(p);
    if (code == -2)
        return *static_cast<const uint16_t*>(p);
    return *static_cast<const float*>(p);
}

// A 64 x 64 block of one type, 16-byte aligned.
struct Block {
    explicit Block(int c) : code(c), bytes(64 * 64 * 4 + 16) {}
    void* at(int i) { return data() + i * elementSize(code); }
    const void* at(int i) const { return data() + i * elementSize(code); }
    void set(int i, double v) { storeSample(code, at(i), v); }
    double get(int i) const { return loadSample(code, at(i)); }
    void fill(double v)
    {
        for (int i = 0; i < 4096; ++i)
            set(i, v);
    }
    unsigned char* data()
    {
        return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(bytes.data()) + 15) & ~uintptr_t(15));
    }
    const unsigned char* data() const { return const_cast<Block*>(this)->data(); }
    int code;
    std::vector<unsigned char> bytes;
};

} // namespace FrameworkTest
