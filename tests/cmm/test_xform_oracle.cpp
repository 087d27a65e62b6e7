// Transforms against LittleCMS: the same profiles (the same ICC bytes where a
// file exists; the built-ins beside LittleCMS's own profiles of the same
// parameters) are loaded into both engines, and per-pixel transforms without
// precalculation convert a colour grid and the grey ramp at intents 0, 1 and
// 3. Device outputs are compared in Lab through LittleCMS's own view of the
// output profile; Lab outputs directly.
#include "cmm/BlackPoint.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/EngineProcessing.h"
#include "cmm/Profile.h"
#include "cmm/WhitePoints.h"

#include <QFile>
#include <QLoggingCategory>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrin::CMM;

namespace {

const QString kIcc = QStringLiteral("/usr/share/color/icc/");

enum Space { kGray, kRGB, kCMYK, kLab };

int ChannelsOf(Space s) { return s == kGray ? 1 : (s == kCMYK ? 4 : 3); }

Space SpaceOf(uint32_t sig)
{
    switch (sig) {
    case Sig("GRAY"): return kGray;
    case Sig("CMYK"): return kCMYK;
    case Sig("Lab "): return kLab;
    default: return kRGB;
    }
}

uint32_t OurFormat(Space s, bool eightBit)
{
    switch (s) {
    case kGray: return eightBit ? 327689 : 327690;
    case kRGB: return eightBit ? 393241 : 393242;
    case kCMYK: return eightBit ? 524321 : 524322;
    case kLab: return kColorFormatLabFloat;
    }
    return 0;
}

cmsUInt32Number LcmsFormat(Space s, bool eightBit)
{
    switch (s) {
    case kGray: return eightBit ? TYPE_GRAY_8 : TYPE_GRAY_16;
    case kRGB: return eightBit ? TYPE_RGB_8 : TYPE_RGB_16;
    case kCMYK: return eightBit ? TYPE_CMYK_8 : TYPE_CMYK_16;
    case kLab: return TYPE_Lab_DBL;
    }
    return 0;
}

struct LcmsProfile {
    cmsHPROFILE h = nullptr;
    ~LcmsProfile()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

struct LcmsTransform {
    cmsHTRANSFORM h = nullptr;
    explicit LcmsTransform(cmsHTRANSFORM t) : h(t) {}
    ~LcmsTransform()
    {
        if (h)
            cmsDeleteTransform(h);
    }
};

QByteArray SaveProfile(cmsHPROFILE h)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(int(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    return bytes;
}

// One profile as both engines hold it. measure is LittleCMS's view of the
// device space a transform into this profile writes (the link's target
// profile for device links).
struct Entry {
    std::string name;
    cProfile::ptr_t ours;
    std::shared_ptr<LcmsProfile> lcms;
    std::shared_ptr<LcmsProfile> measure;
    Space in = kRGB, out = kRGB;
    bool shaper = false; // matrix-shaper, gray or Lab identity: the tight bounds
    bool link = false;
};

std::shared_ptr<LcmsProfile> Wrap(cmsHPROFILE h)
{
    auto p = std::make_shared<LcmsProfile>();
    p->h = h;
    return p;
}

Entry FromBytes(const std::string& name, const QByteArray& bytes, bool shaper)
{
    Entry e;
    e.name = name;
    e.ours = cProfile::ptr_t(new cProfile);
    if (!e.ours->LoadMemory(bytes.constData(), size_t(bytes.size())))
        e.ours = nullptr;
    e.lcms = Wrap(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
    e.measure = e.lcms;
    if (e.ours) {
        e.link = e.ours->deviceClass == Sig("link");
        e.in = SpaceOf(e.ours->colorSpace);
        e.out = e.link ? SpaceOf(e.ours->pcs) : e.in;
    }
    e.shaper = shaper;
    return e;
}

Entry FromFile(const std::string& name, const QString& path, bool shaper)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return FromBytes(name, f.readAll(), shaper);
}

// LittleCMS's version-2 counterpart of a built-in profile (the version
// decides black point compensation at perceptual intent).
Entry Builtin(const std::string& name, cProfile::ptr_t ours, cmsHPROFILE lcms, bool shaper)
{
    cmsSetProfileVersion(lcms, 2.1);
    Entry e;
    e.name = name;
    e.ours = std::move(ours);
    e.lcms = Wrap(lcms);
    e.measure = e.lcms;
    e.in = e.out = SpaceOf(e.ours->colorSpace);
    e.shaper = shaper;
    return e;
}

cmsHPROFILE LcmsGray(double gamma)
{
    cmsCIExyY d65;
    cmsWhitePointFromTemp(&d65, 6504);
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsHPROFILE h = cmsCreateGrayProfile(&d65, curve);
    cmsFreeToneCurve(curve);
    return h;
}

struct SampleCargo {
    cmsHTRANSFORM xf;
};

cmsInt32Number SampleThrough(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    cmsDoTransform(static_cast<SampleCargo*>(cargo)->xf, in, out, 1);
    return 1;
}

cmsStage* SampledClut(cmsHPROFILE from, cmsUInt32Number fromFormat, cmsHPROFILE to, cmsUInt32Number toFormat,
                      int points, int inputs, int outputs)
{
    LcmsTransform xf(cmsCreateTransform(from, fromFormat, to, toFormat, INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE));
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), nullptr);
    SampleCargo cargo{xf.h};
    cmsStageSampleCLut16bit(clut, &SampleThrough, &cargo, 0);
    return clut;
}

// A version 4 device profile with lutAtoB / lutBtoA tables sampled from a
// source profile (curves, grid, curves on each side).
QByteArray TableProfile(cmsHPROFILE source, cmsUInt32Number deviceFormat, int channels, cmsColorSpaceSignature space,
                        int points)
{
    LcmsProfile lab;
    lab.h = cmsCreateLab4Profile(nullptr);
    LcmsProfile p;
    p.h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(p.h, 4.3);
    cmsSetDeviceClass(p.h, cmsSigOutputClass);
    cmsSetColorSpace(p.h, space);
    cmsSetPCS(p.h, cmsSigLabData);
    cmsWriteTag(p.h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* a2b = cmsPipelineAlloc(nullptr, cmsUInt32Number(channels), 3);
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), nullptr));
    cmsPipelineInsertStage(a2b, cmsAT_END,
                           SampledClut(source, deviceFormat, lab.h, TYPE_Lab_16, points, channels, 3));
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipeline* b2a = cmsPipelineAlloc(nullptr, 3, cmsUInt32Number(channels));
    cmsPipelineInsertStage(b2a, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(b2a, cmsAT_END, SampledClut(lab.h, TYPE_Lab_16, source, deviceFormat, 33, 3, channels));
    cmsPipelineInsertStage(b2a, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), nullptr));
    cmsWriteTag(p.h, cmsSigAToB0Tag, a2b);
    cmsWriteTag(p.h, cmsSigBToA0Tag, b2a);
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    return SaveProfile(p.h);
}

