/*
 * Turns two pixel formats and two profiles into a processor. CreateCMMProcessing fills in missing
 * profiles, encodes the formats, obtains a transform from the manager and passes it to
 * CreateProcessingForXForm, which looks for a compiled pair and otherwise builds the generic
 * processor. The status tells an empty result that means no work from one that means failure.
 * InstallCMMProcessing registers PlaneProcessing, which leads calls with base-class profiles into
 * the same path.
 */
#include "cmm/ProcessorFactory.h"

#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "cmm/ShaperDisplayProcessing.h"
#include "cmm/SpecialisedPairs.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace Veltrin::DataStorage {

using CMM::cProcessing;
using CMM::CmmLogCategory;
using CMM::cProfile;
using CMM::cXForm;
namespace Field = CMM::ColorFormatField;

namespace {

// The channel ids of a model in natural order, and its space number.
struct sModel {
    ChannelId ids[4];
    uint32_t count;
    uint32_t space;
};

const sModel* ModelOf(ChannelSet colour)
{
    static const sModel gray{{kChGray}, 1, CMM::kColorFormatSpaceGray};
    static const sModel rgb{{kChRed, kChGreen, kChBlue}, 3, CMM::kColorFormatSpaceRGB};
    static const sModel cmyk{{kChCyan, kChMagenta, kChYellow, kChBlack}, 4, CMM::kColorFormatSpaceCMYK};
    static const sModel lab{{kChL, kChA, kChB}, 3, CMM::kColorFormatSpaceLab};
    switch (colour) {
    case kSetGray: return &gray;
    case kSetRGB: return &rgb;
    case kSetCMYK: return &cmyk;
    case kSetLab: return &lab;
    default: return nullptr;
    }
}

uint32_t SampleSizeOf(ChannelType type)
{
    // Float is coded as size 0, so failure needs another value: 3, which
    // ColorFormatFromPixelFormat rejects by its test against 2.
    switch (type) {
    case kTypeU8: return 1;
    case kTypeU16: return 2;
    case kTypeFloat: return 0;
    default: return 3; // no code
    }
}

bool IsPlainCode(uint32_t code)
{
    // In CreateProcessingForXForm, reordered layouts and those with two or more extra channels
    // fail this test and go to the generic processor without a lookup.
    const uint32_t space = Field::ColorSpace(code);
    return Field::OrderBits(code) == 0 && Field::ExtraChannels(code) <= 1 && Field::BytesPerSample(code) <= 2 &&
           (space == CMM::kColorFormatSpaceLab || space == CMM::kColorFormatSpaceGray ||
            space == CMM::kColorFormatSpaceRGB || space == CMM::kColorFormatSpaceCMYK);
}

bool IsFloatCode(uint32_t code) { return Field::BytesPerSample(code) == 0; }

// Every compiled pair, sorted for lookup.
const std::vector<Detail::sSpecialisedPair>& SpecialisedTable()
{
    // Built once on the first call; C++ makes the initialisation of a local static thread-safe.
    static const std::vector<Detail::sSpecialisedPair> table = [] {
        std::vector<Detail::sSpecialisedPair> all;
        for (auto part : {Detail::SpecialisedPairsU8(), Detail::SpecialisedPairsU16(), Detail::SpecialisedPairsF32()})
            all.insert(all.end(), part.begin(), part.end());
        // FindSpecialised does a binary search with this same order, by input and then output
        // code; changing one without the other breaks the lookup.
        std::sort(all.begin(), all.end(),
                  [](const auto& a, const auto& b) { return a.in != b.in ? a.in < b.in : a.out < b.out; });
        return all;
    }();
    return table;
}

Detail::ProcessorMaker FindSpecialised(uint32_t in, uint32_t out)
{
    const auto& table = SpecialisedTable();
    const auto it =
        std::lower_bound(table.begin(), table.end(), std::pair{in, out}, [](const auto& e, const auto& key) {
            return e.in != key.first ? e.in < key.first : e.out < key.second;
        });
    // lower_bound gives the first entry not below the key, which may be another pair. With (5,7)
    // and (5,9) in the table, (5,8) lands on (5,9) and must give null.
    return it != table.end() && it->in == in && it->out == out ? it->make : nullptr;
}

cProcessing::ptr_t Generic(const cXForm::ptr_t& xform)
{
    // p owns the object during the check, so a processor without converters is released on return.
    // The second pointer is made from the raw address while p still holds it, which relies on a
    // reference count kept in the object.
    const RefPtr<cDefCMMProcessing> p(new cDefCMMProcessing(xform));
    if (!p->HasConverters())
        return {};
    return cProcessing::ptr_t(p.get());
}

// The checks shared by the factory's two choosers; true when a processor may
// be made.
bool CanProcess(const cXForm::ptr_t& xform)
{
    if (!xform || !xform->IsUsable()) {
        qCCritical(CmmLogCategory()).noquote() << "XForm not valid\n";
        return false;
    }
    for (uint32_t code : {xform->inputFormat, xform->outputFormat})
        if (Field::Reserved(code) || Field::Flavour(code)) {
            qCCritical(CmmLogCategory()).noquote() << "Pixel format not supported\n";
            return false;
        }
    return true;
}

QString ProfileText(const cProfile::ptr_t& p) { return p ? p->DisplayName() : QStringLiteral("(none)"); }

QString KindText(int kind) { return ColorSpaceName(kind).mid(int(qstrlen("ColorSpace_"))); }

cProfile::ptr_t WorkingProfileOf(cManagerCMM_Profile* manager, int kind)
{
    return manager && kind != ColorSpace_Unknown ? manager->GetProfile(manager->WorkingProfileName(kind))
                                                 : cProfile::ptr_t{};
}

// Relies on the enum keeping the supported models contiguous from Gray to LAB.
bool HasColourModel(int kind) { return kind >= ColorSpace_Gray && kind <= ColorSpace_LAB; }

// The hook pixel storage calls: its profiles are the engine's own.
cProcessing::ptr_t PlaneProcessing(const PixelFormat& source, const CMM::cProfileBase::ptr_t& sourceProfile,
                                   const PixelFormat& destination, const CMM::cProfileBase::ptr_t& destinationProfile,
                                   int32_t intent, eProcessingStatus* status)
{
    const auto engineProfile = [](const CMM::cProfileBase::ptr_t& p) {
        return cProfile::ptr_t(dynamic_cast<cProfile*>(p.get()));
    };
    sXFormOptions options;
    options.intent = intent;
    // The cast gives null both for a missing profile and for one of a foreign class. A missing one
    // is allowed, since CreateCMMProcessing substitutes the working profile; a foreign one fails
    // here rather than being silently replaced.
    if ((sourceProfile && !engineProfile(sourceProfile)) ||
        (destinationProfile && !engineProfile(destinationProfile))) {
        if (status)
            *status = eProcessingStatus::Failed;
        qCCritical(CmmLogCategory()).noquote() << "Colour conversion failed: a profile the engine does not know\n";
        return {};
    }
    return CreateCMMProcessing(source, engineProfile(sourceProfile), destination, engineProfile(destinationProfile),
                               options, status);
}

} // namespace

