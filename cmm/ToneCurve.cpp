/*
 * Builds, samples, inverts and joins curves stored as 16-bit tables. BuildParametricCurve fills a
 * table from a formula and stores a checksum over the result, while functions that produce a
 * freshly tabulated curve set type and checksum to 0. ReverseCurve recomputes that checksum: a
 * match on types 1 to 5 lets it build the table from the inverse formula, and other curves are
 * inverted point by point through EvalCurveReverse, which JoinCurves uses too. All state lives in
 * the caller's curve records.
 */
#include "cmm/ToneCurve.h"

#include "cmm/ColorMath.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace Veltrin::CMM {

namespace {

uint16_t Nearest16(double v) { return uint16_t(RoundClamp(v, 0, 65535)); }

float Parametric(int type, const std::array<float, 10>& p, float x)
{
    const float g = p[0], a = p[1], b = p[2], c = p[3], d = p[4], e = p[5], f = p[6];
    switch (type) {
    case 1: return std::pow(x, g);
    case 2: {
        const float ab = a * x + b;
        return (x >= -b / a && ab > 0) ? std::pow(ab, g) : 0.0f;
    }
    case 3: return x < -b / a ? c : std::pow(a * x + b, g) + c;
    case 4: {
        if (x < d)
            return c * x;
        const float ab = a * x + b;
        return ab > 0 ? std::pow(ab, g) : 0.0f;
    }
    case 5: return x < d ? c * x + f : std::pow(a * x + b, g) + e;
    case -1: return std::pow(x, 1.0f / g);
    case -2: {
        const float v = (std::pow(x, 1.0f / g) - b) / a;
        return v < 0 ? 0.0f : v;
    }
    case -3: {
        if (x < c)
            return -b / a;
        const float v = (std::pow(x - c, 1.0f / g) - b) / a;
        return v < 0 ? 0.0f : v;
    }
    // The inverse switches branch at the image of d, not at d itself. With g=2.4, a=1/1.055,
    // b=0.055/1.055, d=0.04045 the limit is about 0.00313.
    case -4: return x < std::pow(a * d + b, g) ? x / c : (std::pow(x, 1.0f / g) - b) / a;
    case -5: return x < std::pow(a * d + b, g) + e ? (x - f) / c : (std::pow(x - e, 1.0f / g) - b) / a;
    default: return 0.0f;
    }
}

// Feeding the bytes in a fixed order keeps the checksum independent of the host's byte order.
void PutLE32(uint32_t reg[1], uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    reg[0] = CurveCrcUpdate(reg[0], b, 4);
}

} // namespace

int ParametricParamCount(int type)
{
    switch (type < 0 ? -type : type) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 7;
    default: return 0;
    }
}

// Reads ParametricParamCount(type) floats from params, and none for type 0. With entries 0 the
// table stays empty and no formula runs; otherwise an unsupported type, 0 included, ends the
// program through qFatal.
sToneCurve& BuildParametricCurve(sToneCurve& curve, unsigned entries, int type, const float* params)
{
    const unsigned n = entries > kMaxCurveEntries ? kMaxCurveEntries : entries;
    curve.checksum = 0;
    curve.type = type;
    if (type != 0) {
        const int count = ParametricParamCount(type);
        curve.params.fill(0.0f);
        for (int i = 0; i < count; ++i)
            curve.params[size_t(i)] = params[i];
    }
    curve.table.assign(n, 0);
    if (entries != 0) {
        if (ParametricParamCount(type) == 0)
            qFatal("Unsupported parametric curve type=%d\n", (type < 0 ? -type : type) - 1);
        for (unsigned i = 0; i < n; ++i) {
            const float x = n > 1 ? float(i) / float(n - 1) : 0.0f;
            const float y = Parametric(type, curve.params, x);
            curve.table[i] = Nearest16(double(y * 65535.0f));
        }
    }
    curve.checksum = CurveChecksum(curve);
    return curve;
}