QByteArray DeviceLink(cmsHPROFILE from, cmsUInt32Number fromFormat, cmsHPROFILE to, cmsUInt32Number toFormat,
                      double version)
{
    LcmsTransform xf(cmsCreateTransform(from, fromFormat, to, toFormat, INTENT_PERCEPTUAL, 0));
    LcmsProfile link;
    link.h = cmsTransform2DeviceLink(xf.h, version, 0);
    return SaveProfile(link.h);
}

// Every profile of the comparison, made once.
const std::map<std::string, Entry>& Profiles()
{
    static const std::map<std::string, Entry> all = [] {
        std::map<std::string, Entry> m;
        auto add = [&](Entry e) { m[e.name] = std::move(e); };
        RegisterProfileResources();
        const sCIExyY d50 = XYZToxyY(kD50XYZ);
        add(Builtin("*sRGB", BuildSRGBProfile(), cmsCreate_sRGBProfile(), true));
        add(Builtin("*Lab", BuildLabProfile(&d50), cmsCreateLab4Profile(nullptr), true));
        for (const float gamma : {1.8f, 2.2f}) {
            sCIExyY d65;
            WhitePointFromTemp(6504, d65);
            sToneCurve curve;
            BuildParametricCurve(curve, 256, 1, &gamma);
            add(Builtin(gamma < 2 ? "*Gray_1.8" : "*Gray_2.2", BuildGrayProfile(&d65, &curve), LcmsGray(gamma),
                        true));
        }
        {
            QFile f(QString::fromLatin1(kCMYKResource));
            f.open(QIODevice::ReadOnly);
            Entry e = FromBytes("*CMYK", f.readAll(), false);
            add(std::move(e));
        }
        const std::pair<const char*, bool> files[] = {
            {"sRGB.icc", true},
            {"LStar-RGB.icc", true},
            {"CineonLog_M.icc", true},
            {"Gray.icc", true},
            {"Gray-CIE_L.icc", true},
            {"ITULab.icc", false},
            {"CineLogCurve.icc", false},
            {"colord/AdobeRGB1998.icc", true},
            {"colord/ProPhotoRGB.icc", true},
            {"colord/WideGamutRGB.icc", true},
            {"ghostscript/a98.icc", true},
            {"ghostscript/ps_rgb.icc", true},
            {"ghostscript/ps_gray.icc", true},
            {"ghostscript/sgray.icc", true},
            {"ghostscript/default_cmyk.icc", false},
            {"ghostscript/ps_cmyk.icc", false},
            {"ghostscript/gray_to_k.icc", false},
            {"ghostscript/lab.icc", false},
        };
        for (const auto& [file, shaper] : files)
            add(FromFile(file, kIcc + QString::fromLatin1(file), shaper));

        // What the packages lack, written by LittleCMS.
        LcmsProfile srgb, cmyk;
        srgb.h = cmsCreate_sRGBProfile();
        cmyk.h = cmsOpenProfileFromFile((kIcc + "ghostscript/default_cmyk.icc").toUtf8().constData(), "r");
        add(FromBytes("lcms v4 RGB lutAtoB", TableProfile(srgb.h, TYPE_RGB_16, 3, cmsSigRgbData, 17), false));
        add(FromBytes("lcms v4 CMYK lutAtoB", TableProfile(cmyk.h, TYPE_CMYK_16, 4, cmsSigCmykData, 9), false));
        {
            LcmsProfile p;
            p.h = cmsCreateBCHSWabstractProfile(17, 5, 1.1, 10, 1.2, 5000, 6500);
            add(FromBytes("lcms abstract BCHSW", SaveProfile(p.h), false));
            LcmsProfile lab2;
            lab2.h = cmsCreateLab2Profile(nullptr);
            add(FromBytes("lcms Lab v2 identity", SaveProfile(lab2.h), false));
        }
        for (const double version : {2.1, 4.3}) {
            const std::string v = version < 4 ? " v2" : " v4";
            Entry toCmyk = FromBytes("lcms link sRGB-CMYK" + v,
                                     DeviceLink(srgb.h, TYPE_RGB_16, cmyk.h, TYPE_CMYK_16, version), false);
            toCmyk.measure = m.at("ghostscript/default_cmyk.icc").lcms;
            add(std::move(toCmyk));
            Entry toRgb = FromBytes("lcms link CMYK-sRGB" + v,
                                    DeviceLink(cmyk.h, TYPE_CMYK_16, srgb.h, TYPE_RGB_16, version), false);
            toRgb.measure = m.at("*sRGB").lcms;
            add(std::move(toRgb));
        }
        return m;
    }();
    return all;
}

