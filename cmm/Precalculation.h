#pragma once
// The proof and table steps of transform construction: the soft-proofing and
// gamut-check set-up, and the precalculation that samples the whole transform
// into one table (black-preserving for CMYK to CMYK when asked).
#include <cstdint>

namespace Veltrin::CMM {

class cLUT;
class cProfile;
class cXForm;

// With a proof profile: builds the preview table (soft proofing, which also
// moves the output tag to the proof intent's) and, without precalculation,
// the Lab gamut-check table. Drops the proof (proof becomes null) when it
// cannot preview.
void SetupProofing(cXForm& xf, const cProfile*& proof, uint32_t& outputTag, const cProfile& lab);

// Samples the transform into precalcLUT and chooses its evaluation entry;
// an empty entry (with a critical message) when no table can be made.
void PrecalculateTransform(cXForm& xf, const cProfile& input, const cProfile& output, const cProfile* proof,
                           const cProfile& lab);

// The plain sampling of the transform's current entry; an empty table when
// it cannot be made.
void Precalculate(cXForm& xf, cLUT& table);

} // namespace Veltrin::CMM
