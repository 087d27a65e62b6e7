/*
 * Converts colours between XYZ, xyY, Lab and their 16-bit encodings, and builds the matrices that
 * move a colour from one white to another. Lab conversions go through LabF and LabFInv, a matched
 * pair of curves applied to XYZ divided by the connection white. The encoders clamp first and then
 * round through RoundClamp, so out-of-range colours saturate and do not wrap. Adaptation inverts
 * the cone matrix with InvertMatrix3 and passes on its failure.
 */
#include "cmm/ColorMath.h"

#include <climits>
#include <cmath>

namespace Veltrin::CMM {

namespace {

constexpr float kWX = 0.9642f, kWY = 1.0f, kWZ = 0.8249f;

// Cube root without the library call: a rational fit on [0.125, 1).
float CubeRoot(float t)
{
    int e = 0;
    const double m = std::frexp(double(t), &e);
    const int r = e - 3 * (e / 3);
    const int d = r <= 0 ? r : r - 3;
    const double y = std::ldexp(m, d);
    const double p =
        (((45.2548339756803 * y + 192.2798368355061) * y + 119.16548242855816) * y + 13.432501390862399) * y +
        0.16361612265857542;
    const double q =
        (((14.808840932191346 * y + 151.97140510444356) * y + 168.52544141015682) * y + 33.99059413502156) * y + 1.0;
    return std::ldexp(float(p / q), (e - d) / 3);
}

// The straight segment near black avoids the steep start of the cube root and also takes zero and
// negative input, which never reaches CubeRoot.
float LabF(float t) { return t <= 0.008856452f ? 7.787037f * t + 0.13793103f : CubeRoot(t); }

float LabFInv(float t)
{
    if (t > 0.20689656f)
        return t * t * t;
    // Inverts the straight segment of LabF; anything below its offset of 0.13793103 would be
    // negative light and becomes 0.
    const float v = (t - 0.13793103f) * 0.12841855f;
    return v < 0 ? 0.0f : v;
}

uint16_t Nearest16(double v) { return uint16_t(RoundClamp(v, 0, 65535)); }

} // namespace

// NaN gives lo. Both bounds are tested before the cast, because converting NaN or an out-of-range
// double to int is undefined. Adding or subtracting 0.5 by sign makes 2.5 into 3 and -2.5 into -3.
int RoundClamp(double v, int lo, int hi)
{
    if (!(v == v))
        return lo;
    if (v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    const double r = v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    const int n = int(r);
    return n < lo ? lo : (n > hi ? hi : n);
}

int32_t FixedFromFloat(double v)
{
    // NaN is caught here because RoundClamp would turn it into the lower bound, INT32_MIN.
    if (v != v)
        return 0;
    return RoundClamp(v * 65536.0, INT32_MIN, INT32_MAX);
}

sMatrix3x3 sMatrix3x3::identity()
{
    sMatrix3x3 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = 1.0f;
    return r;
}

sMatrix3x3 sMatrix3x3::operator*(const sMatrix3x3& o) const
{
    sMatrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

sCIEXYZ sMatrix3x3::operator*(const sCIEXYZ& v) const
{
    return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z, m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
            m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
}

const QLoggingCategory& CmmLogCategory()
{
    static const QLoggingCategory category("lib.cmm");
    return category;
}

// A negative L gives black whatever a and b hold. L 100 with a and b zero makes all three curve
// inputs 1, which returns the connection white itself.
sCIEXYZ LabToXYZ(const sCIELab& lab)
{
    if (lab.L < 0)
        return {0, 0, 0};
    const float fy = (lab.L + 16.0f) / 116.0f;
    const float fx = fy + 0.002f * lab.a;
    const float fz = fy - 0.005f * lab.b;
    return {LabFInv(fx) * kWX, LabFInv(fy), LabFInv(fz) * kWZ};
}

sCIELab XYZToLab(const sCIEXYZ& xyz)
{
    // Near-black gets exact zeros, so rounding in 116 * fy - 16 cannot leave a tiny negative L,
    // which LabToXYZ and DeltaE treat specially.
    if (std::fabs(xyz.X) <= 1e-6f && std::fabs(xyz.Y) <= 1e-6f && std::fabs(xyz.Z) <= 1e-6f)
        return {0, 0, 0};
    const float fx = LabF(xyz.X / kWX);
    const float fy = LabF(xyz.Y / kWY);
    const float fz = LabF(xyz.Z / kWZ);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

sCIEXYZ xyYToXYZ(const sCIExyY& v) { return {v.x / v.y * v.Y, v.Y, (1.0f - v.x - v.y) / v.y * v.Y}; }

sCIExyY XYZToxyY(const sCIEXYZ& v)
{
    const float s = 1.0f / (v.X + v.Y + v.Z);
    return {v.X * s, v.Y * s, v.Y};
}

sCIEXYZ DecodeXYZ16(const sXYZ16& v) { return {v.X * 2.0f / 65536.0f, v.Y * 2.0f / 65536.0f, v.Z * 2.0f / 65536.0f}; }

sXYZ16 EncodeXYZ16(const sCIEXYZ& v)
{
    // A negative Y makes the whole colour black, while a negative X or Z is only clamped by
    // itself.
    if (v.Y < 0)
        return {0, 0, 0};
    auto enc = [](float c) {
        // The upper limit 1.99996 * 32768 is about 65534.7, which rounds to 65535, the largest
        // code.
        c = c < 0 ? 0.0f : (c > 1.99996f ? 1.99996f : c);
        return Nearest16(double(c * 32768.0f));
    };
    const float y = v.Y > 1.99996f ? 1.99996f : v.Y;
    return {enc(v.X), Nearest16(double(y * 32768.0f)), enc(v.Z)};
}

// The L factor is 100 / 65280, so codes above 65280 decode to slightly more than 100.
sCIELab DecodeLab16(const sLab16& v) { return {v.L * 0.0015318628f, v.a / 256.0f - 128.0f, v.b / 256.0f - 128.0f}; }

// Clamps each component before scaling: L 50 becomes 32640, a or b of 0 becomes 32768, and
// 127.9961 reaches 65535.
sLab16 EncodeLab16(const sCIELab& v)
{
    const float L = v.L < 0 ? 0.0f : (v.L > 100.0f ? 100.0f : v.L);
    auto ab = [](float c) -> uint16_t {
        if (c < -128.0f)
            return 0;
        c = c > 127.9961f ? 127.9961f : c;
        return Nearest16(double((c + 128.0f) * 256.0f));
    };
    return {Nearest16(double(L * 652.8f)), ab(v.a), ab(v.b)};
}

// The large result makes an invalid colour lose any search for the nearest one. L above 100 is
// still measured normally.
float DeltaE(const sCIELab& p, const sCIELab& q)
{
    if (p.L < 0 || q.L < 0 || std::fabs(p.a) > 200 || std::fabs(p.b) > 200 || std::fabs(q.a) > 200 ||
        std::fabs(q.b) > 200)
        return 65536.0f;
    const float da = p.a - q.a, dL = p.L - q.L, db = p.b - q.b;
    return std::sqrt(da * da + dL * dL + db * db);
}

// Gauss-Jordan elimination: the row steps that reduce the working copy to the identity turn out
// into the inverse. The input is copied before out is written, so both may be the same matrix.
bool InvertMatrix3(const sMatrix3x3& in, sMatrix3x3& out)
{
    sMatrix3x3 w = in;
    out = sMatrix3x3::identity();
    for (int j = 0; j < 3; ++j) {
        int pivotRow = j;
        // The largest remaining entry of the column becomes the pivot, which limits rounding error
        // and gets past a zero on the diagonal.
        for (int i = j + 1; i < 3; ++i)
            if (std::fabs(w.m[i][j]) > std::fabs(w.m[pivotRow][j]))
                pivotRow = i;
        if (pivotRow != j)
            for (int k = 0; k < 3; ++k) {
                std::swap(w.m[j][k], w.m[pivotRow][k]);
                std::swap(out.m[j][k], out.m[pivotRow][k]);
            }
        const float pivot = w.m[j][j];
        // The limit is absolute, so an invertible matrix with very small entries is also refused.
        if (std::fabs(pivot) <= 1e-6f)
            return false;
        const float inv = 1.0f / pivot;
        for (int k = 0; k < 3; ++k) {
            w.m[j][k] *= inv;
            out.m[j][k] *= inv;
        }
        for (int i = 0; i < 3; ++i) {
            if (i == j)
                continue;
            // Kept in a local because the loop below clears w.m[i][j] when k reaches j.
            const float f = w.m[i][j];
            for (int k = 0; k < 3; ++k) {
                w.m[i][k] -= f * w.m[j][k];
                out.m[i][k] -= f * out.m[j][k];
            }
        }
    }
    return true;
}

// Takes both whites into cone space, scales each cone response by the ratio of target to source,
// and returns to XYZ. Products apply right to left: c, then d, then ci. The source white therefore
// lands on the target white, and a failed inversion leaves out untouched.
bool AdaptationMatrix(const sCIEXYZ& from, const sCIEXYZ& to, const sMatrix3x3* cone, sMatrix3x3& out)
{
    static const sMatrix3x3 kBradford{
        {{0.8951f, 0.2664f, -0.1614f}, {-0.7502f, 1.7135f, 0.0367f}, {0.0389f, -0.0685f, 1.0296f}}};
    const sMatrix3x3& c = cone ? *cone : kBradford;
    sMatrix3x3 ci;
    if (!InvertMatrix3(c, ci))
        return false;
    const sCIEXYZ cs = c * from;
    const sCIEXYZ cd = c * to;
    sMatrix3x3 d;
    d.m[0][0] = cd.X / cs.X;
    d.m[1][1] = cd.Y / cs.Y;
    d.m[2][2] = cd.Z / cs.Z;
    out = ci * (d * c);
    return true;
}

void AdaptXYZ(const sCIEXYZ& from, const sCIEXYZ& to, const sCIEXYZ& value, sCIEXYZ& out)
{
    sMatrix3x3 a;
    if (AdaptationMatrix(from, to, nullptr, a))
        out = a * value;
}

// Gets x from a cubic in 1/T with separate coefficients up to 7000 K and above, then y from x.
// 5000 K gives x near 0.3457 and y near 0.3587. On failure out keeps its old values.
bool WhitePointFromTemp(unsigned int kelvin, sCIExyY& out)
{
    const double T = kelvin, T2 = T * T, T3 = T2 * T;
    double x;
    if (kelvin >= 4000 && kelvin <= 7000)
        x = -4.6070e9 / T3 + 2.9678e6 / T2 + 0.09911e3 / T + 0.244063;
    else if (kelvin >= 7001 && kelvin <= 25000)
        x = -2.0064e9 / T3 + 1.9018e6 / T2 + 0.24748e3 / T + 0.237040;
    else {
        qCCritical(CmmLogCategory(), "WhitePointFromTemp: invalid temperature\n");
        return false;
    }
    out.x = float(x);
    const double xs = out.x;
    out.y = float(-3.0 * xs * xs + 2.87 * xs - 0.275);
    out.Y = 1.0f;
    return true;
}

int ColorSpaceNumber(uint32_t s)
{
    switch (s) {
    case Sig("XYZ "): return 3;
    case Sig("Lab "): return 4;
    case Sig("GRAY"): return 5;
    case Sig("RGB "): return 6;
    case Sig("CMY "): return 7;
    case Sig("CMYK"): return 8;
    case Sig("YCbr"): return 9;
    case Sig("Luv "): return 10;
    case Sig("LuvK"): return 11;
    case Sig("HSV "): return 12;
    case Sig("HLS "): return 13;
    case Sig("Yxy "): return 14;
    default: break;
    }
    // nCLR and MCHn for n = 6..F map to 15..24.
    const uint32_t lead = s >> 8;
    const uint32_t last = s & 0xFF;
    auto digit = [](uint32_t c) -> int {
        if (c >= '6' && c <= '9')
            return int(c - '0');
        if (c >= 'A' && c <= 'F')
            return int(c - 'A' + 10);
        return -1;
    };
    // The mask drops the leading character, which holds the channel digit: "ACLR" gives 10 + 9 =
    // 19. In the MCH form the digit comes last.
    if ((s & 0x00FFFFFF) == (Sig("xCLR") & 0x00FFFFFF)) {
        const int n = digit(s >> 24);
        return n < 0 ? 0 : n + 9;
    }
    if (lead == (Sig("MCHx") >> 8)) {
        const int n = digit(last);
        return n < 0 ? 0 : n + 9;
    }
    return 0;
}

} // namespace Veltrin::CMM
