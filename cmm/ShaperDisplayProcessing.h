#pragma once
// The display upload's processor for 8-bit RGB through matrix-shaper
// profiles. Where the stages between the two curve sets are linear (the usual
// case: two matrices and a black point correction), they fold into one
// matrix whose columns are tabled per 8-bit input value, and the output
// curves become one table of 16385 entries that yields the 8-bit result: a
// pixel costs three table rows summed and three lookups. Its output stays
// within 1 of the generic processor's; where folding would not (checked on
// building), the curves alone become tables and the output equals the
// generic processor's bit for bit.
#include "cmm/Transform.h"
#include "datastorage/ColorProcessing.h"

namespace Veltrin::DataStorage {

// The planar entry of the display processors: 8-bit R, G, B planes (alpha
// optional; null reads 255) straight to 4-byte B, G, R, A pixels.
class cPlanarDisplayProcessing {
public:
    virtual void ProcessPlanes(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* a, uint8_t* bgra,
                               int32_t count) const = 0;

protected:
    ~cPlanarDisplayProcessing() = default;
};

// Null when the transform or its codes do not fit (the caller takes another).
CMM::cProcessing::ptr_t MakeShaperDisplayProcessing(const CMM::cXForm::ptr_t& xform);

// The planar entry of a processor, when it has one.
inline const cPlanarDisplayProcessing* PlanarDisplayProcessing(const CMM::cProcessing* p)
{
    return dynamic_cast<const cPlanarDisplayProcessing*>(p);
}

} // namespace Veltrin::DataStorage
