// The pixel functions and mode descriptions of Darker Color, Lighter Color,
// Hue, Saturation, Color and Luminosity. Each function is written once for N
// pixels; N = 4 is the four-lane way, which evaluates every branch for all
// lanes and selects, giving the one-pixel way's bits.
#include "document/blend/NonSeparableBlend.h"

#include "platform/ScalarMath.h"

#include <limits>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

using Px = float[4];

// The weights sum to 1 and are grouped as in toLumaChroma, which gives the same rounding as its Y.
inline float luma(const float* v) { return (0.299f * v[0] + 0.587f * v[1]) + 0.114f * v[2]; }
// The values arrive as 1 - ink, so v[3] is the light that black lets through. Without other inks,
// a black of 0.25 gives 0.75; full black gives 0 whatever the other inks are.
inline float cmykValue(const float* v) { return ((0.299f * v[0] + 0.587f * v[1]) + 0.114f * v[2]) * v[3]; }

// Whole colours chosen by a comparison value; the layer wins ties.
template <bool Darker, int Channels, float (*Value)(const float*)>
struct ChooseColour {
    // Takes the whole pixel from one side, so no colour appears that neither side had. The
    // comparison is strict: equal values, and a NaN on either side, select the layer.
    template <int N>
    static void run(const Px* b, const Px* l, Px* r)
    {
        for (int i = 0; i < N; ++i) {
            const float vb = Value(b[i]), vl = Value(l[i]);
            const bool backdrop = Darker ? vb < vl : vl < vb;
            for (int c = 0; c < Channels; ++c)
                r[i][c] = backdrop ? b[i][c] : l[i][c];
        }
    }
};

// Choosing by the first channel alone means that two Lab colours differing just in the other two
// count as a tie.
inline float labL(const float* v) { return v[0]; }

// A direction moved onto a length: (cos, sin) of atan2(y, x) times s. The
// cosine and sine of that angle are x / r and y / r with r = |(x, y)|, which
// needs no angle functions (they took a third of the Hue mode's time). Where
// r is 0, tiny (squares below the normal range lose bits), infinite or NaN
// the library functions decide.
inline void turnOnto(float y, float x, float s, float* cosPart, float* sinPart)
{
    // For x = 3, y = 4 and s = 10, r is 5 and k is 2, which gives (6, 8): the same direction with
    // length 10. A NaN fails the first comparison and reaches the library path.
    const float r = std::sqrt(x * x + y * y);
    if (r >= 1e-18f && r < std::numeric_limits<float>::infinity()) {
        const float k = s / r;
        *sinPart = y * k;
        *cosPart = x * k;
        return;
    }
    float sn, cs;
    Platform::sinCosSingle(Platform::atan2Single(y, x), &sn, &cs);
    *sinPart = s * sn;
    *cosPart = s * cs;
}

// Clipping has to precede the conversion, since it scales chroma at constant luma; clamping red,
// green and blue one by one would shift the hue.
inline void finishLumaChroma(const LumaChroma& c, float* out) { fromLumaChroma(clipChromaToGamut(c), out); }

// Keeps the backdrop's luma and chroma length and takes the direction of the chroma from the
// layer.
struct Hue {
    template <int N>
    static void rgb(const Px* b, const Px* l, Px* r)
    {
        LumaChroma c[N], lc[N];
        bool pass[N];
        for (int i = 0; i < N; ++i) {
            c[i] = toLumaChroma(b[i][0], b[i][1], b[i][2]);
            lc[i] = toLumaChroma(l[i][0], l[i][1], l[i][2]);
            // A nearly grey layer has no usable direction. Such a pixel keeps the layer's tiny
            // chroma instead, so the result is practically grey at the backdrop's luma.
            pass[i] = std::sqrt(lc[i].Cb * lc[i].Cb + lc[i].Cr * lc[i].Cr) > 0.0001f;
        }
        for (int i = 0; i < N; ++i) {
            float cb = lc[i].Cb, cr = lc[i].Cr;
            // With one pixel the turn is skipped when its result is not wanted. With four it is
            // computed for the whole group, and the test on pass[i] below selects, which keeps the
            // lanes free of differing work.
            if (N > 1 || pass[i]) {
                const float sb = std::sqrt(c[i].Cb * c[i].Cb + c[i].Cr * c[i].Cr);
                float tb, tr;
                turnOnto(lc[i].Cr, lc[i].Cb, sb, &tb, &tr);
                if (pass[i]) {
                    cb = tb;
                    cr = tr;
                }
            }
            c[i].Cb = cb;
            c[i].Cr = cr;
            finishLumaChroma(c[i], r[i]);
        }
    }

