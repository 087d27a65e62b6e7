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
    // Colour ink taken away per unit of black: black darkens all three
    // channels alike, which takes this much of each colour ink off.
    static const sCIEXYZ perBlack = toInk * sCIEXYZ{kBlackDensity, kBlackDensity, kBlackDensity};
    const sCIEXYZ rgb = toRgb * LabToXYZ(lab);
    auto density = [](float r) { return -std::log(std::min(1.0f, std::max(1e-4f, r))); };
    const sCIEXYZ d{density(rgb.X), density(rgb.Y), density(rgb.Z)};
    const sCIEXYZ cmy = toInk * d;
    const float channels[3] = {cmy.X, cmy.Y, cmy.Z}, per[3] = {perBlack.X, perBlack.Y, perBlack.Z};
    // The most black that leaves no colour ink negative replaces the whole
    // gray component; the gray above 40 % goes to black in proportion. More
    // black is needed where the colour inks alone would exceed full cover.
    float most = 1.0f, least = 0.0f;
    for (int i = 0; i < 3; ++i) {
        most = std::min(most, std::max(0.0f, channels[i]) / per[i]);
        least = std::max(least, (channels[i] - 1.0f) / per[i]);
    }
    const float gray = std::min({cmy.X, cmy.Y, cmy.Z});
    const float share = gray > 0.4f ? (gray - 0.4f) / gray : 0.0f;
    Ink ink;
    ink.k = Clamp01(std::max(least, most * share));
    ink.c = Clamp01(cmy.X - ink.k * perBlack.X);
    ink.m = Clamp01(cmy.Y - ink.k * perBlack.Y);
    ink.y = Clamp01(cmy.Z - ink.k * perBlack.Z);
    return ink;
}

sCIEXYZ PaperWhite()
{
    return kRgbToXYZ * sCIEXYZ{kPaper[0], kPaper[1], kPaper[2]};
}

} // namespace CmykModel
