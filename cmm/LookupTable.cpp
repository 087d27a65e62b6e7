/*
 * Builds, evaluates and edits a staged 16-bit lookup table. The setters record their stage in
 * flags and end in SelectEvaluator, which caches the evaluation path that Eval then follows. In
 * the staged path a pixel runs through input matrix, input curves, pre matrix, pre curves, grid,
 * post curves, post matrix and output curves, with Lab rescaling at either end. Channel counts
 * come from SetGrid, so it goes before SetCurves, which takes its number of curves from them.
 * Sample and Patch rewrite grid nodes in place.
 */
#include "cmm/LookupTable.h"

#include "cmm/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Veltrin::CMM {

cLUT::cLUT() = default;

cLUT::cLUT(int points, int inputs, int outputs, bool tetra) { SetGrid(points, inputs, outputs, tetra); }

void cLUT::Swap(cLUT& other) noexcept { std::swap(*this, other); }

// Swapping with a fresh object resets every stage and frees the old storage when empty goes out of
// scope; SetGrid with 0 points would keep the curves and matrices.
void ClearTable(cLUT& table)
{
    cLUT empty;
    table.Swap(empty);
}

bool MakeGridTable(cLUT& table, int points, int inputs, int outputs)
{
    try {
        cLUT fresh(points, inputs, outputs, false);
        table.Swap(fresh);
        return true;
    } catch (const std::exception&) {
        ClearTable(table);
        return false;
    }
}

uint64_t cLUT::GridSize(int points, int inputs, int outputs)
{
    if (points <= 0 || inputs <= 0 || outputs <= 0)
        return 0;
    // Saturates just above the largest count a table may hold.
    constexpr uint64_t kTooLarge = uint64_t(std::numeric_limits<int32_t>::max()) + 1;
    uint64_t n = uint64_t(outputs);
    // Stopping at the limit keeps the product within 64 bits, as both factors stay below 2^31. For
    // 33 points, 4 inputs and 3 outputs the result is 3557763; 255 points would end at 2^31.
    for (int i = 0; i < inputs && n < kTooLarge; ++i)
        n *= uint64_t(points);
    return n < kTooLarge ? n : kTooLarge;
}

cLUT::Matrix cLUT::IdentityMatrix() { return Matrix{{{0x10000, 0, 0}, {0, 0x10000, 0}, {0, 0, 0x10000}}}; }

bool cLUT::IsIdentityMatrix(const Matrix& m)
{
    // The tolerance of 0.0001 lets an entry differ by up to 6 units of 1/65536; 7 units, about
    // 0.000107, count as a real matrix.
    const Matrix id = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            // In 64 bits: a profile's entry may lie anywhere in 32.
            if (std::fabs(float(std::int64_t(m[r][c]) - id[r][c]) / 65536.0f) > 0.0001f)
                return false;
    return true;
}

cLUT& cLUT::SetGrid(int points, int inputs, int outputs, bool tetra)
{
    // Tested before a member changes, so an oversized grid throws and leaves the table as it was.
    const uint64_t size = points != 0 ? GridSize(points, inputs, outputs) : 0;
    if (size > uint64_t(std::numeric_limits<int32_t>::max()))
        throw std::length_error("cLUT: grid table too large");
    inputChannels = inputs;
    outputChannels = outputs;
    if (points != 0) {
        flags |= kLutGrid;
        table.resize(size_t(size), 0);
    } else {
        flags &= ~uint32_t(kLutGrid);
        table.clear();
    }
    grid.Setup(points, inputs, outputs, tetra);
    SelectEvaluator();
    return *this;
}

// curves must hold one curve per channel of the chosen side. The first curve's length is recorded
// for the whole set and evaluation uses it for each channel, so the curves need equal lengths. An
// unknown kind leaves the curves alone.
cLUT& cLUT::SetCurves(int kind, const sToneCurve* curves)
{
    std::array<sToneCurve, kMaxChannels>* set = nullptr;
    int32_t *entries = nullptr, *last = nullptr;
    int count = 0;
    uint32_t bit = 0;
    switch (kind) {
    case kInput:
        set = &inputCurves;
        entries = &inputCurveEntries;
        last = &inputCurveLast;
        count = inputChannels;
        bit = kLutInputCurves;
        break;
    case kOutput:
        set = &outputCurves;
        entries = &outputCurveEntries;
        last = &outputCurveLast;
        count = outputChannels;
        bit = kLutOutputCurves;
        break;
    case kPre:
        set = &preCurves;
        entries = &preCurveEntries;
        last = &preCurveLast;
        count = inputChannels;
        bit = kLutPreCurves;
        break;
    case kPost:
        set = &postCurves;
        entries = &postCurveEntries;
        last = &postCurveLast;
        count = outputChannels;
        bit = kLutPostCurves;
        break;
    default: SelectEvaluator(); return *this;
    }
    if (count > kMaxChannels)
        count = kMaxChannels;
    for (int i = 0; i < count; ++i)
        (*set)[size_t(i)] = curves[i];
    flags |= bit;
    *entries = count > 0 ? curves[0].entries() : 0;
    *last = *entries > 0 ? *entries - 1 : 0;
    SelectEvaluator();
    return *this;
}

