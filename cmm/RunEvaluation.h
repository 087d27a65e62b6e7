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
using RunOperation = void (*)(const cXForm& xf, const sPositions8* pos8, const uint16_t* in, uint16_t* out, int count,
                              int stride);

// The run entry of a usable transform.
RunOperation SelectRunEvaluation(const cXForm& xf);

// The positions of 8-bit values when the run entry of the transform reads a
// precalculated tetrahedral table; null when it does not.
std::unique_ptr<sPositions8> MakePositions8(const cXForm& xf);

// Where an interleaved 8-bit pixel keeps its samples: the byte of each
// colour channel in working order, of its one extra channel (-1 for none),
// and its size.
struct sBytes8 {
    int colour[3];
    int extra;
    int size;
};

// Whether the run entry of the transform reads a precalculated tetrahedral
// table with three outputs.
bool RunsTetrahedral3(const cXForm& xf);

// count pixels of 8-bit samples straight through such a table (processors
// take this path for runs of kPositions8Repaid pixels and more): the same
// arithmetic as the run entry between the 8-bit reads (v * 257, whose
// positions pos8 holds) and writes ((w + 127) / 257), so the same bytes,
// without the working pixels between. The extra channel is copied (255 where
// the input has none). src may be dst when both pixels have the same size.
void RunTetrahedral3Bytes(const cXForm& xf, const sPositions8& pos8, const uint8_t* src, const sBytes8& in,
                          uint8_t* dst, const sBytes8& out, int32_t count);

// Making the positions costs about as much as evaluating this many pixels.
constexpr int32_t kPositions8Repaid = 256;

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
