#pragma once
// The matrix-and-curves stage of RGB and gray profiles: device values to the
// XYZ16 connection space (input), back (output), or device to device in one
// step when both sides are RGB matrix-shaper profiles (joined). All per-pixel
// arithmetic is integer; each record picks, once, the operation that does only
// the steps its content needs.
#include "cmm/ColorMath.h"
#include "cmm/ToneCurve.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Veltrin::CMM {

class cProfile;

// The fixed-point steps of the stage (inline: the pixel loops run them).
namespace ShaperFixed {
// 16-bit device value to 16.16 (0xFFFF becomes 0x10000).
inline int64_t Widen(uint16_t v) { return int64_t(v) + (v >> 15); }
// 16.16 back to 16-bit device values (0x10000 becomes 0xFFFF).
inline int64_t Narrow(int64_t x) { return x - ((x + 0x7FFF) >> 16); }
inline uint16_t Clamp16(int64_t x) { return uint16_t(x < 0 ? 0 : (x > 0xFFFF ? 0xFFFF : x)); }
// Products stay in 64 bits: saturated matrices never wrap.
inline void MulFixed(const std::array<int32_t, 9>& m, int64_t x[3])
{
    int64_t y[3];
    for (int r = 0; r < 3; ++r)
        y[r] = (m[size_t(3 * r)] * x[0] + m[size_t(3 * r + 1)] * x[1] + m[size_t(3 * r + 2)] * x[2] + 0x8000) >> 16;
    x[0] = y[0], x[1] = y[1], x[2] = y[2];
}
} // namespace ShaperFixed

// Three tables sharing one entry count.
struct sShaperCurveSet {
    int32_t entries = 0;
    int32_t last = 0;
    std::array<std::vector<uint16_t>, 3> tables;
};

struct sShaperMatrix {
    enum Flag : uint32_t {
        kMatrix = 1, // the matrix is not the identity
        kSet1 = 2,   // before the matrix on input, after it otherwise
        kSet2 = 4,   // joined only: first of all
        kInput = 8,
        kOutput = 16,
        kJoined = 24,
    };
    using Operation = void (sShaperMatrix::*)(const uint16_t* in, uint16_t* out) const;

    sShaperMatrix();
    void swap(sShaperMatrix& other) noexcept;

    // Not built: a tag was missing or a matrix could not be inverted.
    bool IsBuilt() const { return operation != nullptr; }
    void Eval(const uint16_t* in, uint16_t* out) const { (this->*operation)(in, out); }

    template <uint32_t Flags>
    void Op(const uint16_t* in, uint16_t* out) const;

    // The operation in its steps, for callers that put the curves in tables:
    // the value entering the matrix (16.16), the matrix, the value leaving it
    // (16-bit) and the last curves (output and joined records).
    int64_t Enter(int channel, uint16_t v) const
    {
        const uint32_t mode = flags & kJoined;
        const auto c = size_t(channel);
        if (mode == kInput && (flags & kSet1))
            return EvalCurveWide(set1.last, set1.tables[c].data(), v);
        if (mode == kJoined && (flags & kSet2))
            return EvalCurveWide(set2.last, set2.tables[c].data(), v);
        if (mode == kInput || mode == kJoined)
            return ShaperFixed::Widen(v);
        return 2 * int64_t(v); // XYZ16 (u1.15) to 16.16
    }
    void ApplyMatrix(int64_t x[3]) const
    {
        if (flags & kMatrix)
            ShaperFixed::MulFixed(matrix, x);
    }
    uint16_t Leave(int64_t x) const
    {
        return (flags & kJoined) == kInput ? ShaperFixed::Clamp16(x >> 1)
                                           : ShaperFixed::Clamp16(ShaperFixed::Narrow(x));
    }
    uint16_t LastCurve(int channel, uint16_t y) const
    {
        if ((flags & kJoined) != kInput && (flags & kSet1))
            return EvalCurve(set1.last, set1.tables[size_t(channel)].data(), y);
        return y;
    }

    uint32_t flags = 0;
    std::array<int32_t, 9> matrix; // s15.16, row-major, on column vectors
    sShaperCurveSet set1;
    sShaperCurveSet set2;
    Operation operation = nullptr;
};

// Both fill the record and pick its operation; a curve triple may be null.
// The tables of one triple are brought to the longest entry count; an empty
// table leaves the record not built.
void SetupShaperMatrix(sShaperMatrix& s, const sMatrix3x3& m, const sToneCurve* curves, uint32_t mode);
void SetupShaperLink(sShaperMatrix& s, const sMatrix3x3& m, const sToneCurve* set2, const sToneCurve* set1,
                     uint32_t mode);
// Ends the process for a flag combination without operation.
void SelectShaperOp(sShaperMatrix& s);

sShaperMatrix InputShaperMatrix(const cProfile& profile);
sShaperMatrix OutputShaperMatrix(const cProfile& profile);
sShaperMatrix GrayInputShaper(const cProfile& profile);
sShaperMatrix GrayOutputShaper(const cProfile& profile);
sShaperMatrix SmeltShaperMatrix(const cProfile& input, const cProfile& output);

} // namespace Veltrin::CMM