    template <int N>
    static void lab(const Px* b, const Px* l, Px* r)
    {
        for (int i = 0; i < N; ++i) {
            // Stored 0..1 values are spread to -120..120: 0.5 becomes 0 and 0.75 becomes 60. The
            // neutral test is made on that scale, so a stored 0.502 on one axis, about 0.48, still
            // counts as neutral.
            float al = 240.0f * l[i][1] - 120.0f, bl = 240.0f * l[i][2] - 120.0f;
            if (std::sqrt(al * al + bl * bl) >= 0.9f) {
                const float ab = 240.0f * b[i][1] - 120.0f, bb = 240.0f * b[i][2] - 120.0f;
                const float sb = std::sqrt(ab * ab + bb * bb);
                // The inputs are passed by value, so al and bl can also receive the result.
                turnOnto(bl, al, sb, &al, &bl);
            }
            r[i][0] = (100.0f * b[i][0]) / 100.0f;
            r[i][1] = (al + 120.0f) / 240.0f;
            r[i][2] = (bl + 120.0f) / 240.0f;
        }
    }
};

// The counterpart of Hue: luma and chroma direction stay with the backdrop, and the layer supplies
// the chroma length. A backdrop chroma of (0.03, 0.04) with a layer length of 0.1 becomes (0.06,
// 0.08).
struct Saturation {
    template <int N>
    static void rgb(const Px* b, const Px* l, Px* r)
    {
        LumaChroma c[N];
        bool pass[N];
        for (int i = 0; i < N; ++i) {
            c[i] = toLumaChroma(b[i][0], b[i][1], b[i][2]);
            // Here the backdrop is tested, because its direction is the one in use. A nearly grey
            // backdrop keeps its own chroma and is not coloured by a saturated layer.
            pass[i] = std::sqrt(c[i].Cb * c[i].Cb + c[i].Cr * c[i].Cr) > 0.0001f;
        }
        for (int i = 0; i < N; ++i) {
            if (N > 1 || pass[i]) {
                const LumaChroma lc = toLumaChroma(l[i][0], l[i][1], l[i][2]);
                const float sl = std::sqrt(lc.Cr * lc.Cr + lc.Cb * lc.Cb);
                float tb, tr;
                turnOnto(c[i].Cr, c[i].Cb, sl, &tb, &tr);
                if (pass[i]) {
                    c[i].Cb = tb;
                    c[i].Cr = tr;
                }
            }
            finishLumaChroma(c[i], r[i]);
        }
    }

    template <int N>
    static void lab(const Px* b, const Px* l, Px* r)
    {
        for (int i = 0; i < N; ++i) {
            float ab = 240.0f * b[i][1] - 120.0f, bb = 240.0f * b[i][2] - 120.0f;
            // The neutral limit differs from the 0.9 in Hue; the two are separate values and not
            // interchangeable.
            if (std::sqrt(ab * ab + bb * bb) >= 0.8f) {
                const float al = 240.0f * l[i][1] - 120.0f, bl = 240.0f * l[i][2] - 120.0f;
                const float sl = std::sqrt(al * al + bl * bl);
                turnOnto(bb, ab, sl, &ab, &bb);
            }
            r[i][0] = (100.0f * b[i][0]) / 100.0f;
            r[i][1] = (ab + 120.0f) / 240.0f;
            r[i][2] = (bb + 120.0f) / 240.0f;
        }
    }
};

// Luma of one colour with the chroma of the other.
template <bool LumaFromBackdrop>
struct Transfer {
    template <int N>
    static void rgb(const Px* b, const Px* l, Px* r)
    {
        for (int i = 0; i < N; ++i) {
            const LumaChroma cb = toLumaChroma(b[i][0], b[i][1], b[i][2]);
            const LumaChroma cl = toLumaChroma(l[i][0], l[i][1], l[i][2]);
            // The mixed colour can leave the gamut. A luma of 0.9 with the chroma of pure blue, Cb
            // = 0.5, would give a blue of 1.786; the clip cuts Cb to about 0.056, which brings
            // blue to 1.
            const LumaChroma c = LumaFromBackdrop ? LumaChroma{cb.Y, cl.Cb, cl.Cr} : LumaChroma{cl.Y, cb.Cb, cb.Cr};
            finishLumaChroma(c, r[i]);
        }
    }
};

