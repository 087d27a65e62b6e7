#pragma once
// Tone curves: every curve is a table of 16-bit entries evaluated by linear
// interpolation; parametric curves also keep their type and parameters, and a
// checksum tells whether the table is still exactly the sampled function.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrin::CMM {

struct sToneCurve {
    uint32_t checksum = 0;
    // 0 tabulated; 1..5 ICC parametric functions 0..4; negative: their inverse.
    int32_t type = 0;
    std::array<float, 10> params{};
    std::vector<uint16_t> table;

    int entries() const { return int(table.size()); }
    int lastIndex() const { return table.empty() ? 0 : int(table.size()) - 1; }
};

// The largest table a parametric curve is sampled into.
inline constexpr unsigned kMaxCurveEntries = 65530;

sToneCurve& BuildParametricCurve(sToneCurve& curve, unsigned entries, int type, const float* params);
float CurveFromValues(sToneCurve& curve, const std::vector<float>& samples, float maximum);
uint32_t CurveChecksum(const sToneCurve& curve);
uint32_t CurveCrcUpdate(uint32_t reg, const void* bytes, std::size_t count);

// Linear interpolation in the table whose last index is last (inline: the
// pixel loops evaluate it per sample).
inline int32_t EvalCurveWide(int last, const uint16_t* t, unsigned v)
{
    if (v >= 0xFFFF)
        return t[last];
    uint64_t p = uint64_t(v) * uint64_t(last);
    p = p + (p + 0x7FFF) / 0xFFFF;
    const uint64_t i = p >> 16, f = p & 0xFFFF;
    if (f == 0)
        return t[i];
    const int64_t diff = int64_t(t[i + 1]) - int64_t(t[i]);
    // Arithmetic shift: the floor also for falling segments.
    return int32_t(t[i]) + int32_t((diff * int64_t(f) + 0x8000) >> 16);
}

inline uint16_t EvalCurve(int last, const uint16_t* table, unsigned input)
{
    return uint16_t(EvalCurveWide(last, table, input));
}
inline uint16_t EvalCurve(const sToneCurve& c, unsigned input)
{
    return EvalCurve(c.lastIndex(), c.table.data(), input);
}
uint16_t EvalCurveReverse(int last, const uint16_t* table, unsigned target);
inline uint16_t EvalCurveReverse(const sToneCurve& c, unsigned target)
{
    return EvalCurveReverse(c.lastIndex(), c.table.data(), target);
}

sToneCurve& ReverseCurve(const sToneCurve& curve, sToneCurve& out, unsigned entries = 0);
void ResampleCurve(sToneCurve& curve, unsigned entries);
std::vector<float> SampleCurve(const sToneCurve& curve, unsigned entries);
sToneCurve& JoinCurves(sToneCurve& out, const sToneCurve& first, const sToneCurve& second);
void StraightenCurveToe(sToneCurve& curve);
bool IsCurveMonotonic(const sToneCurve& curve);
bool IsCurveFullRange(const sToneCurve& curve);
void LabCurveToXYZCurves(const sToneCurve& lCurve, sToneCurve out[3]);
void InitDefaultCurves(sToneCurve out[3]);

// Parameters a parametric type uses (by its absolute value), 0 for others.
int ParametricParamCount(int type);

} // namespace Veltrin::CMM