CMM::cProcessing::ptr_t CreateCMMProcessing(const PixelFormat& source, cProfile::ptr_t sourceProfile,
                                            const PixelFormat& destination, cProfile::ptr_t destinationProfile,
                                            const sXFormOptions& options, eProcessingStatus* status)
{
    eProcessingStatus dummy;
    eProcessingStatus& result = status ? *status : dummy;
    const int sourceKind = ColorSpaceFromChannelSet(source.channelSet());
    const int destinationKind = ColorSpaceFromChannelSet(destination.channelSet());
    result = eProcessingStatus::Unneeded;
    // Two null profiles with one colour space also count as equal, as both would resolve to the
    // same working profile. RGB to BGR with equal profiles thus reports Unneeded although the
    // channel order differs.
    if (sourceProfile == destinationProfile && sourceKind == destinationKind)
        return {};
    if (!HasColourModel(sourceKind) || !HasColourModel(destinationKind)) {
        result = eProcessingStatus::NoColorModel;
        return {};
    }
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    if (!sourceProfile)
        sourceProfile = WorkingProfileOf(manager, sourceKind);
    if (!destinationProfile)
        destinationProfile = WorkingProfileOf(manager, destinationKind);
    // Repeated because a profile given explicitly may be the working profile just filled in;
    // result still says Unneeded. The last test keeps two missing profiles from passing as a
    // match.
    if (sourceKind == destinationKind && sourceProfile == destinationProfile && sourceProfile)
        return {};

    // Set ahead of the remaining steps, so each failing exit below needs only its message.
    result = eProcessingStatus::Failed;
    const auto fail = [&](const char* why) {
        qCCritical(CmmLogCategory()).noquote()
            << QStringLiteral("Colour conversion failed from %1 (%2) to %3 (%4): %5\n")
                   .arg(KindText(sourceKind), ProfileText(sourceProfile), KindText(destinationKind),
                        ProfileText(destinationProfile), QLatin1String(why));
        return cProcessing::ptr_t{};
    };
    if (!sourceProfile || !destinationProfile)
        return fail("no working profile");
    const uint32_t sourceCode = ColorFormatFromPixelFormat(source);
    const uint32_t destinationCode = ColorFormatFromPixelFormat(destination);
    if (!sourceCode || !destinationCode)
        return fail("a pixel layout without colour-format code");
    const cXForm::ptr_t xform = manager && manager->XFormManager()
                                    ? manager->XFormManager()->GetXForm(sourceProfile, sourceCode, destinationProfile,
                                                                        destinationCode, options)
                                    : cXForm::ptr_t{};
    if (!xform || !xform->IsUsable())
        return fail("no transform between the profiles");
    cProcessing::ptr_t processing = CreateProcessingForXForm(xform);
    if (!processing)
        return fail("no processor for the transform");
    result = eProcessingStatus::Created;
    return processing;
}