// The counts follow from the lists. The arrays hold four channels and three copies, and nothing
// here checks for more.
NonSeparableModel list(std::initializer_list<ChannelId> ids, NonSeparablePixelFn one, NonSeparablePixelFn four,
                       std::initializer_list<NonSeparableModel::Copy> copies = {})
{
    NonSeparableModel m;
    for (ChannelId id : ids)
        m.list[m.count++] = id;
    m.one = one;
    m.four = four;
    for (const auto& c : copies)
        m.copies[m.copyCount++] = c;
    return m;
}

// Leaves count at 0, the sign for NonSeparableBlend to skip the pixel functions, which are null
// here.
NonSeparableModel copiesOnly(std::initializer_list<NonSeparableModel::Copy> copies)
{
    return list({}, nullptr, nullptr, copies);
}

// The three-channel functions leave black uncomputed, so the CMYK models that use them copy it
// from the layer into the scratch plane.
constexpr NonSeparableModel::Copy kBlackFromLayer{kChBlack, true};

// With a single gray channel, choosing the whole colour is the same as choosing per channel, so
// the separable Darken and Lighten kernels serve there.
template <bool Darker>
NonSeparableMode chooseMode()
{
    using Rgb = ChooseColour<Darker, 3, luma>;
    using Cmyk = ChooseColour<Darker, 4, cmykValue>;
    using Lab = ChooseColour<Darker, 3, labL>;
    return {Darker ? DarkenKernel : LightenKernel,
            list({kChRed, kChGreen, kChBlue}, Rgb::template run<1>, Rgb::template run<4>),
            list({kChCyan, kChMagenta, kChYellow, kChBlack}, Cmyk::template run<1>, Cmyk::template run<4>),
            list({kChL, kChA, kChB}, Lab::template run<1>, Lab::template run<4>)};
}

// Gray has no chroma to turn or stretch and falls back to Normal. CMYK reuses the RGB functions on
// cyan, magenta and yellow, which arrive as 1 - ink.
template <class M>
NonSeparableMode turnMode()
{
    return {NormalKernel, list({kChRed, kChGreen, kChBlue}, M::template rgb<1>, M::template rgb<4>),
            list({kChCyan, kChMagenta, kChYellow}, M::template rgb<1>, M::template rgb<4>, {kBlackFromLayer}),
            list({kChL, kChA, kChB}, M::template lab<1>, M::template lab<4>)};
}

template <bool LumaFromBackdrop>
NonSeparableMode transferMode()
{
    using T = Transfer<LumaFromBackdrop>;
    // In Lab, lightness and colour are already separate channels, so exchanging them needs copies
    // and no arithmetic.
    const bool colour = LumaFromBackdrop;
    return {NormalKernel, list({kChRed, kChGreen, kChBlue}, T::template rgb<1>, T::template rgb<4>),
            list({kChCyan, kChMagenta, kChYellow}, T::template rgb<1>, T::template rgb<4>, {kBlackFromLayer}),
            colour ? copiesOnly({{kChL, false}, {kChA, true}, {kChB, true}})
                   : copiesOnly({{kChL, true}, {kChA, false}, {kChB, false}})};
}

// Built during static initialisation and only read afterwards, so concurrent kernel calls can
// share them.
const NonSeparableMode kDarkerColor = chooseMode<true>();
const NonSeparableMode kLighterColor = chooseMode<false>();
const NonSeparableMode kHue = turnMode<Hue>();
const NonSeparableMode kSaturation = turnMode<Saturation>();
const NonSeparableMode kColor = transferMode<true>();
const NonSeparableMode kLuminosity = transferMode<false>();

} // namespace

// The body uses the parameter names that LUMIDOR_BLEND_KERNEL declares; renaming one there breaks
// the expansion here.
#define NON_SEPARABLE_KERNEL(name, description)                                                                      \
    LUMIDOR_BLEND_KERNEL(name)                                                                                       \
    {                                                                                                                \
        NonSeparableBlend(description, out, region, channels, backdrop, backdropAlpha, layer, opacity, layerAlpha,   \
                          layerOffset, alphaOffset, pool);                                                           \
    }

NON_SEPARABLE_KERNEL(DarkerColorKernel, kDarkerColor)
NON_SEPARABLE_KERNEL(LighterColorKernel, kLighterColor)
NON_SEPARABLE_KERNEL(HueKernel, kHue)
NON_SEPARABLE_KERNEL(SaturationKernel, kSaturation)
NON_SEPARABLE_KERNEL(ColorKernel, kColor)
NON_SEPARABLE_KERNEL(LuminosityKernel, kLuminosity)

} // namespace Veltrin::Document
