#include "cmm/LookupTable.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Veltrin::CMM {

cLUT::cLUT() = default;

cLUT::cLUT(int points, int inputs, int outputs, bool tetra)
{
    SetGrid(points, inputs, outputs, tetra);
}

uint64_t cLUT::GridSize(int points, int inputs, int outputs)
{
    if (points <= 0 || inputs <= 0 || outputs <= 0)
        return 0;
    // Saturates just above the largest count a table may hold.
    constexpr uint64_t kTooLarge = uint64_t(std::numeric_limits<int32_t>::max()) + 1;
    uint64_t n = uint64_t(outputs);
    for (int i = 0; i < inputs && n < kTooLarge; ++i)
        n *= uint64_t(points);
    return n < kTooLarge ? n : kTooLarge;
}

cLUT::Matrix cLUT::IdentityMatrix()
{
    return Matrix{{{0x10000, 0, 0}, {0, 0x10000, 0}, {0, 0, 0x10000}}};
}

bool cLUT::IsIdentityMatrix(const Matrix& m)
{
    const Matrix id = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(float(m[r][c] - id[r][c]) / 65536.0f) > 0.0001f)
                return false;
    return true;
}

cLUT& cLUT::SetGrid(int points, int inputs, int outputs, bool tetra)
{
    inputChannels = inputs;
    outputChannels = outputs;
    tetrahedral = tetra;
    if (points != 0) {
        const uint64_t size = GridSize(points, inputs, outputs);
        if (size > uint64_t(std::numeric_limits<int32_t>::max()))
            throw std::length_error("cLUT: grid table too large");
        gridPoints = points;
        flags |= kLutGrid;
        table.resize(size_t(size), 0);
    } else {
        gridPoints = 0;
        flags &= ~uint32_t(kLutGrid);
        table.clear();
    }
    return *this;
}

cLUT& cLUT::SetCurves(int kind, const sToneCurve* curves)
{
    std::array<sToneCurve, kMaxChannels>* set = nullptr;
    int32_t *entries = nullptr, *last = nullptr;
    int count = 0;
    uint32_t bit = 0;
    switch (kind) {
    case kInput: set = &inputCurves; entries = &inputCurveEntries; last = &inputCurveLast;
        count = inputChannels; bit = kLutInputCurves; break;
    case kOutput: set = &outputCurves; entries = &outputCurveEntries; last = &outputCurveLast;
        count = outputChannels; bit = kLutOutputCurves; break;
    case kPre: set = &preCurves; entries = &preCurveEntries; last = &preCurveLast;
        count = inputChannels; bit = kLutPreCurves; break;
    case kPost: set = &postCurves; entries = &postCurveEntries; last = &postCurveLast;
        count = outputChannels; bit = kLutPostCurves; break;
    default: return *this;
    }
    if (count > kMaxChannels)
        count = kMaxChannels;
    for (int i = 0; i < count; ++i)
        (*set)[size_t(i)] = curves[i];
    flags |= bit;
    *entries = count > 0 ? curves[0].entries() : 0;
    *last = *entries > 0 ? *entries - 1 : 0;
    return *this;
}

cLUT& cLUT::SetMatrix(uint32_t kind, const Matrix& m, const Offset& offset)
{
    const bool identity = IsIdentityMatrix(m);
    const bool zeroOffset = offset[0] == 0 && offset[1] == 0 && offset[2] == 0;
    switch (kind) {
    case kLutMatrix:
        if (identity) {
            flags &= ~uint32_t(kLutMatrix);
            matrix = IdentityMatrix();
        } else {
            flags |= kLutMatrix;
            matrix = m;
        }
        break;
    case kLutPreMatrix:
    case kLutPostMatrix: {
        Matrix& target = kind == kLutPreMatrix ? preMatrix : postMatrix;
        Offset& off = kind == kLutPreMatrix ? preOffset : postOffset;
        if (identity && zeroOffset) {
            flags &= ~kind;
            target = IdentityMatrix();
            off = Offset{};
        } else {
            flags |= kind;
            target = m;
            off = offset;
        }
        break;
    }
    default:
        break;
    }
    return *this;
}

} // namespace Veltrin::CMM
