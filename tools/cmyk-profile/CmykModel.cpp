#include "tools/cmyk-profile/CmykModel.h"

#include <algorithm>
#include <cmath>

using namespace Veltrin::CMM;

namespace CmykModel {

namespace {

// Optical densities per unit of ink; rows R, G, B; columns C, M, Y.
const sMatrix3x3 kInkDensity{{{1.60f, 0.10f, 0.02f}, {0.35f, 1.50f, 0.10f}, {0.10f, 0.40f, 1.30f}}};
constexpr float kBlackDensity = 3.2f;
// Linear sRGB primaries adapted to D50 (columns red, green, blue).
const sMatrix3x3 kRgbToXYZ{{{0.4360747f, 0.3850649f, 0.1430804f},
                            {0.2225045f, 0.7168786f, 0.0606169f},
                            {0.0139322f, 0.0971045f, 0.7141733f}}};
// A slightly warm, not quite white paper (linear RGB reflectance).
constexpr float kPaper[3] = {0.80f, 0.79f, 0.74f};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

} // namespace

sCIELab ToLab(const Ink& ink)
{
    const sCIEXYZ amount{ink.c, ink.m, ink.y};
    const sCIEXYZ d = kInkDensity * amount;
    const float kd = kBlackDensity * ink.k;
    const sCIEXYZ rel{std::exp(-(d.X + kd)), std::exp(-(d.Y + kd)), std::exp(-(d.Z + kd))};
    return XYZToLab(kRgbToXYZ * rel);
}

Ink FromLab(const sCIELab& lab)
{
    static const sMatrix3x3 toRgb = [] { sMatrix3x3 m; InvertMatrix3(kRgbToXYZ, m); return m; }();
    static const sMatrix3x3 toInk = [] { sMatrix3x3 m; InvertMatrix3(kInkDensity, m); return m; }();
    const sCIEXYZ rgb = toRgb * LabToXYZ(lab);
    auto density = [](float r) { return -std::log(std::min(1.0f, std::max(1e-4f, r))); };
    sCIEXYZ d{density(rgb.X), density(rgb.Y), density(rgb.Z)};
    sCIEXYZ cmy = toInk * d;
    const float gray = std::min({cmy.X, cmy.Y, cmy.Z});
    Ink ink;
    ink.k = Clamp01(gray - 0.4f);
    if (ink.k > 0) {
        const float kd = kBlackDensity * ink.k;
        cmy = toInk * sCIEXYZ{d.X - kd, d.Y - kd, d.Z - kd};
    }
    ink.c = Clamp01(cmy.X);
    ink.m = Clamp01(cmy.Y);
    ink.y = Clamp01(cmy.Z);
    return ink;
}

sCIEXYZ PaperWhite()
{
    return kRgbToXYZ * sCIEXYZ{kPaper[0], kPaper[1], kPaper[2]};
}

} // namespace CmykModel