cLUT& cLUT::SetMatrix(uint32_t kind, const Matrix& m, const Offset& offset)
{
    const bool identity = IsIdentityMatrix(m);
    const bool zeroOffset = offset[0] == 0 && offset[1] == 0 && offset[2] == 0;
    switch (kind) {
    case kLutMatrix:
        // This stage has no offset, so the argument is ignored and the matrix alone decides.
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
        // An identity matrix with a non-zero offset still shifts the values, so the stage is
        // dropped only when both are neutral.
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
    default: break;
    }
    SelectEvaluator();
    return *this;
}

} // namespace Veltrin::CMM

namespace Veltrin::CMM {

namespace {

constexpr uint32_t kLabBits = cLUT::kLutInputLabV4 | cLUT::kLutOutputLabV2;

void ApplyCurves(const std::array<sToneCurve, cLUT::kMaxChannels>& curves, int32_t last, int count, uint16_t* x)
{
    for (int i = 0; i < count; ++i)
        x[i] = EvalCurve(last, curves[size_t(i)].table.data(), x[i]);
}

// s15.16 matrix (and offset) on the first three values.
void ApplyMatrix(const cLUT::Matrix& m, const cLUT::Offset* offset, bool neutralAxisFix, uint16_t* x)
{
    int64_t v[3];
    for (int i = 0; i < 3; ++i) {
        int32_t xi = x[i];
        if (neutralAxisFix && i > 0)
            xi = std::max(xi - 128, 0);
        // Stretches 0..65535 to 0..65536, so that full scale counts as exactly 1.0 in the product:
        // 65535 becomes 65536, and an entry of 0x8000 (0.5) then yields 32768.
        v[i] = xi + (xi >> 15);
    }
    for (int r = 0; r < 3; ++r) {
        int64_t w = (m[size_t(r)][0] * v[0] + m[size_t(r)][1] * v[1] + m[size_t(r)][2] * v[2] + 0x8000) >> 16;
        if (offset)
            w += (*offset)[size_t(r)];
        // Undoes the stretch: 65536 returns to 65535 and 32769 to 32768. The clamp then catches
        // results that the matrix or offset pushed out of range.
        const int64_t back = w - ((w + 0x7FFF) >> 16);
        x[r] = uint16_t(back < 0 ? 0 : (back > 0xFFFF ? 0xFFFF : back));
    }
}

} // namespace

void cLUT::SetTetrahedral(bool on)
{
    if (on == grid.tetrahedral)
        return;
    grid.tetrahedral = on;
    if (flags & kLutGrid)
        kernel_ = grid.SelectKernel();
}

// Has to run again after flags, channel counts or the grid shape are changed directly, since Eval
// goes by the cached kernel and evaluator.
void cLUT::SelectEvaluator()
{
    kernel_ = (flags & kLutGrid) ? grid.SelectKernel() : nullptr;
    evaluator_ = Evaluator::None;
    // Working buffers hold 16 values; a grid without kernel is never evaluated.
    if (inputChannels > kMaxChannels || outputChannels > kMaxChannels || inputChannels < 0 || outputChannels < 0)
        return;
    if ((flags & kLutGrid) && !kernel_)
        return;
    // The Lab bits alone make a plain copy. Next to a grid they break the exact matches below and
    // lead to the staged path, the one that rescales.
    if ((flags & ~kLabBits) == 0)
        evaluator_ = Evaluator::PassThrough;
    else if (flags == kLutGrid)
        evaluator_ = Evaluator::GridOnly;
    else if (flags == (kLutInputCurves | kLutGrid))
        evaluator_ = Evaluator::CurvesGrid;
    else
        evaluator_ = Evaluator::Stages;
}

void cLUT::Eval(const uint16_t* in, uint16_t* out) const
{
    switch (evaluator_) {
    case Evaluator::PassThrough: {
        const int n = std::min(inputChannels, outputChannels);
        for (int c = 0; c < outputChannels; ++c)
            out[c] = c < n ? in[c] : 0;
        break;
    }
    case Evaluator::GridOnly: kernel_(grid, in, out, table.data()); break;
    case Evaluator::CurvesGrid: {
        uint16_t x[kMaxChannels];
        std::copy(in, in + inputChannels, x);
        ApplyCurves(inputCurves, inputCurveLast, inputChannels, x);
        kernel_(grid, x, out, table.data());
        break;
    }
    case Evaluator::Stages: EvalStages(in, out); break;
    case Evaluator::None: break;
    }
}

void cLUT::EvalStages(const uint16_t* in, uint16_t* out) const
{
    uint16_t x[kMaxChannels] = {};
    std::copy(in, in + inputChannels, x);
    // Scales by 257/256: 0x8000 becomes 0x8080 and 0xFF00 becomes 0xFFFF. Larger inputs are capped
    // at 0xFF00, or the result would wrap in 16 bits.
    if (flags & kLutInputLabV4)
        for (int i = 0; i < 3; ++i)
            x[i] = uint16_t((uint32_t(std::min<uint16_t>(in[i], 0xFF00)) * 257 + 128) >> 8);
    if (flags & kLutMatrix)
        ApplyMatrix(matrix, nullptr, neutralAxisFix != 0, x);
    if (flags & kLutInputCurves)
        ApplyCurves(inputCurves, inputCurveLast, inputChannels, x);
    if (flags & kLutPreMatrix)
        ApplyMatrix(preMatrix, &preOffset, false, x);
    if (flags & kLutPreCurves)
        ApplyCurves(preCurves, preCurveLast, inputChannels, x);
    uint16_t y[kMaxChannels] = {};
    if (flags & kLutGrid)
        kernel_(grid, x, y, table.data());
    else
        for (int c = 0; c < std::min(inputChannels, outputChannels); ++c)
            y[c] = x[c];
    if (flags & kLutPostCurves)
        ApplyCurves(postCurves, postCurveLast, outputChannels, y);
    if (flags & kLutPostMatrix)
        ApplyMatrix(postMatrix, &postOffset, false, y);
    if (flags & kLutOutputCurves)
        ApplyCurves(outputCurves, outputCurveLast, outputChannels, y);
    // Scales by 256/257, the reverse of the input step: 0xFFFF becomes 0xFF00. The factor 16711936
    // is 2^32 / 257 rounded up, which replaces the division by a multiplication and a shift.
    if (flags & kLutOutputLabV2)
        for (int i = 0; i < 3; ++i)
            y[i] = uint16_t(((uint64_t(y[i]) * 256 + 128) * 16711936u) >> 32);
    std::copy(y, y + outputChannels, out);
}

bool cLUT::Sample(SampleFunction fn, void* cargo, uint32_t sampleFlags)
{
    const int k = inputChannels;
    const int points = grid.samples;
    uint32_t nodes = 1;
    for (int i = 0; i < k; ++i)
        nodes *= uint32_t(points);
    if (points < 1 || k < 1 || k > kMaxChannels || outputChannels > kMaxChannels || nodes < 1)
        return true;
    uint16_t in[kMaxChannels], out[kMaxChannels];
    for (uint32_t n = 0; n < nodes; ++n) {
        const size_t pos = size_t(n) * size_t(outputChannels);
        uint32_t rest = n;
        // Splits the node number into grid positions, last input fastest, as the strides lay the
        // table out. With 17 points and 3 inputs, node 300 is (1, 0, 11).
        for (int i = k - 1; i >= 0; --i) {
            const uint32_t g = rest % uint32_t(points);
            rest /= uint32_t(points);
            in[i] =
                uint16_t(RoundClamp(double(float(g) * 65535.0f / float(points - 1 > 0 ? points - 1 : 1)), 0, 65535));
            // Hands fn the value that the input curve would map to this node, not the node
            // position itself.
            if (sampleFlags & kSampleInputCurves)
                in[i] = EvalCurveReverse(inputCurveLast, inputCurves[size_t(i)].table.data(), in[i]);
        }
        for (int c = 0; c < outputChannels; ++c) {
            out[c] = table[pos + size_t(c)];
            if (sampleFlags & kSampleOutputCurves)
                out[c] = EvalCurve(outputCurveLast, outputCurves[size_t(c)].table.data(), out[c]);
        }
        if (fn(in, out, cargo) == 0)
            return false;
        // With output curves, fn works on values after the curve, so the curve is reversed before
        // storing. Nodes written before fn stops the run keep their new values.
        if (!(sampleFlags & kSampleReadOnly))
            for (int c = 0; c < outputChannels; ++c)
                table[pos + size_t(c)] =
                    (sampleFlags & kSampleOutputCurves)
                        ? EvalCurveReverse(outputCurveLast, outputCurves[size_t(c)].table.data(), out[c])
                        : out[c];
    }
    return true;
}

void cLUT::Patch(const uint16_t* in, const uint16_t* out, int outCount, int inCount)
{
    if (flags & kLutInputCurves)
        return;
    const int32_t index = grid.NodeIndex(in, inCount);
    // An input between nodes, or an entry range past the table's end, changes nothing.
    if (index < 0 || outCount <= 0 || size_t(index) + size_t(outCount) > table.size())
        return;
    for (int c = 0; c < outCount; ++c)
        table[size_t(index) + size_t(c)] = out[c];
}

} // namespace Veltrin::CMM