// The colour grid of a space plus its grey ramp, as 16-bit values (or CIE
// Lab for Lab).
void Samples(Space s, std::vector<uint16_t>& device, std::vector<float>& lab)
{
    auto level = [](int i, int steps) { return uint16_t((i * 65535 + steps / 2) / steps); };
    switch (s) {
    case kGray:
        for (int i = 0; i <= 256; ++i)
            device.push_back(uint16_t(std::min(i * 256, 65535)));
        break;
    case kRGB:
        for (int r = 0; r <= 8; ++r)
            for (int g = 0; g <= 8; ++g)
                for (int b = 0; b <= 8; ++b)
                    device.insert(device.end(), {level(r, 8), level(g, 8), level(b, 8)});
        for (int i = 0; i <= 64; ++i)
            device.insert(device.end(), 3, level(i, 64));
        break;
    case kCMYK:
        for (int c = 0; c <= 4; ++c)
            for (int m = 0; m <= 4; ++m)
                for (int y = 0; y <= 4; ++y)
                    for (int k = 0; k <= 4; ++k)
                        device.insert(device.end(), {level(c, 4), level(m, 4), level(y, 4), level(k, 4)});
        for (int i = 0; i <= 64; ++i)
            device.insert(device.end(), {0, 0, 0, level(i, 64)});
        break;
    case kLab:
        // Real colours only: XYZ16 holds no negative and no imaginary value.
        for (int L = 0; L <= 100; L += 10)
            for (int a = -100; a <= 100; a += 25)
                for (int b = -100; b <= 100; b += 25) {
                    const cmsCIELab v{double(L), double(a), double(b)};
                    cmsCIEXYZ x;
                    cmsLab2XYZ(nullptr, &x, &v);
                    if (std::min({x.X, x.Y, x.Z}) >= 0 && std::max({x.X, x.Y, x.Z}) <= 1)
                        lab.insert(lab.end(), {float(L), float(a), float(b)});
                }
        for (int L = 0; L <= 100; ++L)
            lab.insert(lab.end(), {float(L), 0.0f, 0.0f});
        break;
    }
}

struct Stats {
    double sum = 0, max = 0;
    size_t count = 0, dropped = 0;
    void add(double d)
    {
        sum += d;
        max = std::max(max, d);
        ++count;
    }
    double mean() const { return count ? sum / double(count) : 0; }
};

// Drops the samples whose connection-space colour (as LittleCMS sees the
// input profile) is imaginary: XYZ16 holds only 0 to 1.99997, so our
// transforms clip such colours before the output stage and LittleCMS does
// not. Returns the number dropped.
size_t KeepConnectable(const Entry& in, Space s, int intent, std::vector<uint16_t>& device, std::vector<float>& lab)
{
    LcmsProfile labProfile;
    labProfile.h = cmsCreateLab4Profile(nullptr);
    LcmsTransform toPcs(cmsCreateTransform(in.lcms->h, LcmsFormat(s, false), labProfile.h, TYPE_Lab_DBL,
                                           cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE));
    const size_t c = size_t(ChannelsOf(s));
    const size_t n = s == kLab ? lab.size() / 3 : device.size() / c;
    std::vector<double> src;
    for (float v : lab)
        src.push_back(double(v));
    std::vector<cmsCIELab> pcs(n);
    cmsDoTransform(toPcs.h, s == kLab ? static_cast<const void*>(src.data()) : device.data(), pcs.data(),
                   cmsUInt32Number(n));
    std::vector<uint16_t> keptDevice;
    std::vector<float> keptLab;
    for (size_t i = 0; i < n; ++i) {
        cmsCIEXYZ x;
        cmsLab2XYZ(nullptr, &x, &pcs[i]);
        if (std::min({x.X, x.Y, x.Z}) < -1e-4 || std::max({x.X, x.Y, x.Z}) > 1.99997)
            continue;
        if (s == kLab)
            keptLab.insert(keptLab.end(), lab.begin() + long(3 * i), lab.begin() + long(3 * i + 3));
        else
            keptDevice.insert(keptDevice.end(), device.begin() + long(c * i), device.begin() + long(c * i + c));
    }
    device.swap(keptDevice);
    lab.swap(keptLab);
    return n - (s == kLab ? lab.size() / 3 : device.size() / c);
}

