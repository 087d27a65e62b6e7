// Fuzzes the construction of transforms from profiles that load (the
// reading itself is fuzz_icc_profile's): each profile goes into transforms
// from and to the built-in sRGB and Lab profiles (alone when it is a device
// link), which convert a few pixels; for spaces of up to four channels into
// precalculated ones too: to and from sRGB, a gamut-checking soft proof of
// sRGB through it and, for CMYK, black-preserving transforms to and from the
// built-in CMYK. Profiles of Gray, RGB, CMYK and Lab also convert a small
// plane through the processor factory, into and out of the RGB working
// profile.
//
// The work per input is capped, so that the fuzzer tries many inputs rather
// than a few heavy ones: one rendering intent per input (its last byte picks
// it), every sampled table of a few grid points (a CMYK precalculation
// samples its pipeline at 17^4 nodes otherwise, a gamut check at 53^3, each
// node through the fuzzed tables), the factory's transforms not
// precalculated, and profiles whose tables would make one evaluation costly
// (more than kMaxStageInputs inputs to a grid, more than kMaxStages tables)
// only read.
#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/Profile.h"
#include "cmm/ProfileManager.h"
#include "cmm/XFormManager.h"
#include "datastorage/PixelPlane.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include "QuietEngineLog.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>

using namespace Veltrin::CMM;

