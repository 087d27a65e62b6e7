#pragma once
// A transform applied to a run of working pixels at once. The precalculated
// three-input tables (tetrahedral, with or without prelinearisation curves)
// are evaluated inline in one loop; every other transform goes through its
// one-pixel entry per pixel. The values are those of the one-pixel entry.
#include "cmm/GridArithmetic.h"
#include "cmm/Transform.h"

#include <memory>
#include <mutex>

namespace Veltrin::CMM {

// Grid positions of the 256 working values of 8-bit samples (v * 257) on the
// three axes of a precalculated tetrahedral table, its input curves applied:
// a pixel of 8-bit samples then skips the curves and the position arithmetic.
struct sPositions8 {
    Grid::AxisPos axis[3][256];
};

// in and out hold count working pixels, stride values apart; pos8 (may be
// null) holds the transform's positions of 8-bit values.
using RunOperation = void (*)(const cXForm& xf, const sPositions8* pos8, const uint16_t* in, uint16_t* out,
                              int count, int stride);

// The run entry of a usable transform.
RunOperation SelectRunEvaluation(const cXForm& xf);

// The positions of 8-bit values when the run entry of the transform reads a
// precalculated tetrahedral table; null when it does not.
std::unique_ptr<sPositions8> MakePositions8(const cXForm& xf);

// A processor's positions of 8-bit values, made on its first run long
// enough to repay them (shorter runs go without).
class cPositions8Cache {
public:
    const sPositions8* For(const cXForm& xf, int32_t count) const;

private:
    mutable std::once_flag once_;
    mutable std::unique_ptr<sPositions8> positions_;
};

} // namespace Veltrin::CMM
