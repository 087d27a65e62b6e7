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
QByteArray TableProfile(cmsHPROFILE source, cmsUInt32Number deviceFormat, int channels,
                        cmsColorSpaceSignature space, int points)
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
    cmsPipelineInsertStage(a2b, cmsAT_END, SampledClut(source, deviceFormat, lab.h, TYPE_Lab_16, points, channels, 3));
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
            add(Builtin(gamma < 2 ? "*Gray_1.8" : "*Gray_2.2", BuildGrayProfile(&d65, &curve), LcmsGray(gamma), true));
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
    const char* output; // null for a device link
    bool codes = true;  // compare 8-bit codes too (matrix-shaper and gray device pairs)
    double maxBound = 0; // a pair's own bound, where a documented cause needs one
};

// LittleCMS forces compensation at perceptual and saturation intents when
// the output profile is version 4; our transforms when either profile is.
// LittleCMS is asked for it wherever our rule turns it on.
cmsUInt32Number LcmsFlags(const Entry& in, const Entry* out, int intent, bool bpc)
{
    const bool v4 = in.ours->IsVersion4() || (out && out->ours->IsVersion4());
    const bool forced = (intent == 0 || intent == 2) && v4 && !in.link;
    return cmsFLAGS_NOOPTIMIZE | (bpc || forced ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
}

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
bool Compare(const Entry& in, const Entry* out, int intent, bool bpc, Stats& stats, std::string& note)
{
    const Space inSpace = in.in;
    const Space outSpace = out ? out->out : in.out;
    std::vector<uint16_t> device;
    std::vector<float> lab;
    Samples(inSpace, device, lab);
    if (!in.link)
        stats.dropped += KeepConnectable(in, inSpace, intent, device, lab);
    const size_t n = inSpace == kLab ? lab.size() / 3 : device.size() / size_t(ChannelsOf(inSpace));

    const cXForm::ptr_t ours(new cXForm);
    CreateTransform(*ours, in.ours.get(), OurFormat(inSpace, false), out ? out->ours.get() : nullptr,
                    OurFormat(outSpace, false), intent, kXFormNoPrecalc | (bpc ? kXFormBlackPointCompensation : 0),
                    nullptr, 3);
    const cInternalProcessing processing(*ours);
    LcmsTransform theirs(cmsCreateTransform(in.lcms->h, LcmsFormat(inSpace, false), out ? out->lcms->h : nullptr,
                                            LcmsFormat(outSpace, false), cmsUInt32Number(intent),
                                            LcmsFlags(in, out, intent, bpc)));
    if (!processing.IsComplete() || !theirs.h) {
        note = processing.IsComplete() ? "LittleCMS refuses" : "we refuse";
        return false;
    }

    std::vector<cmsCIELab> labOurs(n), labTheirs(n);
    std::vector<double> labInput;
    for (float v : lab)
        labInput.push_back(double(v));
    const void* ourSrc = inSpace == kLab ? static_cast<const void*>(lab.data()) : device.data();
    const void* theirSrc = inSpace == kLab ? static_cast<const void*>(labInput.data()) : device.data();
    if (outSpace == kLab) {
        std::vector<float> o(3 * n);
        processing.Process(ourSrc, o.data(), int32_t(n));
        cmsDoTransform(theirs.h, theirSrc, labTheirs.data(), cmsUInt32Number(n));
        for (size_t i = 0; i < n; ++i) {
            labOurs[i] = {double(o[3 * i]), double(o[3 * i + 1]), double(o[3 * i + 2])};
            ClipToConnectionSpace(labOurs[i]);
            ClipToConnectionSpace(labTheirs[i]);
        }
    } else {
        const size_t c = size_t(ChannelsOf(outSpace));
        std::vector<uint16_t> o(c * n), t(c * n);
        processing.Process(ourSrc, o.data(), int32_t(n));
        cmsDoTransform(theirs.h, theirSrc, t.data(), cmsUInt32Number(n));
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
int Compare8(const Entry& in, const Entry& out, int intent, bool bpc, int& toe)
{
    toe = 0;
    std::vector<uint16_t> device;
    std::vector<float> lab;
    Samples(in.in, device, lab);
    std::vector<uint8_t> src;
    for (uint16_t v : device)
        src.push_back(uint8_t(v >> 8));
    const size_t n = src.size() / size_t(ChannelsOf(in.in));
    const size_t c = size_t(ChannelsOf(out.out));
    const cXForm::ptr_t ours(new cXForm);
    CreateTransform(*ours, in.ours.get(), OurFormat(in.in, true), out.ours.get(), OurFormat(out.out, true), intent,
                    kXFormNoPrecalc | (bpc ? kXFormBlackPointCompensation : 0), nullptr, 3);
    const cInternalProcessing processing(*ours);
    LcmsTransform theirs(cmsCreateTransform(in.lcms->h, LcmsFormat(in.in, true), out.lcms->h,
                                            LcmsFormat(out.out, true), cmsUInt32Number(intent),
                                            LcmsFlags(in, &out, intent, bpc)));
    if (!processing.IsComplete() || !theirs.h)
        return 256;
    std::vector<uint8_t> o(c * n), t(c * n);
    processing.Process(src.data(), o.data(), int32_t(n));
    cmsDoTransform(theirs.h, src.data(), t.data(), cmsUInt32Number(n));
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
    void Run(const char* title, const std::vector<PairCase>& pairs, bool shaperBounds, bool withBpc)
    {
        const double meanBound = shaperBounds ? 0.3 : 1.0;
        Stats total;
        int worstCode = 0, worstToe = 0;
        std::printf("\n%s (bounds: mean %.1f, max %.1f)\n", title, meanBound, shaperBounds ? 1.5 : 4.0);
        std::printf("%-28s %-28s %-6s %7s %7s %5s %4s %5s\n", "input", "output", "intent", "mean", "max", "codes",
                    "toe", "imag.");
        const auto& all = Profiles();
        for (const PairCase& p : pairs) {
            const Entry& in = all.at(p.input);
            const Entry* out = p.output ? &all.at(p.output) : nullptr;
            const std::string name = std::string(p.input) + " -> " + (p.output ? p.output : "(link)");
            ASSERT_TRUE(in.ours) << p.input;
            ASSERT_TRUE(!out || out->ours) << p.output;
            const double maxBound = p.maxBound > 0 ? p.maxBound : (shaperBounds ? 1.5 : 4.0);
            const bool codes = shaperBounds && p.codes && out && in.in != kLab && out->out != kLab;
            for (int intent : {0, 1, 3})
                for (int bpc = 0; bpc <= (withBpc && intent != 3 ? 1 : 0); ++bpc) {
                    Stats s;
                    std::string note;
                    const std::string label = std::to_string(intent) + (bpc ? "+bpc" : "");
                    const bool ok = Compare(in, out, intent, bpc != 0, s, note);
                    EXPECT_TRUE(ok) << name << " " << label << ": " << note;
                    if (!ok)
                        continue;
                    std::string code = "", toe = "";
                    if (codes) {
                        int toeDiff = 0;
                        const int d = Compare8(in, *out, intent, bpc != 0, toeDiff);
                        code = std::to_string(d);
                        toe = std::to_string(toeDiff);
                        EXPECT_LE(d, 1) << name << " " << label << " 8-bit";
                        EXPECT_LE(toeDiff, 3) << name << " " << label << " 8-bit codes 0 to 4";
                        worstCode = std::max(worstCode, d);
                        worstToe = std::max(worstToe, toeDiff);
                    }
                    std::printf("%-28s %-28s %-6s %7.3f %7.3f %5s %4s %5zu\n", p.input, p.output ? p.output : "(link)",
                                label.c_str(), s.mean(), s.max, code.c_str(), toe.c_str(), s.dropped);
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

TEST_F(XFormOracle, MatrixShaperAndGray)
{
    Run("matrix-shaper and gray",
        {
            {"*sRGB", "colord/AdobeRGB1998.icc"},
            {"colord/AdobeRGB1998.icc", "*sRGB"},
            {"sRGB.icc", "colord/ProPhotoRGB.icc"},
            {"colord/WideGamutRGB.icc", "sRGB.icc"},
            {"ghostscript/a98.icc", "ghostscript/ps_rgb.icc"},
            {"LStar-RGB.icc", "*sRGB"},
            // Flat curve ends (24 zeros, 85 full entries): every code on them is
            // the same colour, so only colours are compared.
            {"*sRGB", "CineonLog_M.icc", false},
            {"*sRGB", "*Gray_2.2"},
            {"*Gray_1.8", "*sRGB"},
            {"Gray.icc", "colord/AdobeRGB1998.icc"},
            {"Gray-CIE_L.icc", "*sRGB"},
            {"*sRGB", "Gray-CIE_L.icc"},
            {"ghostscript/ps_gray.icc", "ghostscript/sgray.icc"},
            {"*sRGB", "*Lab"},
            {"*Lab", "colord/ProPhotoRGB.icc"},
            {"Gray-CIE_L.icc", "*Lab"},
        },
        true, true);
}

TEST_F(XFormOracle, LookupTables)
{
    Run("lookup tables",
        {
            // The built-in CMYK's 8-bit Lab tables take the reader's neutral-axis
            // correction (a and b half a grid code lower), which LittleCMS lacks:
            // without it this pair is at mean 0.013, max 0.15.
            {"*sRGB", "*CMYK", false, 5.5},
            {"*CMYK", "*sRGB"},
            {"*sRGB", "ghostscript/default_cmyk.icc"},
            {"ghostscript/default_cmyk.icc", "colord/AdobeRGB1998.icc"},
            {"*sRGB", "ghostscript/ps_cmyk.icc"},
            {"ghostscript/ps_cmyk.icc", "*Lab"},
            {"ghostscript/default_cmyk.icc", "ghostscript/ps_cmyk.icc"},
            {"*CMYK", "ghostscript/default_cmyk.icc"},
            {"ghostscript/gray_to_k.icc", "*sRGB"},
            {"ITULab.icc", "*sRGB"},
            {"*sRGB", "ITULab.icc"},
            {"ghostscript/lab.icc", "ghostscript/default_cmyk.icc"},
            {"CineLogCurve.icc", "*sRGB"},
            {"lcms v4 RGB lutAtoB", "*sRGB"},
            {"*sRGB", "lcms v4 RGB lutAtoB"},
            {"lcms v4 CMYK lutAtoB", "*Lab"},
            {"*sRGB", "lcms v4 CMYK lutAtoB"},
            {"lcms abstract BCHSW", "*sRGB"},
            {"*sRGB", "lcms abstract BCHSW"},
            {"lcms Lab v2 identity", "ghostscript/ps_cmyk.icc"},
            {"*Lab", "lcms Lab v2 identity"},
            {"lcms link sRGB-CMYK v2", nullptr},
            {"lcms link sRGB-CMYK v4", nullptr},
            {"lcms link CMYK-sRGB v2", nullptr},
            {"lcms link CMYK-sRGB v4", nullptr},
        },
        false, false);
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
            std::printf("black point %-30s intent %d: ours L* %.2f, LittleCMS L* %.2f\n", name, intent,
                        double(l.L), t.L);
            EXPECT_NEAR(l.L, t.L, 0.5) << name << " intent " << intent;
            EXPECT_NEAR(l.a, 0.0f, 0.2f);
            EXPECT_NEAR(l.b, 0.0f, 0.2f);
        }
    }
}
