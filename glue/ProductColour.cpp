/*
 * Turns a Gray, CMYK or Lab plane into a float RGB working plane and later folds the result back
 * into the host's own channels. The constructor reads the host channels into packed float arrays,
 * runs a per-pixel formula and stores red, green and blue in work_. The caller computes on
 * plane(), then calls writeBack, which applies the opposite formula according to the model_ the
 * constructor remembered. For other models both conversions are skipped and plane() is the host
 * itself.
 */
#include "glue/ProductColour.h"

#include "datastorage/DataChannel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrin::Glue {

using namespace DataStorage;

namespace {

// NaN and both infinities become 0, so an overflowed sample turns black, not white.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// sRGB companding and the D65 white point.
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float fromLinear(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }
constexpr float Xn = 0.95047f, Yn = 1.0f, Zn = 1.08883f;
// The 16/116 offset makes black come out exact: t = 0 gives L = 116 * 16/116 - 16 = 0.
float labF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }
// The threshold is labF's one seen from the other side: 0.206893 cubed is about 0.008856.
float labFInv(float t) { return t > 0.206893f ? t * t * t : (t - 16.0f / 116.0f) / 7.787f; }

// A channel the plane lacks reads as all zeros, so callers can index the result without a check.
// Rows are packed with no padding, width * sizeof(float) bytes apart.
std::vector<float> readFloat(const PixelPlane& p, ChannelId id) {
    std::vector<float> v(std::size_t(p.width()) * p.height());
    const DataChannel* c = p.channel(id);
    if (!c || v.empty()) return v;
    const DataChannel f(*c, kTypeFloat);
    getData(f, p.rect(), v.data(), unsigned(p.width() * sizeof(float)));
    return v;
}

// v must hold width * height samples in packed rows. The channel is built as float first and
// converted only when another type is asked for.
void writeFloat(PixelPlane& p, ChannelId id, ChannelType type, const std::vector<float>& v) {
    DataChannel f(p.size(), kTypeFloat);
    if (!v.empty()) setData(f, p.rect(), v.data(), unsigned(p.width() * sizeof(float)));
    p.setChannel(id, type == kTypeFloat ? f : DataChannel(f, type));
}

}  // namespace

void grayToRgb(float g, float rgb[3]) { rgb[0] = rgb[1] = rgb[2] = g; }
float rgbToGray(const float rgb[3]) { return clamp01(0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]); }

void cmykToRgb(const float cmyk[4], float rgb[3]) {
    for (int i = 0; i < 3; ++i) rgb[i] = clamp01((1.0f - cmyk[i]) * (1.0f - cmyk[3]));
}

// Black takes as much as it can: RGB (0.25, 0.5, 0.5) gives k = 0.5, cyan (1 - 0.25 - 0.5) / 0.5 =
// 0.5 and no magenta or yellow. The ink split is not preserved on a round trip: CMYK (0.5, 0.5,
// 0.5, 0) comes back as (0, 0, 0, 0.5).
void rgbToCmyk(const float rgb[3], float cmyk[4]) {
    const float k = 1.0f - std::max({clamp01(rgb[0]), clamp01(rgb[1]), clamp01(rgb[2])});
    cmyk[3] = k;
    // Pure black has k = 1, which would divide by zero, so its colour inks are set to 0.
    for (int i = 0; i < 3; ++i) cmyk[i] = k >= 1.0f ? 0.0f : clamp01((1.0f - clamp01(rgb[i]) - k) / (1.0f - k));
}

void labToRgb(const float lab[3], float rgb[3]) {
    // A zero a or b is stored as 128/255, about 0.502.
    const float L = lab[0] * 100.0f, a = lab[1] * 255.0f - 128.0f, b = lab[2] * 255.0f - 128.0f;
    const float fy = (L + 16.0f) / 116.0f, fx = fy + a / 500.0f, fz = fy - b / 200.0f;
    const float X = Xn * labFInv(fx), Y = Yn * labFInv(fy), Z = Zn * labFInv(fz);
    const float r = 3.2404542f * X - 1.5371385f * Y - 0.4985314f * Z;
    const float g = -0.9692660f * X + 1.8760108f * Y + 0.0415560f * Z;
    const float bl = 0.0556434f * X - 0.2040259f * Y + 1.0572252f * Z;
    // Lab colours outside the RGB gamut give values below 0 or above 1 here. They are clipped per
    // channel, so rgbToLab does not return the original colour for them.
    rgb[0] = clamp01(fromLinear(std::max(r, 0.0f)));
    rgb[1] = clamp01(fromLinear(std::max(g, 0.0f)));
    rgb[2] = clamp01(fromLinear(std::max(bl, 0.0f)));
}