// Maps 0..maximum onto 0..65535 and saturates outside it; maximum must be positive. With maximum
// 255, a sample of 51 is stored as 51 * 257 = 13107.
float CurveFromValues(sToneCurve& curve, const std::vector<float>& samples, float maximum)
{
    curve.checksum = 0;
    curve.type = 0;
    curve.params.fill(0.0f);
    curve.table.resize(samples.size());
    const float scale = 65535.0f / maximum;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        curve.table[i] = s <= 0 ? 0 : (s >= maximum ? 65535 : Nearest16(double(s * scale)));
    }
    return maximum;
}

uint32_t CurveCrcUpdate(uint32_t reg, const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = reg & 0x80000000u;
            // Message bits enter at the low end and no zero bits are appended afterwards, so the
            // result differs from the usual CRC-32 of the same bytes.
            reg = (reg << 1) | ((p[i] >> bit) & 1u);
            if (top)
                reg ^= 0x04C11DB7u;
        }
    return reg;
}

// Covers type, all ten parameters, table size and entries, but not the checksum field, so a stored
// value can be compared without clearing it first.
uint32_t CurveChecksum(const sToneCurve& c)
{
    uint32_t reg[1] = {0xFFFFFFFFu};
    PutLE32(reg, uint32_t(c.type));
    for (float f : c.params) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        PutLE32(reg, bits);
    }
    PutLE32(reg, uint32_t(c.table.size()));
    for (uint16_t v : c.table) {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        reg[0] = CurveCrcUpdate(reg[0], b, 2);
    }
    return ~reg[0];
}

