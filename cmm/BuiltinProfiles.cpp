/*
 * Builds profiles in memory by setting header fields and tags on a fresh object. The RGB builder
 * is the base: the XYZ and Lab builders call it without primaries or curves and then replace its
 * class, spaces and texts, while the sRGB builder hands it a computed white and curve. The CMYK
 * profile is loaded from a compiled-in resource, which has to be registered before the load.
 */
#include "cmm/BuiltinProfiles.h"

#include "cmm/WhitePoints.h"

#include <mutex>

// Q_INIT_RESOURCE must be used outside a namespace.
static void InitProfileResources() { Q_INIT_RESOURCE(veltrin_profiles); }

namespace Veltrin::CMM {

namespace {

const QString kRights = QStringLiteral("No copyright; built-in profile, free to use");

// "%1" of the descriptions: the white point's name and a blank, or nothing.
QString WhitePrefix(const sCIExyY* white)
{
    if (!white)
        return QString();
    // With a name such as D50, "Lab %1identity" reads "Lab D50 identity"; without one it reads
    // "Lab identity", with no double blank.
    const QString name = WhitePointName(*white);
    return name.isEmpty() ? QString() : name + QLatin1Char(' ');
}

void SetTexts(cProfile& p, const QString& desc, const QString& model)
{
    p.SetText(Sig("desc"), desc);
    p.SetText(Sig("dmdd"), model);
    p.SetText(Sig("cprt"), kRights);
}

} // namespace

void RegisterProfileResources()
{
    // Threads that arrive together wait here until the first has finished the registration.
    static std::once_flag once;
    std::call_once(once, InitProfileResources);
}

cProfile::ptr_t BuildVirtualRGBProfile(const sCIExyY* white, const sChromaticity* primaries, const sToneCurve* curves)
{
    cProfile::ptr_t p(new cProfile);
    p->deviceClass = Sig("mntr");
    p->colorSpace = Sig("RGB ");
    p->pcs = Sig("XYZ ");
    SetTexts(*p, QStringLiteral("RGB %1virtual profile").arg(WhitePrefix(white)), QStringLiteral("RGB built-in"));
    if (white) {
        p->SetXYZ(Sig("wtpt"), xyYToXYZ(*white));
        // The matrix needs a white to scale the primaries to. Without one, primaries end up only
        // in the chrm tag.
        if (primaries) {
            // The matrix is built for luminance 1, whatever Y the caller's white has.
            sCIExyY unit = *white;
            unit.Y = 1.0f;
            sMatrix3x3 m;
            if (!PrimariesToXYZMatrix(unit, *primaries, m))
                return nullptr;
            // The colorants are stored relative to D50, while wtpt keeps the white that was passed
            // in.
            AdaptPrimariesToD50(m, *white);
            const uint32_t columns[3] = {Sig("rXYZ"), Sig("gXYZ"), Sig("bXYZ")};
            // Column j of the matrix is the XYZ of primary j, so m[0][1], m[1][1] and m[2][1] make
            // up gXYZ.
            for (int j = 0; j < 3; ++j)
                p->SetXYZ(columns[j], {m.m[0][j], m.m[1][j], m.m[2][j]});
        }
    }
    if (curves) {
        p->SetCurve(Sig("rTRC"), curves[0]);
        p->SetCurve(Sig("gTRC"), curves[1]);
        p->SetCurve(Sig("bTRC"), curves[2]);
    }
    if (primaries)
        p->SetChromaticity(Sig("chrm"), *primaries);
    return p;
}

cProfile::ptr_t BuildXYZProfile()
{
    const sCIExyY d50 = XYZToxyY(kD50XYZ);
    cProfile::ptr_t p = BuildVirtualRGBProfile(&d50, nullptr, nullptr);
    p->deviceClass = Sig("abst");
    p->colorSpace = Sig("XYZ ");
    p->pcs = Sig("XYZ ");
    SetTexts(*p, QStringLiteral("XYZ identity"), QStringLiteral("XYZ built-in"));
    const cLUT passThrough(0, 3, 3, false);
    p->SetLUT(Sig("A2B0"), passThrough);
    p->SetLUT(Sig("B2A0"), passThrough);
    p->SetLUT(Sig("pre0"), passThrough);
    return p;
}

cProfile::ptr_t BuildLabProfile(const sCIExyY* white)
{
    // Without primaries the RGB builder has no failing path, so the result needs no null check.
    cProfile::ptr_t p = BuildVirtualRGBProfile(white, nullptr, nullptr);
    p->deviceClass = Sig("abst");
    p->colorSpace = Sig("Lab ");
    p->pcs = Sig("Lab ");
    SetTexts(*p, QStringLiteral("Lab %1identity").arg(WhitePrefix(white)), QStringLiteral("Lab built-in"));
    const cLUT passThrough(0, 3, 3, false);
    p->SetLUT(Sig("A2B0"), passThrough);
    p->SetLUT(Sig("B2A0"), passThrough);
    return p;
}

cProfile::ptr_t BuildGrayProfile(const sCIExyY* white, const sToneCurve* curve)
{
    cProfile::ptr_t p(new cProfile);
    p->deviceClass = Sig("mntr");
    p->colorSpace = Sig("GRAY");
    p->pcs = Sig("XYZ ");
    SetTexts(*p, QStringLiteral("Gray %1virtual profile").arg(WhitePrefix(white)), QStringLiteral("Gray built-in"));
    if (white)
        p->SetXYZ(Sig("wtpt"), xyYToXYZ(*white));
    if (curve)
        p->SetCurve(Sig("kTRC"), *curve);
    return p;
}

cProfile::ptr_t BuildSRGBProfile()
{
    const sChromaticity primaries{{0.64f, 0.33f, 1.0f}, {0.30f, 0.60f, 1.0f}, {0.15f, 0.06f, 1.0f}};
    sCIExyY white;
    WhitePointFromTemp(6504, white);
    // Exponent, scale, offset, linear slope and threshold of the sRGB curve. From 0.04045 up the
    // value is (0.9479 x + 0.0521) to the power 2.4, so 0.5 gives about 0.214; below that it is
    // 0.0774 x.
    const float params[5] = {2.4f, 0.947867334f, 0.0521327034f, 0.0773993805f, 0.04045f};
    sToneCurve curves[3];
    BuildParametricCurve(curves[0], 1024, 4, params);
    curves[1] = curves[2] = curves[0];
    cProfile::ptr_t p = BuildVirtualRGBProfile(&white, &primaries, curves);
    if (!p)
        return nullptr;
    // Replaces the general RGB texts set by the builder.
    p->SetText(Sig("desc"), QStringLiteral("sRGB IEC61966-2.1"));
    p->SetText(Sig("dmdd"), QStringLiteral("sRGB built-in"));
    return p;
}

cProfile::ptr_t BuildCMYKProfile()
{
    RegisterProfileResources();
    cProfile::ptr_t p(new cProfile);
    if (!p->LoadFile(QString::fromLatin1(kCMYKResource)))
        return nullptr;
    // Texts that the loaded profile brings along are kept; these fill gaps only.
    if (!p->HasTag(Sig("desc")))
        p->SetText(Sig("desc"), QStringLiteral("CMYK virtual profile"));
    if (!p->HasTag(Sig("dmdd")))
        p->SetText(Sig("dmdd"), QStringLiteral("CMYK built-in"));
    return p;
}

} // namespace Veltrin::CMM
