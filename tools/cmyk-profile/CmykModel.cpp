#include "tools/cmyk-profile/CmykModel.h"

#include <algorithm>
#include <cmath>

using namespace Veltrin::CMM;

namespace CmykModel {

namespace {

// Optical densities (decadic, as a densitometer reads them) of full-cover
// ink; rows R, G, B; columns C, M, Y.
const sMatrix3x3 kInkDensity{{{2.00f, 0.10f, 0.02f}, {0.40f, 1.90f, 0.10f}, {0.10f, 0.45f, 1.70f}}};
constexpr float kBlackDensity = 1.70f;
// Light the ink surface reflects before it enters the ink layer, as a share
// of the paper's: however much ink, no print is darker than this.
constexpr float kSurface = 0.012f;
// Linear sRGB primaries adapted to D50 (columns red, green, blue).
const sMatrix3x3 kRgbToXYZ{{{0.4360747f, 0.3850649f, 0.1430804f},
                            {0.2225045f, 0.7168786f, 0.0606169f},
                            {0.0139322f, 0.0971045f, 0.7141733f}}};
// A slightly warm, not quite white paper (linear RGB reflectance).
constexpr float kPaper[3] = {0.80f, 0.79f, 0.74f};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Ink before clipping: the colour inks for the densities, with the gray
// component above 40 % replaced by black; more black where the colour inks
// alone would exceed full cover.
struct Separation {
    float c, m, y, k;
    bool printable() const
    {
        constexpr float e = 1e-4f;
        for (float v : {c, m, y, k})
            if (v < -e || v > 1 + e)
                return false;
        return true;
    }
};

Separation Separate(const sCIELab& lab)
{
    static const sMatrix3x3 toRgb = [] {
        sMatrix3x3 m;
        InvertMatrix3(kRgbToXYZ, m);
        return m;
    }();
    static const sMatrix3x3 toInk = [] {
        sMatrix3x3 m;
        InvertMatrix3(kInkDensity, m);
        return m;
    }();
    // Colour ink taken away per unit of black: black darkens all three
    // channels alike, which takes this much of each colour ink off.
    static const sCIEXYZ perBlack = toInk * sCIEXYZ{kBlackDensity, kBlackDensity, kBlackDensity};
    const sCIEXYZ rgb = toRgb * LabToXYZ(lab);
    auto density = [](float r) {
        return -std::log10(std::min(1.0f, std::max(1e-6f, (r - kSurface) / (1.0f - kSurface))));
    };
    const sCIEXYZ cmy = toInk * sCIEXYZ{density(rgb.X), density(rgb.Y), density(rgb.Z)};
    const float channels[3] = {cmy.X, cmy.Y, cmy.Z}, per[3] = {perBlack.X, perBlack.Y, perBlack.Z};
    // The most black that leaves no colour ink negative replaces the whole
    // gray component; the least black keeps every colour ink within full cover.
    float most = 1.0f, least = 0.0f;
    for (int i = 0; i < 3; ++i) {
        most = std::min(most, std::max(0.0f, channels[i]) / per[i]);
        least = std::max(least, (channels[i] - 1.0f) / per[i]);
    }
    const float gray = std::min({cmy.X, cmy.Y, cmy.Z});
    const float share = gray > 0.4f ? (gray - 0.4f) / gray : 0.0f;
    const float k = std::max(least, most * share);
    return {cmy.X - k * perBlack.X, cmy.Y - k * perBlack.Y, cmy.Z - k * perBlack.Z, k};
}

} // namespace

sCIELab ToLab(const Ink& ink)
{
    const sCIEXYZ d = kInkDensity * sCIEXYZ{ink.c, ink.m, ink.y};
    const float kd = kBlackDensity * ink.k;
    const auto reflect = [](float density) { return kSurface + (1.0f - kSurface) * std::pow(10.0f, -density); };
    return XYZToLab(kRgbToXYZ * sCIEXYZ{reflect(d.X + kd), reflect(d.Y + kd), reflect(d.Z + kd)});
}

Ink FromLab(const sCIELab& lab)
{
    // A colour outside the inks' gamut keeps its hue and loses chroma until it
    // prints, at its own lightness or, darker than the darkest print, at that
    // one: clipping one ink alone would shift the hue, and making up a missing
    // density with black would darken the colour.
    static const float darkest = [] {
        float lo = 0.0f, hi = 100.0f; // hi prints
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (lo + hi);
            (Separate({mid, 0.0f, 0.0f}).printable() ? hi : lo) = mid;
        }
        return hi;
    }();
    Separation s = Separate(lab);
    if (!s.printable()) {
        const float L = std::max(lab.L, darkest);
        float lo = 0.0f, hi = 1.0f;
        s = Separate({L, 0.0f, 0.0f});
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (lo + hi);
            const Separation t = Separate({L, lab.a * mid, lab.b * mid});
            if (t.printable()) {
                lo = mid;
                s = t;
            } else {
                hi = mid;
            }
        }
    }
    return {Clamp01(s.c), Clamp01(s.m), Clamp01(s.y), Clamp01(s.k)};
}

sCIEXYZ PaperWhite() { return kRgbToXYZ * sCIEXYZ{kPaper[0], kPaper[1], kPaper[2]}; }

} // namespace CmykModel
