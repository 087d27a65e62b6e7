/*
 * Carries 16-bit connection-space values from one side of a transform to the other.
 * BuildPCSConversion works out a float matrix and offset, stores them as s15.16 and points the
 * operation at one of the four Conv methods. Lab input is turned into XYZ16 first, so all four
 * share the integer arithmetic of Correct, whose unclamped result is limited afterwards.
 */
#include "cmm/PCSConversion.h"

#include <QtGlobal>

#include <cmath>
#include <utility>

namespace Veltrin::CMM {

namespace {

inline uint16_t ClampPcs(int64_t x) { return uint16_t(x < 0 ? 0 : (x > 0xFFFF ? 0xFFFF : x)); }

// Finite and inside the s15.16 range: a correction that can be applied.
bool Representable(const sMatrix3x3& m)
{
    // Written as a negated less-than so that NaN, which fails every ordered comparison, is
    // rejected along with infinity.
    for (const auto& row : m.m)
        for (float v : row)
            if (!(std::fabs(v) < 32767.0f))
                return false;
    return true;
}

bool Representable(const sCIEXYZ& v)
{
    return std::fabs(v.X) < 32767.0f && std::fabs(v.Y) < 32767.0f && std::fabs(v.Z) < 32767.0f;
}

bool NoCorrection(const sMatrix3x3& m, const sCIEXYZ& o)
{
    // The tolerance lies below one s15.16 unit, about 1.5e-5, so a correction treated as absent is
    // smaller than the fixed-point form resolves.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) <= 1e-5f))
                return false;
    return std::fabs(o.X) <= 1e-5f && std::fabs(o.Y) <= 1e-5f && std::fabs(o.Z) <= 1e-5f;
}

// XYZ16 through the matrix and offset, back in XYZ16 units (not clamped).
void Correct(const std::array<int32_t, 9>& m, const std::array<int32_t, 3>& o, const uint16_t* in, int64_t s[3])
{
    // Doubling brings XYZ16, where 0x8000 is 1.0, to the s15.16 scale. With the identity matrix
    // 0x8000 becomes 0x10000, the rounded product is 0x10000 again and the final halving returns
    // 0x8000. The sums need 64 bits because the products outgrow 32.
    const int64_t w[3] = {2 * int64_t(in[0]), 2 * int64_t(in[1]), 2 * int64_t(in[2])};
    for (int r = 0; r < 3; ++r) {
        const int64_t v =
            (m[size_t(3 * r)] * w[0] + m[size_t(3 * r + 1)] * w[1] + m[size_t(3 * r + 2)] * w[2] + 0x8000) >> 16;
        s[r] = (v + o[size_t(r)]) >> 1;
    }
}

void LabToXYZ16(const uint16_t* in, uint16_t* out)
{
    const sXYZ16 v = EncodeXYZ16(LabToXYZ(DecodeLab16({in[0], in[1], in[2]})));
    out[0] = v.X;
    out[1] = v.Y;
    out[2] = v.Z;
}

} // namespace

sPCSConversion::sPCSConversion() : matrix{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000} {}

void sPCSConversion::swap(sPCSConversion& o) noexcept
{
    std::swap(operation, o.operation);
    std::swap(matrix, o.matrix);
    std::swap(offset, o.offset);
}

void sPCSConversion::ConvXYZToXYZ(const uint16_t* in, uint16_t* out) const
{
    int64_t s[3];
    Correct(matrix, offset, in, s);
    for (int c = 0; c < 3; ++c)
        out[c] = ClampPcs(s[c]);
}

void sPCSConversion::ConvXYZToLab(const uint16_t* in, uint16_t* out) const
{
    int64_t s[3];
    Correct(matrix, offset, in, s);
    // Only when all three components are zero or less is Lab black written directly, with a and b
    // at their neutral 0x8000. One negative component alone is clamped to 0 and converted
    // normally.
    if (s[0] <= 0 && s[1] <= 0 && s[2] <= 0) {
        out[0] = 0;
        out[1] = out[2] = 0x8000;
        return;
    }
    const sLab16 lab = EncodeLab16(XYZToLab(DecodeXYZ16({ClampPcs(s[0]), ClampPcs(s[1]), ClampPcs(s[2])})));
    out[0] = lab.L;
    out[1] = lab.a;
    out[2] = lab.b;
}

void sPCSConversion::ConvLabToXYZ(const uint16_t* in, uint16_t* out) const
{
    uint16_t v[3];
    LabToXYZ16(in, v);
    ConvXYZToXYZ(v, out);
}

void sPCSConversion::ConvLabToLab(const uint16_t* in, uint16_t* out) const
{
    uint16_t v[3];
    LabToXYZ16(in, v);
    ConvXYZToLab(v, out);
}

bool AbsoluteIntentMatrix(const sPCSSide& in, const sPCSSide& out, sMatrix3x3& m)
{
    // Both media whites as the connection space sees them (adapted); the
    // observer stays adapted, so the scaling alone maps one medium to the other.
    const sCIEXYZ wi = in.adaptation * in.mediaWhite;
    const sCIEXYZ wo = out.adaptation * out.mediaWhite;
    m = sMatrix3x3();
    m.m[0][0] = wi.X / wo.X;
    m.m[1][1] = wi.Y / wo.Y;
    m.m[2][2] = wi.Z / wo.Z;
    return Representable(m);
}

bool BlackPointCompensation(const sPCSSide& in, const sPCSSide& out, sMatrix3x3& m, sCIEXYZ& offset)
{
    sCIEXYZ bi = in.blackPoint, bo = out.blackPoint;
    AdaptXYZ(in.mediaWhite, in.illuminant, in.blackPoint, bi);
    AdaptXYZ(out.mediaWhite, out.illuminant, out.blackPoint, bo);
    const float ii[3] = {in.illuminant.X, in.illuminant.Y, in.illuminant.Z};
    const float io[3] = {out.illuminant.X, out.illuminant.Y, out.illuminant.Z};
    const float bin[3] = {bi.X, bi.Y, bi.Z};
    const float bout[3] = {bo.X, bo.Y, bo.Z};
    float o[3];
    m = sMatrix3x3();
    for (int k = 0; k < 3; ++k) {
        // With both illuminants at 1, input black 0.02 and output black 0.01, the range is 0.98,
        // the scale 1.0102 and the offset -0.0102: 0.02 maps to 0.01 and 1 stays 1.
        const float range = ii[k] - bin[k];
        m.m[k][k] = (io[k] - bout[k]) / range;
        o[k] = io[k] * (bout[k] - bin[k]) / range;
    }
    offset = {o[0], o[1], o[2]};
    return Representable(m) && Representable(offset);
}

void BuildPCSConversion(sPCSConversion& conv, bool absolute, int inPhase, const sPCSSide& in, int outPhase,
                        const sPCSSide& out, bool bpc)
{
    // Resetting first means the early return for another output phase leaves no operation behind.
    conv = sPCSConversion();
    if (inPhase != 0 && inPhase != 1)
        qFatal("(internal) phase error\n");
    if (outPhase != 0 && outPhase != 1)
        return;

    sMatrix3x3 m = sMatrix3x3::identity();
    sCIEXYZ o{0, 0, 0};
    const bool correct = absolute || bpc;
    if (absolute) {
        // The helper writes m even when it returns false, so the identity has to be put back.
        if (!AbsoluteIntentMatrix(in, out, m))
            m = sMatrix3x3::identity();
    } else if (bpc) {
        if (!BlackPointCompensation(in, out, m, o)) {
            m = sMatrix3x3::identity();
            o = {0, 0, 0};
        }
    }

    if (inPhase == 0)
        conv.operation = outPhase == 1 ? &sPCSConversion::ConvXYZToLab : &sPCSConversion::ConvXYZToXYZ;
    else
        conv.operation = outPhase == 0 ? &sPCSConversion::ConvLabToXYZ : &sPCSConversion::ConvLabToLab;
    const bool sameSpace = inPhase == outPhase;
    // Differing spaces need an operation even without a correction, to change the encoding. Within
    // one space a missing or negligible correction clears it, and IsActive then reports false.
    if (sameSpace && (!correct || NoCorrection(m, o))) {
        conv.operation = nullptr;
        return;
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            conv.matrix[size_t(3 * r + c)] = FixedFromFloat(double(m.m[r][c]));
    conv.offset = {FixedFromFloat(double(o.X)), FixedFromFloat(double(o.Y)), FixedFromFloat(double(o.Z))};
}

} // namespace Veltrin::CMM
