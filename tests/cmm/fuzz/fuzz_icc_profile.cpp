// Fuzzes the ICC reader on memory blocks: any bytes must load or be refused
// cleanly, without crashing or allocating far beyond the input, and what
// loads must hold together. Every profile that loads is also put into
// transforms from and to the built-in sRGB and Lab profiles (alone when it is
// a device link) at all four intents, which convert a few pixels; and, for
// spaces of up to four channels, into default (precalculated) transforms:
// to and from sRGB, a gamut-checking soft proof of sRGB through it, and,
// for CMYK, black-preserving transforms to and from the built-in CMYK.
// Profiles of Gray, RGB, CMYK and Lab also convert a small plane through the
// processor factory, into and out of the RGB working profile.
#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorSpaceTables.h"
#include "cmm/EngineProcessing.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/Profile.h"
#include "cmm/ProfileManager.h"
#include "datastorage/PixelPlane.h"

#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>
#include <cstdint>
#include <vector>

using namespace Veltrin::CMM;

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void CheckCurve(const sToneCurve& c)
{
    if (!c.table.empty())
        (void)EvalCurve(c, 0x8000);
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
    CreateTransform(*xf, in, inCode, out, outCode, intent, flags, proof, 3);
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
void DefaultTransforms(const cProfile& p, const uint8_t* data, size_t size, const cProfile* srgb)
{
    static const cProfile::ptr_t cmyk = [] {
        RegisterProfileResources();
        return BuildCMYKProfile();
    }();
    if (p.deviceClass == Sig("link") || ChannelsOfColorSpace(p.colorSpace) > 4)
        return;
    const uint32_t code = CodeOf(p.colorSpace);
    const uint32_t rgb = 393242;
    Convert(&p, code, srgb, rgb, 0, kXFormBlackPointCompensation, data, size);
    Convert(srgb, rgb, &p, code, 1, 0, data, size);
    Convert(srgb, rgb, srgb, rgb, 0, kXFormSoftProofing | kXFormGamutCheck | kXFormLowResPrecalc, data, size, &p);
    if (p.colorSpace == Sig("CMYK") && cmyk) {
        Convert(&p, code, cmyk.get(), kColorFormatCMYK16, 1, kXFormPreserveKPlane, data, size);
        Convert(cmyk.get(), kColorFormatCMYK16, &p, code, 0, kXFormPreserveKOnly, data, size);
    }
}

void Transforms(const cProfile& p, const uint8_t* data, size_t size)
{
    static const cProfile::ptr_t srgb = BuildSRGBProfile();
    static const cProfile::ptr_t lab = [] {
        const sCIExyY d50 = XYZToxyY(kD50XYZ);
        return BuildLabProfile(&d50);
    }();
    const uint32_t rgb = 393242;
    for (int intent = 0; intent < 4; ++intent) {
        if (p.deviceClass == Sig("link")) {
            Convert(&p, CodeOf(p.colorSpace), nullptr, CodeOf(p.pcs), intent, kXFormNoPrecalc, data, size);
            continue;
        }
        // Compensation at intents 0 and 1 adds the black point detection.
        const uint32_t flags = kXFormNoPrecalc | (intent < 2 ? kXFormBlackPointCompensation : 0);
        const uint32_t code = CodeOf(p.colorSpace);
        Convert(&p, code, srgb.get(), rgb, intent, flags, data, size);
        Convert(srgb.get(), rgb, &p, code, intent, flags, data, size);
        Convert(&p, code, lab.get(), kColorFormatLabFloat, intent, flags, data, size);
        Convert(lab.get(), kColorFormatLab16, &p, code, intent, flags, data, size);
    }
    DefaultTransforms(p, data, size, srgb.get());
}

// Planes of 70 x 3 pixels (across a tile edge) with alpha; a needed
// conversion that cannot be made throws, which is a clean refusal.
void PlaneConversions(const uint8_t* data, size_t size)
{
    using namespace Veltrin;
    using namespace Veltrin::DataStorage;
    const cProfile::ptr_t p(new cProfile);
    if (!p->LoadMemory(data, size) || p->deviceClass == Sig("link"))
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
    } catch (const std::runtime_error&) {
    }
    // The transform cache lets go of the fuzzed profile.
    manager->XFormManager()->ProfileChanged({}, p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm=false"));
        return true;
    }();
    (void)quiet;
    cProfile profile;
    if (!profile.LoadMemory(data, size))
        return 0;
    (void)profile.DisplayName();
    // Tags may share their bytes, but what a loaded profile keeps stays
    // within the reader's budget of reads per byte of input.
    size_t kept = 0;
    for (const auto& [sig, tag] : profile.tags) {
        if (const sToneCurve* c = std::get_if<sToneCurve>(&tag))
            CheckCurve(*c);
        if (const cLUT* lut = std::get_if<cLUT>(&tag)) {
            Check(lut->inputChannels <= cLUT::kMaxChannels && lut->outputChannels <= cLUT::kMaxChannels);
            if (lut->flags & cLUT::kLutGrid)
                Check(lut->table.size() == cLUT::GridSize(lut->grid.samples, lut->inputChannels, lut->outputChannels));
            for (int i = 0; i < lut->inputChannels; ++i)
                CheckCurve(lut->inputCurves[size_t(i)]);
        }
        if (const sUnknownTag* raw = std::get_if<sUnknownTag>(&tag)) {
            Check(raw->data.size() <= size);
            kept += raw->data.size();
        }
    }
    Check(kept <= 16 * size);
    Transforms(profile, data, size);
    PlaneConversions(data, size);
    return 0;
}