struct PairCase {
    const char* input;
    const char* output;  // null for a device link
    bool codes = true;   // compare 8-bit codes too (matrix-shaper and gray device pairs)
    double maxBound = 0; // a pair's own bound, where a documented cause needs one
    // The same for default transforms against LittleCMS's and against their
    // per-pixel twins (8-bit codes too), where the sampling grid explains more.
    double defaultMax = 0;
    int defaultCodes = 0;
    double twinMax = 0;
    int twinCodes = 0;
};

// The white fix-up pins the input white to the output space's white on
// purpose (per pixel it may land a few codes off, or elsewhere in a Lab
// device space); that sample is checked on its own.
void DropWhite(Space s, std::vector<uint16_t>& device, std::vector<float>& lab)
{
    if (s == kLab) {
        for (size_t i = 0; i + 2 < lab.size();)
            if (lab[i] == 100 && lab[i + 1] == 0 && lab[i + 2] == 0)
                lab.erase(lab.begin() + long(i), lab.begin() + long(i + 3));
            else
                i += 3;
        return;
    }
    const size_t c = size_t(ChannelsOf(s));
    const uint16_t white = s == kCMYK ? 0 : 65535;
    for (size_t i = 0; i + c <= device.size();)
        if (std::all_of(device.begin() + long(i), device.begin() + long(i + c),
                        [&](uint16_t v) { return v == white; }))
            device.erase(device.begin() + long(i), device.begin() + long(i + c));
        else
            i += c;
}

// LittleCMS forces compensation at perceptual and saturation intents when
// the output profile is version 4; our transforms when either profile is.
// LittleCMS is asked for it wherever our rule turns it on.
// What is compared: per-pixel transforms of both engines, default
// (precalculated, optimised) transforms of both, or our default transforms
// against their per-pixel twins.
enum Mode { kPerPixel, kDefault, kTwin };

