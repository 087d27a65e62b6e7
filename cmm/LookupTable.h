#pragma once
// The engine's multi-stage 16-bit lookup table as profiles hold it: optional
// input matrix, curve sets, matrices with offsets and a grid of 1..16 inputs
// to 1..16 outputs, as profiles hold it and transforms evaluate it; the
// evaluation routine is
// selected whenever the stages change.
#include "cmm/GridKernels.h"
#include "cmm/ToneCurve.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Veltrin::CMM {

class cLUT {
public:
    enum Stage : uint32_t {
        kLutMatrix = 0x0001,
        kLutInputCurves = 0x0002,
        kLutGrid = 0x0004,
        kLutOutputCurves = 0x0008,
        kLutPreMatrix = 0x0400,
        kLutPreCurves = 0x0800,
        kLutPostMatrix = 0x1000,
        kLutPostCurves = 0x2000,
        kLutOutputLabV2 = 0x4000,
        kLutInputLabV4 = 0x8000,
    };
    // Curve set kinds of SetCurves.
    enum CurveKind { kInput = 1, kOutput = 2, kPre = 3, kPost = 4 };
    static constexpr int kMaxChannels = 16;

    using Matrix = std::array<std::array<int32_t, 3>, 3>; // s15.16, row-major
    using Offset = std::array<int32_t, 3>;

    cLUT();
    // Both throw std::length_error when the table would exceed 2^31 - 1 entries.
    cLUT(int gridPoints, int inputChannels, int outputChannels, bool tetrahedral);

    // Exchanges every member, all curve slots included.
    void Swap(cLUT& other) noexcept;

    cLUT& SetGrid(int gridPoints, int inputChannels, int outputChannels, bool tetrahedral);
    cLUT& SetCurves(int kind, const sToneCurve* curves);
    cLUT& SetMatrix(uint32_t kind, const Matrix& m, const Offset& offset);
    void SetTetrahedral(bool on);
    void SelectEvaluator();

    enum class Evaluator { None, PassThrough, GridOnly, CurvesGrid, Stages };
    Evaluator evaluator() const { return evaluator_; }
    GridKernel kernel() const { return kernel_; }
    bool IsValid() const { return evaluator_ != Evaluator::None && inputChannels != 0 && outputChannels != 0; }
    // in holds inputChannels values, out receives outputChannels values.
    void Eval(const uint16_t* in, uint16_t* out) const;

    static constexpr uint32_t kSampleInputCurves = 0x2;
    static constexpr uint32_t kSampleOutputCurves = 0x8;
    static constexpr uint32_t kSampleReadOnly = 0x40000000;
    using SampleFunction = int (*)(const uint16_t* in, uint16_t* out, void* cargo);
    // Visits every grid node in table order; false when fn returned 0.
    bool Sample(SampleFunction fn, void* cargo, uint32_t sampleFlags);
    // For a table whose first three outputs are Lab16: the inputs (the first
    // three searched, a fourth held at target[3]) whose output comes nearest
    // the Lab16 target; returns their DeltaE. hint (read first, may alias
    // result) is the start point when hint[3] != 0.
    float EvalReverse(const uint16_t target[4], uint16_t result[4], const uint16_t hint[4]) const;
    // Overwrites the node the input hits exactly (not with input curves).
    void Patch(const uint16_t* in, const uint16_t* out, int outCount, int inCount);

    // Number of grid entries for a grid shape (0 for an empty shape); counts
    // beyond the signed 32-bit range come out as 2^31.
    static uint64_t GridSize(int gridPoints, int inputChannels, int outputChannels);
    static Matrix IdentityMatrix();
    static bool IsIdentityMatrix(const Matrix& m);

    uint32_t flags = 0;
    uint8_t neutralAxisFix = 0;
    Matrix matrix = IdentityMatrix();
    int32_t inputChannels = 0;
    int32_t inputCurveEntries = 0, inputCurveLast = 0;
    std::array<sToneCurve, kMaxChannels> inputCurves;
    cGridParams grid;
    std::vector<uint16_t> table;
    int32_t outputChannels = 0;
    int32_t outputCurveEntries = 0, outputCurveLast = 0;
    std::array<sToneCurve, kMaxChannels> outputCurves;
    Matrix preMatrix = IdentityMatrix();
    Offset preOffset{};
    int32_t preCurveEntries = 0, preCurveLast = 0;
    std::array<sToneCurve, kMaxChannels> preCurves;
    Matrix postMatrix = IdentityMatrix();
    Offset postOffset{};
    int32_t postCurveEntries = 0, postCurveLast = 0;
    std::array<sToneCurve, kMaxChannels> postCurves;
    uint32_t tagType = 0x6D667432; // 'mft2'
    uint32_t gridPrecision = 2;

private:
    void EvalStages(const uint16_t* in, uint16_t* out) const;

    GridKernel kernel_ = nullptr;
    Evaluator evaluator_ = Evaluator::None;
};

// Exchanges an empty table into table.
void ClearTable(cLUT& table);
// Exchanges a zero-filled grid-only table (trilinear) into table; false, with
// table emptied, when the grid cannot be allocated.
bool MakeGridTable(cLUT& table, int gridPoints, int inputChannels, int outputChannels);

} // namespace Veltrin::CMM
