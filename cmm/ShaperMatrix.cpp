/*
 * Builds the records that carry pixels between device values and XYZ16, or from device to device,
 * and holds the integer pixel operation they run. A profile builder takes curves and matrix from
 * the tags, reverses and inverts them for the output side, and hands them to a setup function.
 * Setup resets the record, stores matrix and curves with a flag bit for each part that has an
 * effect, and picks the operation last. A return before that step leaves the operation null, which
 * marks the record as not built.
 */
#include "cmm/ShaperMatrix.h"

#include "cmm/Profile.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Veltrin::CMM {

namespace {

using Fixed9 = std::array<int32_t, 9>;
using namespace ShaperFixed;

constexpr Fixed9 kIdentityFixed{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};

// A null entry makes SelectShaperOp end the process instead of running a record whose second set
// would be ignored.
template <uint32_t F>
constexpr sShaperMatrix::Operation OperationFor()
{
    // A set-2 curve exists only in joined mode.
    if constexpr ((F & sShaperMatrix::kSet2) && (F & sShaperMatrix::kJoined) != sShaperMatrix::kJoined)
        return nullptr;
    else
        return &sShaperMatrix::Op<F>;
}

template <size_t... I>
constexpr std::array<sShaperMatrix::Operation, sizeof...(I)> MakeOperations(std::index_sequence<I...>)
{
    return {OperationFor<uint32_t(I)>()...};
}

// The flag word itself is the index, so the 32 entries cover its five bits: input with first
// curves and matrix is 8 + 2 + 1 = 11.
constexpr auto kShaperOperations = MakeOperations(std::make_index_sequence<32>());

// The tolerance is below one 16.16 step (1/65536, about 1.5e-5). The comparison is negated so that
// a NaN entry counts as not identity.
bool NearIdentity(const sMatrix3x3& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) <= 1e-5f))
                return false;
    return true;
}

bool IsNearLinear(const std::vector<uint16_t>& t)
{
    const size_t n = t.size();
    // A single entry has no slope, and n - 1 would divide by zero below.
    if (n < 2)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const int ideal = int(float(i) * 65535.0f / float(n - 1) + 0.5f);
        // Three codes of 65535 are allowed for rounding. With three entries the middle one is
        // expected at 32768, so 32765 to 32771 pass.
        if (std::abs(int(t[i]) - ideal) > 3)
            return false;
    }
    return true;
}

// Drops every flag but the mode, because the store functions only add bits. The null operation
// stays until SelectShaperOp, so a failed setup reads as not built.
void Reset(sShaperMatrix& s, uint32_t mode)
{
    s.flags = mode & sShaperMatrix::kJoined;
    s.matrix = kIdentityFixed;
    s.set1 = sShaperCurveSet();
    s.set2 = sShaperCurveSet();
    s.operation = nullptr;
}

void StoreMatrix(sShaperMatrix& s, const sMatrix3x3& m)
{
    // The flag stays clear and the matrix stays the identity from Reset, so the chosen operation
    // has no multiplication at all.
    if (NearIdentity(m))
        return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            s.matrix[size_t(3 * r + c)] = FixedFromFloat(double(m.m[r][c]));
    s.flags |= sShaperMatrix::kMatrix;
}

// Copies a triple into a set with one entry count for all three tables (the
// longest; shorter tables are resampled). A near-linear set is left out.
// False for an empty table.
bool StoreCurves(sShaperMatrix& s, sShaperCurveSet& set, const sToneCurve* curves, uint32_t bit)
{
    // The operations index all three tables with the set's one last entry, so a shorter table
    // would be read past its end if it were not resampled.
    size_t longest = 0;
    for (int c = 0; c < 3; ++c) {
        if (curves[c].table.empty())
            return false;
        longest = std::max(longest, curves[c].table.size());
    }
    std::array<std::vector<uint16_t>, 3> tables;
    bool linear = true;
    for (int c = 0; c < 3; ++c) {
        if (curves[c].table.size() == longest) {
            tables[size_t(c)] = curves[c].table;
        } else {
            sToneCurve resampled = curves[c];
            ResampleCurve(resampled, unsigned(longest));
            tables[size_t(c)] = std::move(resampled.table);
        }
        linear = linear && IsNearLinear(tables[size_t(c)]);
    }
    // Linearity is judged for the triple as a whole: one bent curve keeps all three. Without the
    // bit the operation passes values straight through.
    if (linear)
        return true;
    set.tables = std::move(tables);
    set.entries = int32_t(longest);
    set.last = int32_t(longest) - 1;
    s.flags |= bit;
    return true;
}