uint32_t ColorFormatFromPixelFormat(const PixelFormat& format)
{
    if (format.count() == 0)
        return 0;
    if (format.commonType() == 0) {
        qCCritical(CmmLogCategory()).noquote() << "Not identical pixel type in Veltrin pixel format not supported\n";
        return 0;
    }
    const ChannelSet set = format.channelSet();
    const sModel* model = ModelOf(set & kSetColor);
    if (!model)
        return 0;
    const uint32_t size = SampleSizeOf(format.commonType());
    if (size > 2)
        return 0;
    // The model's channels must lie next to one another, forwards or backwards.
    const int n = int(model->count);
    // A single channel has no steps to test, so backward starts false for it; otherwise gray would
    // be coded as reversed.
    bool forward = true, backward = n > 1;
    for (int i = 1; i < n; ++i) {
        const int step = format.indexOf(model->ids[i]) - format.indexOf(model->ids[i - 1]);
        forward = forward && step == 1;
        backward = backward && step == -1;
    }
    if (!forward && !backward)
        return 0;
    const uint32_t extra = uint32_t(std::popcount(set)) - model->count;
    // The code has three bits for the extra channels, just below the order bits that start at
    // 0x400. The count comparison rejects formats with more or fewer positions than the set has
    // channels.
    if (extra > 7 || uint32_t(format.count()) != model->count + extra)
        return 0;
    // For 8-bit RGB with one extra channel, 24 for the count, 1 for the size and 128 for the extra
    // make 0x99 in the low bits.
    uint32_t code = model->space << 16 | model->count << 3 | size | extra << 7;
    if (extra == 0)
        return code | (backward ? 0x400u : 0u);
    // The colour run is contiguous, so its lower end is one of the two end channels. With X for
    // the extra channel, RGBX has first 0 and adds nothing, BGRX adds 0xC00, XRGB has first 1 and
    // adds 0x800, XBGR adds 0x400. Colour lying between extra channels matches neither test and
    // gives 0.
    const int first = std::min(format.indexOf(model->ids[0]), format.indexOf(model->ids[n - 1]));
    if (first == 0) // colour first, the extra channels after it
        return code | (backward ? 0xC00u : 0u);
    if (first == int(extra)) // the extra channels first
        return code | (backward ? 0x400u : 0x800u);
    return 0;
}

CMM::cProcessing::ptr_t CreateProcessingForXForm(const CMM::cXForm::ptr_t& xform)
{
    if (!CanProcess(xform))
        return {};
    const uint32_t in = xform->inputFormat, out = xform->outputFormat;
    // Pairs that mix integer and float samples go straight to the generic processor.
    if (IsPlainCode(in) && IsPlainCode(out) && IsFloatCode(in) == IsFloatCode(out))
        if (const Detail::ProcessorMaker make = FindSpecialised(in, out))
            return cProcessing::ptr_t(make(xform));
    return Generic(xform);
}

CMM::cProcessing::ptr_t CreateDisplayProcessing(const CMM::cXForm::ptr_t& xform)
{
    if (!CanProcess(xform))
        return {};
    // For display a shaper processor comes first. The lookup after it takes the codes as they are,
    // without the plain-code test, and needs an exact match all the same.
    if (cProcessing::ptr_t shaper = MakeShaperDisplayProcessing(xform))
        return shaper;
    if (const Detail::ProcessorMaker make = FindSpecialised(xform->inputFormat, xform->outputFormat))
        return cProcessing::ptr_t(make(xform));
    return Generic(xform);
}

bool HasSpecialisedProcessing(uint32_t inputCode, uint32_t outputCode)
{
    return FindSpecialised(inputCode, outputCode) != nullptr;
}

void InstallCMMProcessing() { CMM::SetProcessingFactory(&PlaneProcessing); }

} // namespace Veltrin::DataStorage