// Finds the input at which the table yields y by bisection, which relies on non-decreasing
// entries. Table t holds m + 1 entries.
uint16_t EvalCurveReverse(int m, const uint16_t* t, unsigned y)
{
    if (m < 1)
        return 0;
    int z = 0;
    while (z < m && t[z] == 0)
        ++z;
    int w = 0;
    while (w < m && t[m - w] == 0xFFFF)
        ++w;
    if (y == 0 && z == 0)
        return 0;
    int lo, hi;
    if (w < 2 && z < 2) {
        lo = 1;
        hi = 0x10000;
    } else {
        if (y == 0)
            return 0;
        // Long runs of 0 or 0xFFFF are cut from the search, since many inputs share those outputs.
        // With m = 255 and 11 leading zeros, lo = 2570 - 1 = 2569, just before the last zero
        // entry.
        lo = z < 2 ? 1 : int((int64_t(z) * 0xFFFF - 0xFFFF) / m) - 1;
        hi = w < 2 ? 0x10000 : int(int64_t(m - w) * 0xFFFF / m) + 1;
    }
    int mid = 0;
    while (lo < hi) {
        // mid is one above the input it probes: the full range 1..0x10000 first gives 32768 and
        // tests input 32767.
        mid = (lo + hi) / 2;
        const int x = mid - 1;
        const int e = EvalCurveWide(m, t, unsigned(x < 0 ? 0 : x));
        if (e == int(y))
            return uint16_t(x);
        if (e < int(y))
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // Without an exact hit, the line through the two entries around the last probed input is
    // solved for y. Nearly flat segments skip this, as dividing by a tiny slope would throw the
    // result far off.
    const int r = mid > 1 ? mid : 1;
    const float q = float(r - 1) * (1.0f / 65535.0f) * float(m);
    const int qa = int(std::floor(q)), qb = int(std::ceil(q));
    if (qa != qb && qb <= m) {
        const float x0 = float(qa) * 65535.0f / float(m), x1 = float(qb) * 65535.0f / float(m);
        const float slope = (float(t[qb]) - float(t[qa])) / (x1 - x0);
        if (std::fabs(slope) >= 0.01f)
            return Nearest16(double((float(y) - (float(t[qa]) - x0 * slope)) / slope));
    }
    return uint16_t(r > 0xFFFF ? 0xFFFF : r);
}

sToneCurve& ReverseCurve(const sToneCurve& c, sToneCurve& out, unsigned entries)
{
    unsigned n = entries ? entries : unsigned(c.table.size());
    if (n < 2)
        n = 2;
    if (c.type >= 1 && c.type <= 5 && c.checksum == CurveChecksum(c)) {
        // The copy matters when out is c itself, because BuildParametricCurve zeroes the
        // parameters before reading its argument.
        const std::array<float, 10> params = c.params;
        return BuildParametricCurve(out, n, -c.type, params.data());
    }
    std::vector<uint16_t> table(n);
    for (unsigned i = 0; i < n; ++i)
        table[i] = EvalCurveReverse(c, unsigned(int(float(i) * 65535.0f / float(n - 1) + 0.5f)));
    out.checksum = 0;
    out.type = 0;
    out.table = std::move(table);
    return out;
}

std::vector<float> SampleCurve(const sToneCurve& c, unsigned n)
{
    std::vector<float> s(n);
    for (unsigned i = 0; i < n; ++i) {
        const float pos = n > 1 ? float(i) * 65535.0f / float(n - 1) : 0.0f;
        s[i] = float(EvalCurve(c, unsigned(uint16_t(int(pos + 0.5f)))));
    }
    return s;
}

void ResampleCurve(sToneCurve& c, unsigned n)
{
    // The empty check also protects SampleCurve, which would otherwise read entry 0 of an empty
    // table.
    if (n == c.table.size() || c.table.empty())
        return;
    const std::array<float, 10> params = c.params;
    CurveFromValues(c, SampleCurve(c, n), 65535.0f);
    c.params = params;
}

// Computes, for 256 evenly spaced inputs, the input at which y gives the same output as x. The
// local table allows out to be x or y.
sToneCurve& JoinCurves(sToneCurve& out, const sToneCurve& x, const sToneCurve& y)
{
    std::vector<uint16_t> table(256);
    for (unsigned i = 0; i < 256; ++i)
        table[i] = EvalCurveReverse(y, EvalCurve(x, i * 257));
    out.checksum = 0;
    out.type = 0;
    out.table = std::move(table);
    return out;
}

// Replaces the first 2% of entries with a line from 0 to entry k: for 256 entries, k = 5 and
// entries 0 to 4 change. The checksum stays as it was, so ReverseCurve notices an altered
// parametric curve and inverts its table.
void StraightenCurveToe(sToneCurve& c)
{
    const size_t n = c.table.size();
    // Below 50 entries k would be 0 and the slope a division by zero.
    if (n <= 49)
        return;
    const size_t k = n / 50;
    const float s = float(c.table[k]) / float(k);
    for (size_t i = 0; i < k; ++i)
        c.table[i] = Nearest16(double(float(i) * s));
}

bool IsCurveMonotonic(const sToneCurve& c)
{
    for (size_t i = 1; i < c.table.size(); ++i)
        if (c.table[i] < c.table[i - 1])
            return false;
    return true;
}

bool IsCurveFullRange(const sToneCurve& c)
{
    return !c.table.empty() && c.table.front() == 0 && c.table.back() == 0xFFFF;
}

// Treats the curve's output as L from 0 to 100 with a = b = 0. src must not be an element of out,
// whose tables are cleared before src is read.
void LabCurveToXYZCurves(const sToneCurve& src, sToneCurve out[3])
{
    for (int k = 0; k < 3; ++k) {
        out[k].checksum = 0;
        out[k].type = 0;
        out[k].table.assign(4096, 0);
    }
    for (int i = 0; i < 4096; ++i) {
        const unsigned in = unsigned(int(i * 65535.0 / 4095 + 0.5));
        const float L = float(EvalCurve(src, in)) * 100.0f * (1.0f / 65535.0f);
        const sCIEXYZ xyz = LabToXYZ({L, 0, 0});
        out[0].table[size_t(i)] = Nearest16(double(xyz.X * 65535.0f / 0.9642f));
        out[1].table[size_t(i)] = Nearest16(double(xyz.Y * 65535.0f));
        out[2].table[size_t(i)] = Nearest16(double(xyz.Z * 65535.0f / 0.8249f));
    }
}

void InitDefaultCurves(sToneCurve out[3])
{
    out[0].checksum = 0;
    out[0].type = 0;
    out[0].params.fill(0.0f);
    out[0].table.resize(257);
    for (unsigned k = 0; k < 256; ++k)
        out[0].table[k] = uint16_t(k * 257);
    // 256 * 257 = 65792 does not fit in 16 bits, so the last entry is set by hand and equals the
    // one before it.
    out[0].table[256] = 0xFFFF;
    const float gamma = 1.0f;
    BuildParametricCurve(out[1], 257, 1, &gamma);
    out[2] = out[1];
}

} // namespace Veltrin::CMM