bool ColorantMatrix(const cProfile& p, sMatrix3x3& m)
{
    const sCIEXYZ* r = p.Tag<sCIEXYZ>(Sig("rXYZ"));
    const sCIEXYZ* g = p.Tag<sCIEXYZ>(Sig("gXYZ"));
    const sCIEXYZ* b = p.Tag<sCIEXYZ>(Sig("bXYZ"));
    if (!r || !g || !b)
        return false;
    // Each colorant is a column, so the matrix times (R, G, B) sums the colorants weighted by
    // linear light.
    m = sMatrix3x3{{{r->X, g->X, b->X}, {r->Y, g->Y, b->Y}, {r->Z, g->Z, b->Z}}};
    return true;
}

bool RgbCurves(const cProfile& p, sToneCurve out[3])
{
    const uint32_t sigs[3] = {Sig("rTRC"), Sig("gTRC"), Sig("bTRC")};
    for (int c = 0; c < 3; ++c) {
        const sToneCurve* t = p.Tag<sToneCurve>(sigs[c]);
        if (!t)
            return false;
        out[c] = *t;
    }
    return true;
}

// An inverse tabulated with the curve's own few entries is a straight line
// over the first steps of light, where a power curve is steepest (a 256-entry
// inverse of gamma 2.2 is 6 codes in 8 bits off near black); inverses get at
// least as many entries as the L* path uses.
constexpr unsigned kMinReversedEntries = 4096;

unsigned ReversedEntries(const sToneCurve& c)
{
    return std::max<unsigned>(unsigned(c.table.size()), kMinReversedEntries);
}

// Each inverse is built in a separate object, since the source curve is still being read while its
// inverse is filled; only then does it replace the source.
void ReverseEach(sToneCurve curves[3])
{
    for (int c = 0; c < 3; ++c) {
        sToneCurve reversed;
        ReverseCurve(curves[c], reversed, ReversedEntries(curves[c]));
        curves[c] = std::move(reversed);
    }
}

} // namespace

// The matrix has no default in the class, so the identity is set here and an unbuilt record still
// holds defined values.
sShaperMatrix::sShaperMatrix() : matrix(kIdentityFixed) {}

// The operation is a pointer to member, tied to no object, so it stays valid in the record it
// moves to.
void sShaperMatrix::swap(sShaperMatrix& o) noexcept
{
    std::swap(flags, o.flags);
    std::swap(matrix, o.matrix);
    std::swap(set1, o.set1);
    std::swap(set2, o.set2);
    std::swap(operation, o.operation);
}

template <uint32_t F>
void sShaperMatrix::Op(const uint16_t* in, uint16_t* out) const
{
    constexpr uint32_t mode = F & kJoined;
    int64_t x[3];
    for (int c = 0; c < 3; ++c) {
        if constexpr (mode == kInput && (F & kSet1))
            x[c] = EvalCurveWide(set1.last, set1.tables[size_t(c)].data(), in[c]);
        else if constexpr (mode == kJoined && (F & kSet2))
            x[c] = EvalCurveWide(set2.last, set2.tables[size_t(c)].data(), in[c]);
        else if constexpr (mode == kInput || mode == kJoined)
            x[c] = Widen(in[c]);
        else
            x[c] = 2 * int64_t(in[c]); // XYZ16 (u1.15) to 16.16
    }
    if constexpr (F & kMatrix)
        MulFixed(matrix, x);
    for (int c = 0; c < 3; ++c) {
        if constexpr (mode == kInput) {
            out[c] = Clamp16(x[c] >> 1); // 16.16 to XYZ16
        } else {
            // The matrix can leave the device range, so the value is clamped to 16 bits before it
            // indexes the last curve. 0x10000 narrows to 0xFFFF.
            const uint16_t y = Clamp16(Narrow(x[c]));
            if constexpr (F & kSet1)
                out[c] = EvalCurve(set1.last, set1.tables[size_t(c)].data(), y);
            else
                out[c] = y;
        }
    }
}

void SelectShaperOp(sShaperMatrix& s)
{
    s.operation = s.flags < kShaperOperations.size() ? kShaperOperations[s.flags] : nullptr;
    if (!s.operation)
        qFatal("Unexpected flag combination: %x\n", unsigned(s.flags));
}

// Reset has to come first, as the store functions only add to its result, and the selection last,
// as it reads the finished flags.
void SetupShaperMatrix(sShaperMatrix& s, const sMatrix3x3& m, const sToneCurve* curves, uint32_t mode)
{
    Reset(s, mode);
    StoreMatrix(s, m);
    if (curves && !StoreCurves(s, s.set1, curves, sShaperMatrix::kSet1))
        return;
    SelectShaperOp(s);
}

