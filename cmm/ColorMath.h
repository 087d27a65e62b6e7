#pragma once
// The numeric floor of the colour engine: colour records, XYZ/xyY/Lab
// conversions against the fixed D50 connection white, the 16-bit XYZ and Lab
// encodings, 3x3 matrices, chromatic adaptation, daylight white points and
// the engine's logging category.
#include <QLoggingCategory>

#include <cstdint>

namespace Veltrin::CMM {

struct sCIEXYZ {
    float X = 0, Y = 0, Z = 0;
};

struct sCIExyY {
    float x = 0, y = 0, Y = 0;
};

struct sCIELab {
    float L = 0, a = 0, b = 0;
};

// Row-major; applied to column vectors.
struct sMatrix3x3 {
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    static sMatrix3x3 identity();
    sMatrix3x3 operator*(const sMatrix3x3& o) const;
    sCIEXYZ operator*(const sCIEXYZ& v) const;
};

// ICC u1Fixed15 XYZ: n / 32768.
struct sXYZ16 {
    uint16_t X = 0, Y = 0, Z = 0;
};

// ICC version 2 Lab: L 100 at 0xFF00, a and b zero at 0x8000.
struct sLab16 {
    uint16_t L = 0, a = 0, b = 0;
};

// The connection white.
inline constexpr sCIEXYZ kD50XYZ{0.9642f, 1.0f, 0.8249f};

// "lib.cmm"; every critical message of the engine goes here.
const QLoggingCategory& CmmLogCategory();

sCIEXYZ LabToXYZ(const sCIELab& lab);
sCIELab XYZToLab(const sCIEXYZ& xyz);
sCIEXYZ xyYToXYZ(const sCIExyY& xyY);
sCIExyY XYZToxyY(const sCIEXYZ& xyz);

sCIEXYZ DecodeXYZ16(const sXYZ16& v);
sXYZ16 EncodeXYZ16(const sCIEXYZ& v);
sCIELab DecodeLab16(const sLab16& v);
sLab16 EncodeLab16(const sCIELab& v);

// CIE 1976 difference; 65536 for values outside the valid Lab range.
float DeltaE(const sCIELab& a, const sCIELab& b);

// False for a singular matrix (the output is then unusable).
bool InvertMatrix3(const sMatrix3x3& in, sMatrix3x3& out);
// Von Kries adaptation through the cone matrix (Bradford when null).
bool AdaptationMatrix(const sCIEXYZ& from, const sCIEXYZ& to, const sMatrix3x3* cone, sMatrix3x3& out);
// Leaves out unchanged when the matrix cannot be formed.
void AdaptXYZ(const sCIEXYZ& from, const sCIEXYZ& to, const sCIEXYZ& value, sCIEXYZ& out);

// CIE daylight locus for 4000..25000 K.
bool WhitePointFromTemp(unsigned int kelvin, sCIExyY& out);

// The engine's colour-space number of an ICC colour-space signature, 0 if unknown.
int ColorSpaceNumber(uint32_t signature);

// Four characters as a big-endian signature.
constexpr uint32_t Sig(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

// Nearest integer, halves away from zero, clamped to [lo, hi].
int RoundClamp(double v, int lo, int hi);
// s15.16 of a value: nearest, halves away from zero, saturated to the 32-bit
// range; NaN gives 0.
int32_t FixedFromFloat(double v);

} // namespace Veltrin::CMM
