#pragma once
// The display upload's processor for 8-bit RGB through matrix-shaper
// profiles: the curves become tables (256 entries in, one per 16-bit value
// out), so a pixel costs six lookups and the integer matrices of the
// transform's own stages. Its output equals the generic processor's bit for bit.
#include "cmm/Transform.h"
#include "datastorage/ColorProcessing.h"

namespace Veltrin::DataStorage {

// Null when the transform or its codes do not fit (the caller takes another).
CMM::cProcessing::ptr_t MakeShaperDisplayProcessing(const CMM::cXForm::ptr_t& xform);

} // namespace Veltrin::DataStorage