cmsUInt32Number LcmsFlags(const Entry& in, const Entry* out, int intent, bool bpc, Mode mode = kPerPixel)
{
    const bool v4 = in.ours->IsVersion4() || (out && out->ours->IsVersion4());
    const bool forced = (intent == 0 || intent == 2) && v4 && !in.link;
    return (mode == kDefault ? 0 : cmsFLAGS_NOOPTIMIZE) | (bpc || forced ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
}

uint32_t OurFlags(bool bpc, Mode mode)
{
    return (mode == kPerPixel ? kXFormNoPrecalc : 0) | (bpc ? kXFormBlackPointCompensation : 0);
}

// The other side of a comparison: LittleCMS, or our per-pixel twin.
class Reference {
public:
    Reference(const Entry& in, const Entry* out, int intent, bool bpc, Mode mode, bool eightBit)
        : twin_(mode == kTwin)
    {
        const Space inSpace = in.in, outSpace = out ? out->out : in.out;
        if (twin_) {
            ours_ = cXForm::ptr_t(new cXForm);
            CreateTransform(*ours_, in.ours.get(), OurFormat(inSpace, eightBit), out ? out->ours.get() : nullptr,
                            OurFormat(outSpace, eightBit), intent, OurFlags(bpc, kPerPixel), nullptr, 3);
            processing_ = std::make_unique<cInternalProcessing>(*ours_);
        } else {
            lcms_ = std::make_unique<LcmsTransform>(cmsCreateTransform(
                in.lcms->h, LcmsFormat(inSpace, eightBit), out ? out->lcms->h : nullptr,
                LcmsFormat(outSpace, eightBit), cmsUInt32Number(intent), LcmsFlags(in, out, intent, bpc, mode)));
        }
    }
    bool ok() const { return twin_ ? processing_->IsComplete() : lcms_->h != nullptr; }
    const char* refusal() const { return twin_ ? "our per-pixel twin refuses" : "LittleCMS refuses"; }
    // Our source layout (float Lab) for the twin, LittleCMS's (double Lab) otherwise.
    bool twin() const { return twin_; }
    void Convert(const void* src, void* dst, size_t n) const
    {
        if (twin_)
            processing_->Process(src, dst, int32_t(n));
        else
            cmsDoTransform(lcms_->h, src, dst, cmsUInt32Number(n));
    }

private:
    bool twin_;
    cXForm::ptr_t ours_;
    std::unique_ptr<cInternalProcessing> processing_;
    std::unique_ptr<LcmsTransform> lcms_;
};

// What the 16-bit connection space can hold: XYZ from 0 to 1.99997.
void ClipToConnectionSpace(cmsCIELab& lab)
{
    cmsCIEXYZ x;
    cmsLab2XYZ(nullptr, &x, &lab);
    x.X = std::clamp(x.X, 0.0, 1.99997);
    x.Y = std::clamp(x.Y, 0.0, 1.99997);
    x.Z = std::clamp(x.Z, 0.0, 1.99997);
    cmsXYZ2Lab(nullptr, &lab, &x);
}

double DeltaE76(const cmsCIELab& a, const cmsCIELab& b)
{
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

// Converts the grid through both engines; false (with a note) when either
// cannot build the transform.
bool Compare(const Entry& in, const Entry* out, int intent, bool bpc, Mode mode, Stats& stats, std::string& note)
{
    const Space inSpace = in.in;
    const Space outSpace = out ? out->out : in.out;
    std::vector<uint16_t> device;
    std::vector<float> lab;
    Samples(inSpace, device, lab);
    if (!in.link)
        stats.dropped += KeepConnectable(in, inSpace, intent, device, lab);
    if (mode != kPerPixel && intent != 3 && !in.link)
        DropWhite(inSpace, device, lab);
    const size_t n = inSpace == kLab ? lab.size() / 3 : device.size() / size_t(ChannelsOf(inSpace));

    const cXForm::ptr_t ours(new cXForm);
    CreateTransform(*ours, in.ours.get(), OurFormat(inSpace, false), out ? out->ours.get() : nullptr,
                    OurFormat(outSpace, false), intent, OurFlags(bpc, mode), nullptr, 3);
    const cInternalProcessing processing(*ours);
    const Reference theirs(in, out, intent, bpc, mode, false);
    if (!processing.IsComplete() || !theirs.ok()) {
        note = processing.IsComplete() ? theirs.refusal() : "we refuse";
        return false;
    }

    std::vector<cmsCIELab> labOurs(n), labTheirs(n);
    std::vector<double> labInput;
    for (float v : lab)
        labInput.push_back(double(v));
    const void* ourSrc = inSpace == kLab ? static_cast<const void*>(lab.data()) : device.data();
    const void* theirSrc = inSpace == kLab && !theirs.twin() ? static_cast<const void*>(labInput.data()) : ourSrc;
    if (outSpace == kLab) {
        std::vector<float> o(3 * n), t(3 * n);
        processing.Process(ourSrc, o.data(), int32_t(n));
        if (theirs.twin())
            theirs.Convert(theirSrc, t.data(), n);
        else
            theirs.Convert(theirSrc, labTheirs.data(), n);
        for (size_t i = 0; i < n; ++i) {
            labOurs[i] = {double(o[3 * i]), double(o[3 * i + 1]), double(o[3 * i + 2])};
            if (theirs.twin())
                labTheirs[i] = {double(t[3 * i]), double(t[3 * i + 1]), double(t[3 * i + 2])};
            ClipToConnectionSpace(labOurs[i]);
            ClipToConnectionSpace(labTheirs[i]);
        }
    } else {
        const size_t c = size_t(ChannelsOf(outSpace));
        std::vector<uint16_t> o(c * n), t(c * n);
        processing.Process(ourSrc, o.data(), int32_t(n));
        theirs.Convert(theirSrc, t.data(), n);
        LcmsProfile labProfile;
        labProfile.h = cmsCreateLab4Profile(nullptr);
        const Entry& target = out ? *out : in;
        LcmsTransform measure(cmsCreateTransform(target.measure->h, LcmsFormat(outSpace, false), labProfile.h,
                                                 TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
        cmsDoTransform(measure.h, o.data(), labOurs.data(), cmsUInt32Number(n));
        cmsDoTransform(measure.h, t.data(), labTheirs.data(), cmsUInt32Number(n));
    }
    for (size_t i = 0; i < n; ++i)
        stats.add(DeltaE76(labOurs[i], labTheirs[i]));
    return true;
}

// 8-bit device to 8-bit device over the grid: the largest code difference,
// and separately the largest among codes 0 to 4 (toe).
int Compare8(const Entry& in, const Entry& out, int intent, bool bpc, Mode mode, int& toe)
{
    toe = 0;
    std::vector<uint16_t> device;
    std::vector<float> lab;
    Samples(in.in, device, lab);
    if (mode != kPerPixel && intent != 3)
        DropWhite(in.in, device, lab);
    std::vector<uint8_t> src;
    for (uint16_t v : device)
        src.push_back(uint8_t(v >> 8));
    const size_t n = src.size() / size_t(ChannelsOf(in.in));
    const size_t c = size_t(ChannelsOf(out.out));
    const cXForm::ptr_t ours(new cXForm);
    CreateTransform(*ours, in.ours.get(), OurFormat(in.in, true), out.ours.get(), OurFormat(out.out, true), intent,
                    OurFlags(bpc, mode), nullptr, 3);
    const cInternalProcessing processing(*ours);
    const Reference theirs(in, &out, intent, bpc, mode, true);
    if (!processing.IsComplete() || !theirs.ok())
        return 256;
    std::vector<uint8_t> o(c * n), t(c * n);
    processing.Process(src.data(), o.data(), int32_t(n));
    theirs.Convert(src.data(), t.data(), n);
    int worst = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const int d = std::abs(int(o[i]) - int(t[i]));
        // Codes 0 to 4 of a power curve near 2.2 lie within 7 steps of 16-bit
        // linear light, the resolution of the connection values.
        if (o[i] <= 4 && t[i] <= 4) {
            toe = std::max(toe, d);
            continue;
        }
        worst = std::max(worst, d);
    }
    return worst;
}

class XFormOracle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false")); }
    static void TearDownTestSuite() { QLoggingCategory::setFilterRules(QString()); }

    // Runs every pair at intents 0, 1 and 3 (and with compensation where
    // asked), checks the bounds and prints the table.
    // Against LittleCMS: mean 0.3 and max 1.5 (matrix-shaper and gray, 8-bit
    // codes within 1), mean 1 and max 4 (tables). Against the per-pixel
    // twin: max 1 everywhere, 8-bit codes within 3.
    void Run(const char* title, const std::vector<PairCase>& pairs, bool shaperBounds, bool withBpc,
             Mode mode = kPerPixel)
    {
        const bool twin = mode == kTwin;
        const double meanBound = shaperBounds ? 0.3 : 1.0;
        const double defaultMax = twin ? 1.0 : (shaperBounds ? 1.5 : 4.0);
        const int codeBound = twin ? 3 : 1;
        Stats total;
        int worstCode = 0, worstToe = 0;
        std::printf("\n%s (bounds: mean %.1f, max %.1f)\n", title, meanBound, defaultMax);
        std::printf("%-28s %-28s %-6s %7s %7s %5s %4s %5s\n", "input", "output", "intent", "mean", "max", "codes",
                    "toe", "imag.");
        const auto& all = Profiles();
        for (const PairCase& p : pairs) {
            const Entry& in = all.at(p.input);
            const Entry* out = p.output ? &all.at(p.output) : nullptr;
            const std::string name = std::string(p.input) + " -> " + (p.output ? p.output : "(link)");
            ASSERT_TRUE(in.ours) << p.input;
            ASSERT_TRUE(!out || out->ours) << p.output;
            const double pairMax = mode == kTwin ? p.twinMax : (mode == kDefault ? p.defaultMax : 0);
            const double maxBound = pairMax > 0 ? pairMax : (p.maxBound > 0 ? p.maxBound : defaultMax);
            const int pairCodes = mode == kTwin ? p.twinCodes : (mode == kDefault ? p.defaultCodes : 0);
            const int codesBound = pairCodes > 0 ? pairCodes : codeBound;
            const bool codes = shaperBounds && p.codes && out && in.in != kLab && out->out != kLab;
            for (int intent : {0, 1, 3})
                for (int bpc = 0; bpc <= (withBpc && intent != 3 ? 1 : 0); ++bpc) {
                    Stats s;
                    std::string note;
                    const std::string label = std::to_string(intent) + (bpc ? "+bpc" : "");
                    const bool ok = Compare(in, out, intent, bpc != 0, mode, s, note);
                    EXPECT_TRUE(ok) << name << " " << label << ": " << note;
                    if (!ok)
                        continue;
                    std::string code = "", toe = "";
                    if (codes) {
                        int toeDiff = 0;
                        const int d = Compare8(in, *out, intent, bpc != 0, mode, toeDiff);
                        code = std::to_string(d);
                        toe = std::to_string(toeDiff);
                        EXPECT_LE(d, codesBound) << name << " " << label << " 8-bit";
                        EXPECT_LE(toeDiff, mode == kPerPixel ? 3 : 4)
                            << name << " " << label << " 8-bit codes 0 to 4";
                        worstCode = std::max(worstCode, d);
                        worstToe = std::max(worstToe, toeDiff);
                    }
                    std::printf("%-28s %-28s %-6s %7.3f %7.3f %5s %4s %5zu\n", p.input,
                                p.output ? p.output : "(link)", label.c_str(), s.mean(), s.max, code.c_str(),
                                toe.c_str(), s.dropped);
                    EXPECT_LE(s.mean(), meanBound) << name << " " << label;
                    EXPECT_LE(s.max, maxBound) << name << " " << label;
                    total.sum += s.sum;
                    total.count += s.count;
                    total.max = std::max(total.max, s.max);
                }
        }
        std::printf("%s overall: mean %.3f, max %.3f over %zu colours", title, total.mean(), total.max, total.count);
        if (shaperBounds)
            std::printf("; 8-bit codes within %d (codes 0 to 4 within %d)", worstCode, worstToe);
        std::printf("\n");
    }
};

} // namespace

const std::vector<PairCase>& ShaperPairs()
{
    static const std::vector<PairCase> pairs = {
        // Sampled: 33-point tetrahedral tables of the whole conversion; 8-bit
        // codes of saturated colours then differ by a few steps.
        {.input = "*sRGB", .output = "colord/AdobeRGB1998.icc", .defaultCodes = 4, .twinCodes = 4},
        {.input = "colord/AdobeRGB1998.icc", .output = "*sRGB", .defaultCodes = 5, .twinCodes = 4},
        {.input = "sRGB.icc", .output = "colord/ProPhotoRGB.icc", .defaultCodes = 2},
        // Colours far outside sRGB: cells across the clipping edge.
        {.input = "colord/WideGamutRGB.icc", .output = "sRGB.icc", .defaultCodes = 7, .twinCodes = 7},
        {"ghostscript/a98.icc", "ghostscript/ps_rgb.icc"},
        {.input = "LStar-RGB.icc", .output = "*sRGB", .defaultCodes = 8, .twinCodes = 8},
        // Flat curve ends (24 zeros, 85 full entries): every code on them is
        // the same colour, so only colours are compared.
        {.input = "*sRGB", .output = "CineonLog_M.icc", .codes = false, .defaultMax = 3.0, .twinMax = 1.6},
        {.input = "*sRGB", .output = "*Gray_2.2", .defaultCodes = 4},
        {"*Gray_1.8", "*sRGB"},
        // Linear gray into gamma 2.2: the prelinearisation curves have their
        // toe straightened (the first 2 %), where a 33-point table then meets
        // the steepest part of the curve.
        {.input = "Gray.icc",
         .output = "colord/AdobeRGB1998.icc",
         .defaultMax = 7.1,
         .defaultCodes = 15,
         .twinMax = 7.1,
         .twinCodes = 15},
        {"Gray-CIE_L.icc", "*sRGB"},
        {"*sRGB", "Gray-CIE_L.icc"},
        {.input = "ghostscript/ps_gray.icc",
         .output = "ghostscript/sgray.icc",
         .defaultMax = 5.6,
         .defaultCodes = 8,
         .twinMax = 5.6,
         .twinCodes = 8},
        {"*sRGB", "*Lab"},
        {.input = "*Lab", .output = "colord/ProPhotoRGB.icc", .defaultMax = 1.2, .twinMax = 1.2},
        {"Gray-CIE_L.icc", "*Lab"},
    };
    return pairs;
}

const std::vector<PairCase>& TablePairs()
{
    static const std::vector<PairCase> pairs = {
        // The built-in CMYK's 8-bit Lab tables take the reader's neutral-axis
        // correction (a and b half a grid code lower), which LittleCMS lacks:
        // without it this pair is at mean 0.013, max 0.15.
        {"*sRGB", "*CMYK", false, 5.5},
        {"*CMYK", "*sRGB"},
        {"*sRGB", "ghostscript/default_cmyk.icc"},
        {"ghostscript/default_cmyk.icc", "colord/AdobeRGB1998.icc"},
        {"*sRGB", "ghostscript/ps_cmyk.icc"},
        // 17 grid points over K: the last cell spans L* 25 to 5 here (LittleCMS
        // samples the same grid; its Lab float output stays per pixel).
        {.input = "ghostscript/ps_cmyk.icc", .output = "*Lab", .defaultMax = 5.6, .twinMax = 5.6},
        {"ghostscript/default_cmyk.icc", "ghostscript/ps_cmyk.icc"},
        {.input = "*CMYK", .output = "ghostscript/default_cmyk.icc", .twinMax = 2.3},
        {.input = "ghostscript/gray_to_k.icc", .output = "*sRGB", .twinMax = 7.7},
        {.input = "ITULab.icc", .output = "*sRGB", .twinMax = 1.3},
        // Lab device spaces: the white fix-up pins L 100, a = b = 0 in the
        // table, and the cells next to white interpolate towards it.
        {.input = "*sRGB", .output = "ITULab.icc", .defaultMax = 16.2, .twinMax = 16.2},
        {.input = "ghostscript/lab.icc", .output = "ghostscript/default_cmyk.icc", .twinMax = 2.6},
        // Log-encoded RGB on a 33-point grid without prelinearisation.
        {.input = "CineLogCurve.icc", .output = "*sRGB", .defaultMax = 6.4, .twinMax = 6.4},
        {"lcms v4 RGB lutAtoB", "*sRGB"},
        {"*sRGB", "lcms v4 RGB lutAtoB"},
        {"lcms v4 CMYK lutAtoB", "*Lab"},
        {"*sRGB", "lcms v4 CMYK lutAtoB"},
        {.input = "lcms abstract BCHSW", .output = "*sRGB", .twinMax = 1.9},
        {.input = "*sRGB", .output = "lcms abstract BCHSW", .defaultMax = 9.6, .twinMax = 9.6},
        {.input = "lcms Lab v2 identity", .output = "ghostscript/ps_cmyk.icc", .twinMax = 1.4},
        {"*Lab", "lcms Lab v2 identity"},
        {"lcms link sRGB-CMYK v2", nullptr},
        {"lcms link sRGB-CMYK v4", nullptr},
        {"lcms link CMYK-sRGB v2", nullptr},
        {"lcms link CMYK-sRGB v4", nullptr},
    };
    return pairs;
}

TEST_F(XFormOracle, MatrixShaperAndGray) { Run("matrix-shaper and gray", ShaperPairs(), true, true); }

TEST_F(XFormOracle, LookupTables) { Run("lookup tables", TablePairs(), false, false); }

// Default transforms sample the whole conversion into one table; LittleCMS
// optimises its own default transforms.
TEST_F(XFormOracle, DefaultMatrixShaperAndGray)
{
    Run("default: matrix-shaper and gray", ShaperPairs(), true, true, kDefault);
}

TEST_F(XFormOracle, DefaultLookupTables) { Run("default: lookup tables", TablePairs(), false, false, kDefault); }

TEST_F(XFormOracle, DefaultAgainstPerPixelTwins)
{
    Run("default against per-pixel: matrix-shaper and gray", ShaperPairs(), true, true, kTwin);
    Run("default against per-pixel: lookup tables", TablePairs(), false, false, kTwin);
}

// Black points of printer profiles: the round trip through the printer's
// tables (relative colorimetric) and the darkest colour (perceptual).
TEST_F(XFormOracle, PrinterBlackPoints)
{
    const sCIExyY d50 = XYZToxyY(kD50XYZ);
    const cProfile::ptr_t lab = BuildLabProfile(&d50);
    const auto& all = Profiles();
    for (const char* name : {"*CMYK", "ghostscript/default_cmyk.icc", "ghostscript/ps_cmyk.icc"}) {
        const Entry& e = all.at(name);
        for (int intent : {0, 1}) {
            sCIEXYZ ours;
            ASSERT_TRUE(DetectBlackPoint(*e.ours, intent, *lab, ours)) << name;
            // Ours is relative to the media white, LittleCMS's to D50.
            sMatrix3x3 back;
            ASSERT_TRUE(AdaptationMatrix(e.ours->mediaWhitePoint, kD50XYZ, nullptr, back));
            const sCIELab l = XYZToLab(back * ours);
            cmsCIEXYZ theirs;
            ASSERT_TRUE(cmsDetectBlackPoint(&theirs, e.lcms->h, cmsUInt32Number(intent), 0)) << name;
            cmsCIELab t;
            cmsXYZ2Lab(nullptr, &t, &theirs);
            std::printf("black point %-30s intent %d: ours L* %.2f, LittleCMS L* %.2f\n", name, intent, double(l.L),
                        t.L);
            EXPECT_NEAR(l.L, t.L, 0.5) << name << " intent " << intent;
            EXPECT_NEAR(l.a, 0.0f, 0.2f);
            EXPECT_NEAR(l.b, 0.0f, 0.2f);
        }
    }
}

// Soft proofing: sRGB shown through a CMYK printer, against LittleCMS's
// proofing transform of the same three profiles, per pixel and sampled.
TEST_F(XFormOracle, SoftProofing)
{
    const auto& all = Profiles();
    const Entry& srgb = all.at("*sRGB");
    std::vector<uint16_t> device;
    std::vector<float> unused;
    Samples(kRGB, device, unused);
    const size_t n = device.size() / 3;
    LcmsProfile labProfile;
    labProfile.h = cmsCreateLab4Profile(nullptr);
    LcmsTransform measure(cmsCreateTransform(srgb.lcms->h, TYPE_RGB_16, labProfile.h, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
    std::printf("\nsoft proofing sRGB -> sRGB (bounds: mean 1.0, max 4.0)\n%-30s %-8s %-8s %7s %7s\n", "proof",
                "intents", "table", "mean", "max");
    // The built-in CMYK's neutral-axis correction (see the lookup-table
    // pairs) is met twice on the way into the printer and back.
    for (const auto& [proofName, maxBound] :
         {std::pair{"ghostscript/default_cmyk.icc", 4.0}, {"ghostscript/ps_cmyk.icc", 4.0}, {"*CMYK", 9.0}}) {
        const Entry& proof = all.at(proofName);
        for (const auto& [intent, proofIntent] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{0, 1}})
            for (const bool sampled : {false, true}) {
                const cXForm::ptr_t ours(new cXForm);
                CreateTransform(*ours, srgb.ours.get(), 393242, srgb.ours.get(), 393242, intent,
                                kXFormSoftProofing | (sampled ? 0 : kXFormNoPrecalc), proof.ours.get(), proofIntent);
                const cInternalProcessing processing(*ours);
                ASSERT_TRUE(processing.IsComplete()) << proofName;
                ASSERT_TRUE(ours->previewLUT.IsValid());
                LcmsTransform theirs(cmsCreateProofingTransform(
                    srgb.lcms->h, TYPE_RGB_16, srgb.lcms->h, TYPE_RGB_16, proof.lcms->h, cmsUInt32Number(intent),
                    cmsUInt32Number(proofIntent), cmsFLAGS_SOFTPROOFING | (sampled ? 0 : cmsFLAGS_NOOPTIMIZE)));
                ASSERT_TRUE(theirs.h);
                std::vector<uint16_t> o(3 * n), t(3 * n);
                processing.Process(device.data(), o.data(), int32_t(n));
                cmsDoTransform(theirs.h, device.data(), t.data(), cmsUInt32Number(n));
                std::vector<cmsCIELab> lo(n), lt(n);
                cmsDoTransform(measure.h, o.data(), lo.data(), cmsUInt32Number(n));
                cmsDoTransform(measure.h, t.data(), lt.data(), cmsUInt32Number(n));
                Stats s;
                for (size_t i = 0; i < n; ++i)
                    s.add(DeltaE76(lo[i], lt[i]));
                std::printf("%-30s %d/%-6d %-8s %7.3f %7.3f\n", proofName, intent, proofIntent,
                            sampled ? "sampled" : "pixel", s.mean(), s.max);
                EXPECT_LE(s.mean(), 1.0) << proofName << " " << intent << "/" << proofIntent;
                EXPECT_LE(s.max, maxBound) << proofName << " " << intent << "/" << proofIntent;
            }
    }
}
