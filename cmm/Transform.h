#pragma once
// A ready colour transform between two ICC profiles: converts one pixel of up
// to 16 channels of 16-bit working values from the input device space to the
// output device space through its evaluation entry. CreateTransform chooses the
// profile tables by intent (or the shaper-matrix stages), the connection-space
// conversion with absolute scaling or black point compensation, and handles
// device links. A transform whose entry is empty is unusable; callers test it.
#include "cmm/LookupTable.h"
#include "cmm/PCSConversion.h"
#include "cmm/ShaperMatrix.h"
#include "datastorage/ColorProcessing.h"

#include <array>
#include <cstdint>

namespace Veltrin::CMM {

class cProfile;

// Transform flags.
inline constexpr uint32_t kXFormGamutCheck = 0x1;
inline constexpr uint32_t kXFormSoftProofing = 0x2;
inline constexpr uint32_t kXFormBlackPointCompensation = 0x4;
inline constexpr uint32_t kXFormPreserveKOnly = 0x8;
inline constexpr uint32_t kXFormPreserveKPlane = 0x10;
inline constexpr uint32_t kXFormMatrixShaperInput = 0x20;
inline constexpr uint32_t kXFormMatrixShaperOutput = 0x40;
inline constexpr uint32_t kXFormNoPrecalc = 0x80;
inline constexpr uint32_t kXFormHighResPrecalc = 0x100;
inline constexpr uint32_t kXFormLowResPrecalc = 0x200;
inline constexpr uint32_t kXFormNoWhiteFixup = 0x400;
inline constexpr uint32_t kXFormNoPrelinearization = 0x800;
// Bits 16 to 23, when not 0: the grid points of every table the construction
// samples (precalculation, black preservation, preview and gamut check), in
// place of what the spaces and the resolution flags give. Bounds the work of
// building a transform, for instance for each input of the profile fuzzer.
inline constexpr uint32_t kXFormGridPointsMask = 0xFF0000;
inline constexpr uint32_t XFormGridPoints(int points) { return (uint32_t(points) & 0xFF) << 16; }

// Rendering intents.
inline constexpr int kIntentPerceptual = 0;
inline constexpr int kIntentRelativeColorimetric = 1;
inline constexpr int kIntentSaturation = 2;
inline constexpr int kIntentAbsoluteColorimetric = 3;

// Written for colours outside the proof device's gamut.
inline constexpr uint16_t kGamutAlarm[4] = {0x8FFF, 0x8FFF, 0x8FFF, 0};

class cXForm : public cXFormBase {
public:
    using ptr_t = RefPtr<cXForm>;
    // One pixel: in and out hold 16 working values each.
    using Operation = void (*)(const cXForm& xf, const uint16_t* in, uint16_t* out);

    cXForm();
    ~cXForm() override;

    // Exchanges every member but the reference count.
    void swap(cXForm& other) noexcept;

    bool IsUsable() const { return evaluate != nullptr; }
    // Makes the precalculated table map the input space's white exactly to
    // the output space's (not for absolute colorimetric intents).
    void FixWhite(const cProfile* proof);
    void Eval(const uint16_t* in, uint16_t* out) const { evaluate(*this, in, out); }

    uint32_t flags = 0;
    bool inputIsV4 = false;
    bool outputIsV4 = false;
    int32_t intent = -1;
    int32_t proofIntent = -1;
    std::array<uint16_t, 4> outputWhite{}; // the output space's white; zeros when unknown
    uint32_t inputSpace = 0xFFFFFFFFu;
    uint32_t outputSpace = 0xFFFFFFFFu;
    Operation evaluate = nullptr;
    Operation inputStage = nullptr;  // device to PCS
    sPCSConversion pcsConversion;    // input PCS to output (or proof) PCS
    sPCSConversion proofConversion;  // proof PCS to output PCS
    Operation outputStage = nullptr; // PCS to device
    cLUT inputLUT;
    cLUT outputLUT;
    cLUT gamutLUT;
    cLUT previewLUT;
    cLUT precalcLUT; // the whole transform in one table, or a device link's table
    cLUT deviceGamutLUT;
    sShaperMatrix inputShaper;
    sShaperMatrix outputShaper;
    sShaperMatrix joinedShaper;
    int32_t inputPCS = -1; // 0 XYZ, 1 Lab, -1 none
    int32_t proofPCS = -1;
    int32_t outputPCS = -1;
};

// Builds into xf (which must be default-constructed). proof may be null (then
// proofIntent 3). On failure the entry stays empty and a critical message is
// logged; an intent outside 0..3 or a missing profile ends the process.
void CreateTransform(cXForm& xf, const cProfile* input, uint32_t inputFormat, const cProfile* output,
                     uint32_t outputFormat, int intent, uint32_t flags, const cProfile* proof, int proofIntent);

// Direction 0 input (device to PCS), 1 output, 2 proof preview.
bool IsIntentSupported(const cProfile& profile, int intent, int direction);
// 0 for an XYZ connection space, 1 for Lab; any other logs and gives 0.
int PcsIndex(const cProfile& profile);
// The tag of a table by direction (0..2) and intent (0..3).
uint32_t IntentTag(int direction, int intent);

// Evaluation entries.
void EvalPipeline(const cXForm& xf, const uint16_t* in, uint16_t* out);
void EvalJoinedShaper(const cXForm& xf, const uint16_t* in, uint16_t* out);
void EvalPrecalc(const cXForm& xf, const uint16_t* in, uint16_t* out);
void EvalPrecalcTrilinear(const cXForm& xf, const uint16_t* in, uint16_t* out);
void EvalPrecalcTetrahedral(const cXForm& xf, const uint16_t* in, uint16_t* out);
void EvalPrecalcGamutChecked(const cXForm& xf, const uint16_t* in, uint16_t* out);
// Whether the transform runs as an input shaper-matrix, at most a PCS
// conversion and an output shaper-matrix (no tables, gamut check or proof).
bool IsShaperPipeline(const cXForm& xf);
// Chooses among the precalculated entries for precalcLUT.
void SelectEvaluation(cXForm& xf);

} // namespace Veltrin::CMM