// White checks the constants: each matrix row sums to its white point value, so fx = fy = fz = 1,
// L = 1 and a = b = 128/255.
void rgbToLab(const float rgb[3], float lab[3]) {
    const float r = toLinear(clamp01(rgb[0])), g = toLinear(clamp01(rgb[1])), b = toLinear(clamp01(rgb[2]));
    const float X = 0.4124564f * r + 0.3575761f * g + 0.1804375f * b;
    const float Y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float Z = 0.0193339f * r + 0.1191920f * g + 0.9503041f * b;
    const float fx = labF(X / Xn), fy = labF(Y / Yn), fz = labF(Z / Zn);
    lab[0] = clamp01((116.0f * fy - 16.0f) / 100.0f);
    lab[1] = clamp01((500.0f * (fx - fy) + 128.0f) / 255.0f);
    lab[2] = clamp01((200.0f * (fy - fz) + 128.0f) / 255.0f);
}

// Keeps a reference to host, which must outlive this object.
WorkingImage::WorkingImage(PixelPlane& host) : host_(host) {
    model_ = colorModelOf(host.channelSet());
    if (model_ != kSetGray && model_ != kSetCMYK && model_ != kSetLab) return;
    converted_ = true;
    const std::size_t n = std::size_t(host.width()) * host.height();
    std::vector<float> rgb[3];
    for (auto& c : rgb) c.resize(n);
    if (model_ == kSetGray) {
        const auto g = readFloat(host, kChGray);
        for (std::size_t i = 0; i < n; ++i) rgb[0][i] = rgb[1][i] = rgb[2][i] = g[i];
    } else if (model_ == kSetCMYK) {
        const std::vector<float> in[4] = {readFloat(host, kChCyan), readFloat(host, kChMagenta),
                                          readFloat(host, kChYellow), readFloat(host, kChBlack)};
        for (std::size_t i = 0; i < n; ++i) {
            const float cmyk[4] = {in[0][i], in[1][i], in[2][i], in[3][i]};
            float o[3];
            cmykToRgb(cmyk, o);
            for (int k = 0; k < 3; ++k) rgb[k][i] = o[k];
        }
    } else {
        const std::vector<float> in[3] = {readFloat(host, kChL), readFloat(host, kChA), readFloat(host, kChB)};
        for (std::size_t i = 0; i < n; ++i) {
            const float lab[3] = {in[0][i], in[1][i], in[2][i]};
            float o[3];
            labToRgb(lab, o);
            for (int k = 0; k < 3; ++k) rgb[k][i] = o[k];
        }
    }
    work_ = PixelPlane(ChannelSet(kSetRGB), kTypeFloat, host.size());
    // Relies on the red, green and blue channel ids being consecutive, as writeBack does for the
    // CMYK and Lab ids.
    for (int k = 0; k < 3; ++k) writeFloat(work_, kChRed + k, kTypeFloat, rgb[k]);
    if (const DataChannel* alpha = host.channel(kChAlpha)) work_.setChannel(kChAlpha, DataChannel(*alpha, kTypeFloat));
}

// host must have the working plane's dimensions: n counts host pixels but indexes arrays sized
// from work_.
void WorkingImage::writeBack(PixelPlane& host) {
    // Without a conversion the computation already wrote into the host plane.
    if (!converted_) return;
    const std::size_t n = std::size_t(host.width()) * host.height();
    const std::vector<float> rgb[3] = {readFloat(work_, kChRed), readFloat(work_, kChGreen), readFloat(work_, kChBlue)};
    if (model_ == kSetGray) {
        std::vector<float> g(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float c[3] = {rgb[0][i], rgb[1][i], rgb[2][i]};
            g[i] = rgbToGray(c);
        }
        // The channel's present type is looked up before the channel is replaced, so the host
        // keeps its sample format.
        writeFloat(host, kChGray, host.channelTypeOf(kChGray), g);
    } else if (model_ == kSetCMYK) {
        std::vector<float> out[4];
        for (auto& o : out) o.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float c[3] = {rgb[0][i], rgb[1][i], rgb[2][i]};
            float cmyk[4];
            rgbToCmyk(c, cmyk);
            for (int k = 0; k < 4; ++k) out[k][i] = cmyk[k];
        }
        for (int k = 0; k < 4; ++k) writeFloat(host, kChCyan + k, host.channelTypeOf(kChCyan + k), out[k]);
    } else {
        std::vector<float> out[3];
        for (auto& o : out) o.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float c[3] = {rgb[0][i], rgb[1][i], rgb[2][i]};
            float lab[3];
            rgbToLab(c, lab);
            for (int k = 0; k < 3; ++k) out[k][i] = lab[k];
        }
        for (int k = 0; k < 3; ++k) writeFloat(host, kChL + k, host.channelTypeOf(kChL + k), out[k]);
    }
    // An alpha channel present only in the working plane is added to the host as float; otherwise
    // the host's alpha type is kept.
    if (const DataChannel* alpha = work_.channel(kChAlpha))
        host.setChannel(kChAlpha, DataChannel(*alpha, host.channelTypeOf(kChAlpha) ? host.channelTypeOf(kChAlpha) : kTypeFloat));
}

}  // namespace Veltrin::Glue
