#pragma once
// Turns two pixel layouts with their profiles into a ready processor:
// colour-format codes from PixelFormats and back, the transform from the
// transform manager's cache, and the choice between the specialised
// processor of a pair of codes and the generic one. Every pixel conversion of
// the system goes through CreateCMMProcessing.
#include "cmm/Transform.h"
#include "cmm/XFormManager.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneColorConversion.h"

namespace Veltrin::DataStorage {

using CMM::eProcessingStatus;

// Null profiles stand for the working profile of their format's colour
// model. Null comes back when nothing needs converting (same model, same
// profile), when a side has no colour model (Indexed, none, or channels of
// two models), and when a needed conversion cannot be made; status tells
// which. The last case is also logged at critical level.
CMM::cProcessing::ptr_t CreateCMMProcessing(const PixelFormat& source, CMM::cProfile::ptr_t sourceProfile,
                                            const PixelFormat& destination, CMM::cProfile::ptr_t destinationProfile,
                                            const sXFormOptions& options, eProcessingStatus* status = nullptr);

// The code of a layout, 0 when it has none (mixed sample types, no or two
// colour models, non-colour channels between colour channels or on both
// sides of them, more than seven of them, another sample type).
uint32_t ColorFormatFromPixelFormat(const PixelFormat& format);
// PixelFormatFromColorFormat (the layout of a code) lives with the plane
// conversion, which reads the processors' layouts through it.

// The specialised processor of the transform's two codes when one exists,
// else the generic one; null for an unusable transform or reserved bits.
CMM::cProcessing::ptr_t CreateProcessingForXForm(const CMM::cXForm::ptr_t& xform);
// The same with the display upload's pairs (B, G, R and B, G, R, A outputs).
CMM::cProcessing::ptr_t CreateDisplayProcessing(const CMM::cXForm::ptr_t& xform);
// Whether a compiled instance exists for the pair.
bool HasSpecialisedProcessing(uint32_t inputCode, uint32_t outputCode);

// Lets pixel storage reach CreateCMMProcessing (cmm/ColorProcessing.h).
void InstallCMMProcessing();

} // namespace Veltrin::DataStorage
