#pragma once
// Test helpers for the separable blend families: the factories, their
// members as type codes, whole-tile blocks of random samples and one call of
// Process over them.

#include "SampleBuffer.h"

#include "datastorage/DataChannel.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include "datastorage/DataProcessing_darken.h"
#include "datastorage/DataProcessing_lighten.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_screen.h"
#include "datastorage/DataProcessing_difference.h"
#include "datastorage/DataProcessing_divide.h"
#include "datastorage/DataProcessing_exclusion.h"
#include "datastorage/DataProcessing_hard_mix.h"
#include "datastorage/DataProcessing_pin_light.h"
#include "datastorage/DataProcessing_plus_ab.h"
#include "datastorage/DataProcessing_subtract.h"
#include "datastorage/DataProcessing_vivid_light.h"
#include "datastorage/DataProcessing_color_burn.h"
#include "datastorage/DataProcessing_color_dodge.h"
#include "datastorage/DataProcessing_hard_light.h"
#include "datastorage/DataProcessing_linear_burn.h"
#include "datastorage/DataProcessing_linear_light.h"
#include "datastorage/DataProcessing_overlay.h"
#include "datastorage/DataProcessing_plus.h"
#include "datastorage/DataProcessing_soft_light.h"

#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace BlendTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

enum Mode {
    Lighten,
    Darken,
    Screen,
    Multiply,
    Subtract,
    Divide,
    Difference,
    Exclusion,
    VividLight,
    PinLight,
    HardMix,
    PlusAb,
    ColorDodge,
    LinearDodge,
    ColorBurn,
    LinearBurn,
    Overlay,
    SoftLight,
    HardLight,
    LinearLight,
    ModeCount
};
// Every mode, in the order of the enumeration.
constexpr auto kModes = [] {
    std::array<Mode, ModeCount> m{};
    for (int i = 0; i < ModeCount; ++i)
        m[i] = Mode(i);
    return m;
}();
inline const char* modeName(Mode m)
{
    static const char* names[] = {
        "lighten",    "darken",      "screen",    "multiply",   "subtract",   "divide",       "difference",
        "exclusion",  "vivid light", "pin light", "hard mix",   "plus ab",    "color_dodge",  "plus",
        "color_burn", "linear_burn", "overlay",   "soft_light", "hard_light", "linear_light",
    };
    return names[m];
}

using Factory = DataProcessingRef (*)(int, int, int, int, int);
inline Factory factory(Mode m)
{
    static const Factory f[] = {
        CreateDataProcessing_lighten,     CreateDataProcessing_darken,       CreateDataProcessing_screen,
        CreateDataProcessing_multiply,    CreateDataProcessing_subtract,     CreateDataProcessing_divide,
        CreateDataProcessing_difference,  CreateDataProcessing_exclusion,    CreateDataProcessing_vivid_light,
        CreateDataProcessing_pin_light,   CreateDataProcessing_hard_mix,     CreateDataProcessing_plus_ab,
        CreateDataProcessing_color_dodge, CreateDataProcessing_plus,         CreateDataProcessing_color_burn,
        CreateDataProcessing_linear_burn, CreateDataProcessing_overlay,      CreateDataProcessing_soft_light,
        CreateDataProcessing_hard_light,  CreateDataProcessing_linear_light,
    };
    return f[m];
}

// A member: output, x1 (= a1), x2 and a2 codes.
struct Codes {
    int out, x1, x2, a2;
    std::string str() const
    {
        return "<" + std::to_string(out) + "," + std::to_string(x1) + "," + std::to_string(x1) + "," +
               std::to_string(x2) + "," + std::to_string(a2) + ">";
    }
};

// All 81 code lists, output code first.
inline std::vector<Codes> allCodes()
{
    std::vector<Codes> c;
    for (int o : {-1, -2, -3})
        for (int x1 : {-1, -2, -3})
            for (int x2 : {-1, -2, -3})
                for (int a2 : {-1, -2, -3})
                    c.push_back({o, x1, x2, a2});
    return c;
}

inline DataProcessingRef make(Mode m, const Codes& c, float opacity = 1.0f, bool inverted = false)
{
    DataProcessingRef p = factory(m)(c.out, c.x1, c.x1, c.x2, c.a2);
    p->SetParameter(opacity);
    p->inverted = inverted;
    return p;
}

inline double maxOf(int code) { return code == -1 ? 255.0 : code == -2 ? 65535.0 : 1.0; }

// A sample of the type in its range: integers anywhere, floats in [0, 1]
// with exact 0, 1 and 8-bit levels among them. zeros: share of zeros.
inline double randomSample(int code, std::mt19937& rng, double zeros = 0.0)
{
    if (zeros > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < zeros)
        return 0;
    if (code == -1)
        return double(rng() % 256);
    if (code == -2)
        return double(rng() % 65536);
    switch (rng() % 8) {
    case 0: return 0.0;
    case 1: return 1.0;
    case 2: return double(float(rng() % 256) * (1.0f / 255.0f));
    default: return double(float(rng() >> 8) * 0x1p-24f);
    }
}