// The set applied first is the second set: set2 runs before the matrix and set1 after it.
void SetupShaperLink(sShaperMatrix& s, const sMatrix3x3& m, const sToneCurve* set2, const sToneCurve* set1,
                     uint32_t mode)
{
    Reset(s, mode);
    StoreMatrix(s, m);
    if (set2 && !StoreCurves(s, s.set2, set2, sShaperMatrix::kSet2))
        return;
    if (set1 && !StoreCurves(s, s.set1, set1, sShaperMatrix::kSet1))
        return;
    SelectShaperOp(s);
}

sShaperMatrix InputShaperMatrix(const cProfile& p)
{
    if (p.colorSpace == Sig("GRAY"))
        return GrayInputShaper(p);
    sShaperMatrix s;
    sToneCurve curves[3];
    sMatrix3x3 m;
    if (!RgbCurves(p, curves) || !ColorantMatrix(p, m))
        return s;
    SetupShaperMatrix(s, m, curves, sShaperMatrix::kInput);
    return s;
}

sShaperMatrix OutputShaperMatrix(const cProfile& p)
{
    if (p.colorSpace == Sig("GRAY"))
        return GrayOutputShaper(p);
    sShaperMatrix s;
    sToneCurve curves[3];
    sMatrix3x3 m, inverse;
    if (!RgbCurves(p, curves))
        return s;
    // Output runs the profile backwards: the inverse matrix first, then the inverse of each curve.
    ReverseEach(curves);
    if (!ColorantMatrix(p, m) || !InvertMatrix3(m, inverse))
        return s;
    SetupShaperMatrix(s, inverse, curves, sShaperMatrix::kOutput);
    return s;
}

sShaperMatrix GrayInputShaper(const cProfile& p)
{
    sShaperMatrix s;
    const sToneCurve* k = p.Tag<sToneCurve>(Sig("kTRC"));
    if (!k)
        return s;
    sToneCurve curves[3];
    if (p.pcs == Sig("Lab "))
        LabCurveToXYZCurves(*k, curves);
    else
        curves[0] = curves[1] = curves[2] = *k;
    // Three equal channels g give X = I_X * g, Y = I_Y * g, Z = I_Z * g.
    const sCIEXYZ& i = p.illuminant;
    const sMatrix3x3 m{{{i.X / 3, i.X / 3, i.X / 3}, {i.Y / 3, i.Y / 3, i.Y / 3}, {i.Z / 3, i.Z / 3, i.Z / 3}}};
    SetupShaperMatrix(s, m, curves, sShaperMatrix::kInput);
    return s;
}

sShaperMatrix GrayOutputShaper(const cProfile& p)
{
    sShaperMatrix s;
    const sToneCurve* k = p.Tag<sToneCurve>(Sig("kTRC"));
    if (!k)
        return s;
    sToneCurve curves[3];
    if (p.pcs == Sig("Lab ")) {
        sToneCurve xyz[3];
        LabCurveToXYZCurves(*k, xyz);
        for (int c = 0; c < 3; ++c)
            ReverseCurve(xyz[c], curves[c], kMinReversedEntries);
    } else {
        ReverseCurve(*k, curves[0], ReversedEntries(*k));
        // One inverse serves all three channels, since they share the one gray curve.
        curves[1] = curves[2] = curves[0];
    }
    // Every output carries Y relative to the illuminant: g for a neutral colour.
    const float y = 1.0f / p.illuminant.Y;
    // Only the Y column is filled, so X and Z have no influence on the gray result.
    const sMatrix3x3 m{{{0, y, 0}, {0, y, 0}, {0, y, 0}}};
    SetupShaperMatrix(s, m, curves, sShaperMatrix::kOutput);
    return s;
}

sShaperMatrix SmeltShaperMatrix(const cProfile& in, const cProfile& out)
{
    sShaperMatrix s;
    sMatrix3x3 mi, mo, moInverse;
    if (!ColorantMatrix(in, mi) || !ColorantMatrix(out, mo) || !InvertMatrix3(mo, moInverse))
        return s;
    sToneCurve first[3], last[3];
    if (!RgbCurves(in, first) || !RgbCurves(out, last))
        return s;
    ReverseEach(last);
    // On column vectors the right factor acts first: input colorants lead to XYZ, the inverse
    // output colorants back to device light. Folding them into one matrix skips the rounding to
    // XYZ16 between two records.
    SetupShaperLink(s, moInverse * mi, first, last, sShaperMatrix::kJoined);
    return s;
}

} // namespace Veltrin::CMM
