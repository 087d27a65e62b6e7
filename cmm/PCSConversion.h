#pragma once
// The stage between the two connection spaces of a transform (phase 0 XYZ16,
// phase 1 Lab16): changes the encoding where the sides differ and applies in
// XYZ the media-white scaling of the absolute intent or black point
// compensation. Without either it has no operation and is skipped.
#include "cmm/ColorMath.h"

#include <array>
#include <cstdint>

namespace Veltrin::CMM {

// What one side contributes to the correction.
struct sPCSSide {
    sCIEXYZ blackPoint;
    sCIEXYZ mediaWhite = kD50XYZ;
    sCIEXYZ illuminant = kD50XYZ;
    sMatrix3x3 adaptation = sMatrix3x3::identity();
};

struct sPCSConversion {
    using Operation = void (sPCSConversion::*)(const uint16_t* in, uint16_t* out) const;

    sPCSConversion();
    void swap(sPCSConversion& other) noexcept;

    bool IsActive() const { return operation != nullptr; }
    void Eval(const uint16_t* in, uint16_t* out) const { (this->*operation)(in, out); }

    void ConvXYZToXYZ(const uint16_t* in, uint16_t* out) const;
    void ConvXYZToLab(const uint16_t* in, uint16_t* out) const;
    void ConvLabToXYZ(const uint16_t* in, uint16_t* out) const;
    void ConvLabToLab(const uint16_t* in, uint16_t* out) const;

    Operation operation = nullptr;
    std::array<int32_t, 9> matrix;   // s15.16, row-major
    std::array<int32_t, 3> offset{}; // s15.16, added after the matrix
};

// Input phase 0 or 1 (anything else ends the process); an output phase other
// than 0 or 1 gives no operation. Absolute takes precedence over bpc. A
// correction that cannot be formed from the sides (a division by zero, or a
// value beyond s15.16) is left out.
void BuildPCSConversion(sPCSConversion& conv, bool absolute, int inPhase, const sPCSSide& in, int outPhase,
                        const sPCSSide& out, bool bpc);

// diag((Ai Wi) / (Ao Wo)) of the adapted media whites; false when it cannot
// be formed (not finite or beyond s15.16).
bool AbsoluteIntentMatrix(const sPCSSide& in, const sPCSSide& out, sMatrix3x3& m);
// Per-component scale and offset mapping input black to output black;
// false when it cannot be formed.
bool BlackPointCompensation(const sPCSSide& in, const sPCSSide& out, sMatrix3x3& m, sCIEXYZ& offset);

} // namespace Veltrin::CMM