namespace {

// Grid points of every table a transform samples.
constexpr uint32_t kGrid = XFormGridPoints(5);
// A grid of n inputs costs 2^(n - 3) three-input interpolations per pixel.
constexpr int kMaxStageInputs = 8;
constexpr int kMaxStages = 24;

// Whether the profile's tables keep one evaluation cheap.
bool Affordable(const cProfile& p)
{
    int stages = 0;
    for (const auto& [sig, tag] : p.tags)
        if (const cLUT* lut = std::get_if<cLUT>(&tag)) {
            ++stages;
            if ((lut->flags & cLUT::kLutGrid) && lut->inputChannels > kMaxStageInputs)
                return false;
        }
    return stages <= kMaxStages;
}

// The 16-bit code of a profile's space: the plain code of Lab, Gray, RGB or
// CMYK, raw device values of its channel count otherwise.
uint32_t CodeOf(uint32_t space)
{
    switch (space) {
    case Sig("Lab "): return kColorFormatLab16;
    case Sig("GRAY"): return 327690;
    case Sig("RGB "): return 393242;
    case Sig("CMYK"): return kColorFormatCMYK16;
    default: return RawColorFormat(ChannelsOfColorSpace(space));
    }
}

// Builds the transform and, when it is usable, converts four pixels taken
// from the input bytes (plus black and white).
void Convert(const cProfile* in, uint32_t inCode, const cProfile* out, uint32_t outCode, int intent, uint32_t flags,
             const uint8_t* data, size_t size, const cProfile* proof = nullptr)
{
    const cXForm::ptr_t xf(new cXForm);
    CreateTransform(*xf, in, inCode, out, outCode, intent, flags | kGrid, proof, 3);
    const cInternalProcessing processing(*xf);
    if (!processing.IsComplete())
        return;
    const size_t inSize = ColorFormatField::PixelSize(inCode), outSize = ColorFormatField::PixelSize(outCode);
    std::vector<uint8_t> src(inSize * 6, 0), dst(outSize * 6, 0);
    std::fill(src.begin() + long(inSize), src.begin() + long(2 * inSize), 0xFF);
    for (size_t i = 2 * inSize; i < src.size() && size > 0; ++i)
        src[i] = data[(i * 7919) % size];
    processing.Process(src.data(), dst.data(), 6);
}

// Precalculated transforms, with gamut check and black preservation.
void DefaultTransforms(const cProfile& p, int intent, const uint8_t* data, size_t size, const cProfile* srgb)
{
    static const cProfile::ptr_t cmyk = [] {
        RegisterProfileResources();
        return BuildCMYKProfile();
    }();
    if (p.deviceClass == Sig("link") || ChannelsOfColorSpace(p.colorSpace) > 4)
        return;
    const uint32_t code = CodeOf(p.colorSpace);
    const uint32_t rgb = 393242;
    Convert(&p, code, srgb, rgb, intent, kXFormBlackPointCompensation, data, size);
    Convert(srgb, rgb, &p, code, intent, 0, data, size);
    Convert(srgb, rgb, srgb, rgb, intent, kXFormSoftProofing | kXFormGamutCheck | kXFormLowResPrecalc, data, size,
            &p);
    if (p.colorSpace == Sig("CMYK") && cmyk) {
        Convert(&p, code, cmyk.get(), kColorFormatCMYK16, intent, kXFormPreserveKPlane, data, size);
        Convert(cmyk.get(), kColorFormatCMYK16, &p, code, intent, kXFormPreserveKOnly, data, size);
    }
}

void Transforms(const cProfile& p, int intent, const uint8_t* data, size_t size)
{
    static const cProfile::ptr_t srgb = BuildSRGBProfile();
    static const cProfile::ptr_t lab = [] {
        const sCIExyY d50 = XYZToxyY(kD50XYZ);
        return BuildLabProfile(&d50);
    }();
    const uint32_t rgb = 393242;
    if (p.deviceClass == Sig("link")) {
        Convert(&p, CodeOf(p.colorSpace), nullptr, CodeOf(p.pcs), intent, kXFormNoPrecalc, data, size);
        return;
    }
    // Compensation at intents 0 and 1 adds the black point detection.
    const uint32_t flags = kXFormNoPrecalc | (intent < 2 ? kXFormBlackPointCompensation : 0);
    const uint32_t code = CodeOf(p.colorSpace);
    Convert(&p, code, srgb.get(), rgb, intent, flags, data, size);
    Convert(srgb.get(), rgb, &p, code, intent, flags, data, size);
    Convert(&p, code, lab.get(), kColorFormatLabFloat, intent, flags, data, size);
    Convert(lab.get(), kColorFormatLab16, &p, code, intent, flags, data, size);
    DefaultTransforms(p, intent, data, size, srgb.get());
}

// Planes of 70 x 3 pixels (across a tile edge) with alpha; a needed
// conversion that cannot be made throws, which is a clean refusal.
void PlaneConversions(const cProfile::ptr_t& p, const uint8_t* data, size_t size)
{
    using namespace Veltrin;
    using namespace Veltrin::DataStorage;
    if (p->deviceClass == Sig("link"))
        return;
    ChannelSet colour = 0;
    switch (p->colorSpace) {
    case Sig("GRAY"): colour = kSetGray; break;
    case Sig("RGB "): colour = kSetRGB; break;
    case Sig("CMYK"): colour = kSetCMYK; break;
    case Sig("Lab "): colour = kSetLab; break;
    default: return;
    }
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    if (!manager)
        return;
    // The factory's transforms convert a few hundred pixels: not worth a
    // precalculated table each.
    static const bool unprecalculated = [manager] {
        SettingsMap settings;
        settings.setValue(QStringLiteral("Profiles/XFrom/Precalc"), kXFormNoPrecalc);
        manager->XFormManager()->LoadSettings(SettingsGroupRO(&settings, QStringLiteral("Profiles/XFrom")));
        return true;
    }();
    (void)unprecalculated;
    const ChannelSet alpha = channelBit(kChAlpha);
    PixelPlane own(colour | alpha, kTypeU16, ISize{70, 3}, p);
    const PixelFormat ownFormat = own.pixelFormat(0x7FFFFFFE);
    std::vector<uint8_t> pixels(size_t(ownFormat.pixelSize()) * 210);
    for (size_t i = 0; i < pixels.size() && size > 0; ++i)
        pixels[i] = data[(i * 7919) % size];
    tSetData(own, own.rect(), pixels.data(), 0, ownFormat);
    PixelPlane rgb(kSetRGB | alpha, kTypeU8, ISize{70, 3}, manager->WorkingProfile(2));
    try {
        rgb.convertFrom(own, own.rect(), IPoint{0, 0});
        own.convertFrom(rgb, rgb.rect(), IPoint{5, 1});
    } catch (const std::runtime_error&) {}
    // The transform cache lets go of the fuzzed profile.
    manager->XFormManager()->ProfileChanged({}, p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietEngineLog();
    const cProfile::ptr_t profile(new cProfile);
    if (!profile->LoadMemory(data, size) || !Affordable(*profile))
        return 0;
    const int intent = size > 0 ? data[size - 1] & 3 : 0;
    Transforms(*profile, intent, data, size);
    PlaneConversions(profile, data, size);
    return 0;
}