// The sample normalised to 0..1 as the families do it (single precision).
inline float unit(int code, double v)
{
    if (code == -1)
        return float(v) * std::bit_cast<float>(0x3B808081u);
    if (code == -2)
        return float(v) * std::bit_cast<float>(0x37800080u);
    return float(v);
}

// The complement of a colour sample in its own type.
inline double complementSample(int code, double v) { return code == -3 ? double(1.0f - float(v)) : maxOf(code) - v; }

// The four inputs and the output of one Process call, whole tiles.
struct Tiles {
    explicit Tiles(const Codes& c) : out(c.out), x1(c.x1), a1(c.x1), x2(c.x2), a2(c.a2) {}
    FrameworkTest::Block out, x1, a1, x2, a2;
    // Random samples in range at the first n places; zeros: each alpha's share of zeros.
    void randomise(const Codes& c, std::mt19937& rng, int n, double zeros)
    {
        for (int i = 0; i < n; ++i) {
            x1.set(i, randomSample(c.x1, rng));
            a1.set(i, randomSample(c.x1, rng, zeros));
            x2.set(i, randomSample(c.x2, rng));
            a2.set(i, randomSample(c.a2, rng, zeros));
        }
    }
    void process(BaseDataProcessing& p, int width, int height)
    {
        p.Process(out.data(), x1.data(), a1.data(), x2.data(), a2.data(), ISize{width, height}, 0);
    }
};

// Bit patterns of two samples of one type agree (any NaN matches any NaN).
inline bool sameSample(int code, double a, double b)
{
    if (code != -3)
        return a == b;
    const float x = float(a), y = float(b);
    return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y) || (x != x && y != y);
}

// A channel of random samples in range; zeros: their share of zeros.
inline DataChannel randomChannel(ISize size, int type, std::mt19937& rng, double zeros = 0.0)
{
    DataChannel c(size, type);
    const int es = FrameworkTest::elementSize(type);
    std::vector<unsigned char> v(std::size_t(size.width) * size.height * es);
    for (std::size_t i = 0; i < v.size() / es; ++i)
        FrameworkTest::storeSample(type, &v[i * es], randomSample(type, rng, zeros));
    setData(c, c.rect(), v.data(), unsigned(size.width * es));
    return c;
}

// The samples of a whole channel, row after row.
inline std::vector<unsigned char> contents(const DataChannel& c)
{
    std::vector<unsigned char> v(std::size_t(c.width()) * c.height() * c.elementSize());
    getData(c, c.rect(), v.data(), unsigned(c.width() * c.elementSize()));
    return v;
}

// The value that a region of the given width stores, with every element of
// the inputs equal.
inline double runVector(Mode m, const Codes& c, const double (&in)[4], float opacity, bool inverted, int width)
{
    DataProcessingRef p = make(m, c, opacity, inverted);
    Tiles t(c);
    t.x1.fill(in[0]);
    t.a1.fill(in[1]);
    t.x2.fill(in[2]);
    t.a2.fill(in[3]);
    t.out.fill(12.0);
    t.process(*p, width, 1);
    for (int i = 1; i < width; ++i)
        EXPECT_TRUE(sameSample(c.out, t.out.get(i), t.out.get(0))) << "element " << i;
    EXPECT_EQ(t.out.get(width), 12.0) << "beyond the width";
    return t.out.get(0);
}

constexpr double kAsLoop = -1e300;

// A documented vector: one element's inputs and what each path stores.
struct Vec {
    Mode mode;
    Codes codes;
    double in[4]; // x1, a1, x2, a2
    float opacity;
    bool inverted;
    double loop;             // the scalar loop's value
    double kernel = kAsLoop; // the kernel's, where it differs
};

inline bool simd() { return Simd::level() > 0; }

// Widths 1 and 17 always take the loop; 16 the kernel where the mode has one.
template <std::size_t N>
void expectVectors(const Vec (&vecs)[N])
{
    for (const Vec& v : vecs) {
        const std::string what = std::string(modeName(v.mode)) + v.codes.str() + " vector " +
                                 std::to_string(&v - vecs) + (v.inverted ? " inverted" : "");
        for (int width : {1, 17}) {
            const double got = runVector(v.mode, v.codes, v.in, v.opacity, v.inverted, width);
            EXPECT_TRUE(sameSample(v.codes.out, got, v.loop)) << what << " loop: " << got << " for " << v.loop;
        }
        if (simd()) {
            const double want = v.kernel == kAsLoop ? v.loop : v.kernel;
            const double got = runVector(v.mode, v.codes, v.in, v.opacity, v.inverted, 16);
            EXPECT_TRUE(sameSample(v.codes.out, got, want)) << what << " kernel: " << got << " for " << want;
        }
    }
}

} // namespace BlendTest
