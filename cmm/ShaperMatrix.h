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

// Three tables sharing one entry count.
struct sShaperCurveSet {
    int32_t entries = 0;
    int32_t last = 0;
    std::array<std::vector<uint16_t>, 3> tables;
};

struct sShaperMatrix {
    enum Flag : uint32_t {
        kMatrix = 1,   // the matrix is not the identity
        kSet1 = 2,     // before the matrix on input, after it otherwise
        kSet2 = 4,     // joined only: first of all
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
