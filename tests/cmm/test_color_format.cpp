// Colour-format codes, the engine's pixel converters and the process loop.
#include "cmm/EngineProcessing.h"
#include "datastorage/ChannelTypes.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

// Collects the channel ids of a format code in memory order. The buffer has 16 entries, matching
// the 16 slots of a working pixel, and a count of zero gives an empty vector.
std::vector<int32_t> Ids(uint32_t code)
{
    int32_t ids[16];
    const int n = ColorFormatChannelIds(code, ids);
    return std::vector<int32_t>(ids, ids + n);
}

// A transform whose evaluation copies the input working pixel, or applies fn.
struct TestXForm {
    // The processing object is built on this transform, so the tests keep the TestXForm alive for
    // as long as they call Process.
    cXForm xf;
    TestXForm(uint32_t in, uint32_t out, cXForm::Operation fn = &Copy)
    {
        xf.inputFormat = in;
        xf.outputFormat = out;
        xf.evaluate = fn;
    }
    // 32 bytes are the 16 working slots of 16 bits each. Copying all of them, not just the
    // colours, lets the tests see what the converters left in the unused slots.
    static void Copy(const cXForm&, const uint16_t* in, uint16_t* out) { std::memcpy(out, in, 32); }
};

} // namespace

TEST(ColorFormat, CodesInUse)
{
    // A is the Lab a channel and X the alpha; mixing them up would still compile, since all of
    // them are plain integers.
    const int32_t L = kChL, A = kChA, B = kChB, G = kChGray, R = kChRed, Gr = kChGreen, Bl = kChBlue;
    const int32_t C = kChCyan, M = kChMagenta, Y = kChYellow, K = kChBlack, X = kChAlpha;
    struct Case {
        uint32_t code;
        int32_t type;
        uint32_t colour, extra;
        std::vector<int32_t> ids;
    };
    // A code packs bytes per sample in the lowest three bits (0 for float), colour channels from
    // bit 3, extra channels from bit 7 and the colour space from bit 16. So 393369 = (6 << 16) +
    // (1 << 7) + (3 << 3) + 1 is 8-bit RGB with one extra channel.
    const Case cases[] = {
        {262168, kTypeFloat, 3, 0, {L, A, B}},
        {262169, kTypeU8, 3, 0, {L, A, B}},
        {262170, kTypeU16, 3, 0, {L, A, B}},
        {262296, kTypeFloat, 3, 1, {L, A, B, X}},
        {262297, kTypeU8, 3, 1, {L, A, B, X}},
        {262298, kTypeU16, 3, 1, {L, A, B, X}},
        {327688, kTypeFloat, 1, 0, {G}},
        {327689, kTypeU8, 1, 0, {G}},
        {327690, kTypeU16, 1, 0, {G}},
        {327816, kTypeFloat, 1, 1, {G, X}},
        {327817, kTypeU8, 1, 1, {G, X}},
        {327818, kTypeU16, 1, 1, {G, X}},
        {393240, kTypeFloat, 3, 0, {R, Gr, Bl}},
        {393241, kTypeU8, 3, 0, {R, Gr, Bl}},
        {393242, kTypeU16, 3, 0, {R, Gr, Bl}},
        {393368, kTypeFloat, 3, 1, {R, Gr, Bl, X}},
        {393369, kTypeU8, 3, 1, {R, Gr, Bl, X}},
        {393370, kTypeU16, 3, 1, {R, Gr, Bl, X}},
        {394265, kTypeU8, 3, 0, {Bl, Gr, R}},
        {396441, kTypeU8, 3, 1, {Bl, Gr, R, X}},
        {524320, kTypeFloat, 4, 0, {C, M, Y, K}},
        {524321, kTypeU8, 4, 0, {C, M, Y, K}},
        {524322, kTypeU16, 4, 0, {C, M, Y, K}},
        {524448, kTypeFloat, 4, 1, {C, M, Y, K, X}},
        {524449, kTypeU8, 4, 1, {C, M, Y, K, X}},
        {524450, kTypeU16, 4, 1, {C, M, Y, K, X}},
    };
    // The table is compared with the engine's list by index, so a new code has to be added at the
    // same position in both.
    ASSERT_EQ(std::size(cases), std::size(kColorFormatsInUse));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kColorFormatsInUse[i], c.code);
        const cColorFormat f(c.code);
        EXPECT_EQ(ColorFormatChannelType(c.code), c.type) << c.code;
        EXPECT_EQ(f.colorChannels(), c.colour) << c.code;
        EXPECT_EQ(f.extraChannels(), c.extra) << c.code;
        EXPECT_EQ(f.channels(), c.colour + c.extra) << c.code;
        EXPECT_FALSE(f.flavour());
        EXPECT_EQ(Ids(c.code), c.ids) << c.code;
        // The integer type constants are negative byte counts, so negating one gives the sample
        // size. Float has no such encoding and is set to 4. For 16-bit CMYK with alpha this makes
        // 5 * 2 = 10 bytes.
        const uint32_t sampleSize = c.type == kTypeFloat ? 4u : uint32_t(-c.type);
        EXPECT_EQ(ColorFormatField::PixelSize(c.code), (c.colour + c.extra) * sampleSize) << c.code;
    }
    // The compile-time form decodes alike.
    using T = tColorFormat<396441>;
    // 396441 is 393369 + 0xC00, so both order bits are set. Reversing R, G, B, A gives A, B, G, R,
    // and moving the first channel to the end gives B, G, R, A.
    static_assert(T::bytesPerSample == 1 && T::colorChannels == 3 && T::extraChannels == 1 && T::reversed &&
                  T::lastFirst && T::colorSpace == kColorFormatSpaceRGB);
}

TEST(ColorFormat, OrderBitsAndOddCodes)
{
    const int32_t R = kChRed, G = kChGreen, B = kChBlue, X = kChAlpha;
    // Bit 0x400 reverses the whole pixel including the extra channel, whereas 0x800 alone only
    // brings the last channel to the front and keeps the colours in order.
    EXPECT_EQ(Ids(393369 | 0x400), (std::vector<int32_t>{X, B, G, R}));
    EXPECT_EQ(Ids(393369 | 0x800), (std::vector<int32_t>{X, R, G, B}));
    EXPECT_EQ(Ids(327689 | 0x400), (std::vector<int32_t>{kChGray}));
    // Raw device values: four 16-bit channels, no colour space, no ids.
    const cColorFormat raw(34);
    EXPECT_EQ(raw.channels(), 4u);
    EXPECT_EQ(raw.bytesPerSample(), 2u);
    EXPECT_EQ(raw.colorSpace(), 0u);
    EXPECT_TRUE(Ids(34).empty());
    // The code is (channels << 3) | 2, with the space bits left at zero: 4 * 8 + 2 = 34.
    EXPECT_EQ(RawColorFormat(4), 34u);
    EXPECT_EQ(RawColorFormat(3), 26u);
    EXPECT_EQ(RawColorFormat(1), 10u);
    // The bit fields are well formed here, but space 7 has no channel ids assigned, so the list is
    // empty instead of holding guesses.
    EXPECT_TRUE(Ids(7 << 16 | 3 << 3 | 1).empty());
    EXPECT_EQ(cColorFormat(262170).colorSpace(), kColorFormatSpaceLab);
    // Three bytes per sample match no sample type, and 0 reports that.
    EXPECT_EQ(ColorFormatChannelType(3), 0);
}

TEST(PixelConverters, SampleRules)
{
    struct In8 {
        uint8_t v;
        uint16_t w;
    };
    // Widening multiplies by 257, which repeats the byte in both halves: 200 * 257 = 51400. This
    // maps 255 exactly to 65535, which a shift by 8 would miss.
    for (const In8 c : {In8{0, 0}, In8{1, 257}, In8{200, 51400}, In8{255, 65535}})
        EXPECT_EQ(Conv::U8::In(c.v, 0), c.w);
    struct Out8 {
        uint16_t w;
        uint8_t v;
    };
    // Narrowing rounds to a byte instead of cutting off the low half. The step from 0 to 1 lies
    // between 129 and 130, and 32896 = 128 * 257 returns to 128.
    for (const Out8 c : {Out8{0, 0}, Out8{129, 0}, Out8{130, 1}, Out8{32896, 128}, Out8{65535, 255}})
        EXPECT_EQ(Conv::U8::Out(c.w, 0), c.v) << c.w;
    struct InF {
        float v;
        uint16_t w;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Floats are clamped to 0..1 before scaling by 65535 and rounding, so 0.5 gives 32767.5 and
    // then 32768. NaN has to end at a defined value, 0, because converting it straight to an
    // integer is undefined in C++.
    for (const InF c : {InF{1.0f, 65535}, InF{0.5f, 32768}, InF{-0.25f, 0}, InF{2.0f, 65535}, InF{nan, 0},
                        InF{inf, 65535}, InF{-inf, 0}, InF{0.0f, 0}})
        EXPECT_EQ(Conv::F32::In(c.v, 0), c.w) << c.v;
    EXPECT_EQ(Conv::F32::Out(65535, 0), 1.0f);
    EXPECT_EQ(Conv::F32::Out(0, 0), 0.0f);
}

TEST(PixelConverters, FloatLab)
{
    Detail::sInputConv in;
    Detail::sOutputConv out;
    SelectInputConverter(in, kColorFormatLabFloat);
    SelectOutputConverter(out, kColorFormatLabFloat);
    ASSERT_TRUE(in.inputConv && out.outputConv);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float lab[3];
        uint16_t w[3];
    };
    // L is scaled by 652.8 and stops at 65280 for L = 100, so 200 gives the same word. For a and b
    // the word is (value + 128) * 256: 0.5 gives 32896, -200 is clamped to 0 and 300 to 65535.
    const Case cases[] = {
        {{100, 0, 0}, {65280, 32768, 32768}},
        {{-5, -200, 300}, {0, 0, 65535}},
        {{nan, nan, nan}, {0, 0, 0}},
        {{50, -128, 127.9961f}, {32640, 0, 65535}},
        {{200, 0.5f, -0.5f}, {65280, 32896, 32640}},
    };
    for (const Case& c : cases) {
        uint16_t w[16] = {};
        const auto* end = in.inputConv(reinterpret_cast<const uint8_t*>(c.lab), w, 3);
        // The converter returns the position just past the samples it read. The process loop can
        // step through a row this way, so a wrong return value would shift the pixels that follow.
        EXPECT_EQ(end, reinterpret_cast<const uint8_t*>(c.lab + 3));
        EXPECT_EQ(w[0], c.w[0]) << c.lab[0];
        EXPECT_EQ(w[1], c.w[1]) << c.lab[1];
        EXPECT_EQ(w[2], c.w[2]) << c.lab[2];
    }
    const uint16_t white[3] = {65280, 32768, 32768};
    float lab[3];
    out.outputConv(white, reinterpret_cast<uint8_t*>(lab), 3);
    EXPECT_EQ(lab[0], 100.0f);
    EXPECT_EQ(lab[1], 0.0f);
    EXPECT_EQ(lab[2], 0.0f);
    // Lab with alpha, reversed: the fourth (alpha) uses the float rule.
    Detail::sInputConv rev;
    // Reversed order puts alpha first in memory but still fourth in the working pixel. The Lab
    // scale must follow the channel and not the memory position: b = 10 becomes (10 + 128) * 256 =
    // 35328, while alpha 0.5 becomes 32768.
    SelectInputConverter(rev, 262296 | 0x400);
    const float pixel[4] = {0.5f, 10.0f, -10.0f, 50.0f}; // A, b, a, L in memory
    uint16_t w[16] = {};
    rev.inputConv(reinterpret_cast<const uint8_t*>(pixel), w, 4);
    EXPECT_EQ(w[0], 32640);
    EXPECT_EQ(w[1], 30208);
    EXPECT_EQ(w[2], 35328);
    EXPECT_EQ(w[3], 32768);
}

TEST(PixelConverters, OrderVariants)
{
    // Natural channel i holds 10 * (i + 1); memory order per variant.
    struct Case {
        uint32_t code;
        std::vector<uint8_t> memory;
        std::vector<uint16_t> working; // first slots after reading
    };
    const uint32_t cmyka = 524449;
    // Several layouts must lead to one working order, since the transform's evaluation knows
    // nothing about memory order. With both bits set, the colours are reversed and the alpha stays
    // last.
    const Case cases[] = {
        {cmyka, {10, 20, 30, 40, 50}, {10, 20, 30, 40, 50}},
        {cmyka | 0x400, {50, 40, 30, 20, 10}, {10, 20, 30, 40, 50}},
        {cmyka | 0x800, {50, 10, 20, 30, 40}, {10, 20, 30, 40, 50}},
        {cmyka | 0xC00, {40, 30, 20, 10, 50}, {10, 20, 30, 40, 50}},
        {327817, {10, 20}, {10, 10, 10, 20}},         // gray + alpha: gray in 0..2, alpha at 3
        {327817 | 0x400, {20, 10}, {10, 10, 10, 20}}, // reversed single channel
        {327817 | 0x800, {10, 20}, {10, 20}},         // single channel with bit 11: natural order
    };
    for (const Case& c : cases) {
        Detail::sInputConv in;
        SelectInputConverter(in, c.code);
        ASSERT_TRUE(in.inputConv) << c.code;
        uint16_t w[16] = {};
        // With 8-bit samples the number of bytes equals the number of channels, so one number
        // serves as both the channel count and the pointer distance.
        const int n = int(c.memory.size());
        EXPECT_EQ(in.inputConv(c.memory.data(), w, n), c.memory.data() + n);
        for (size_t i = 0; i < c.working.size(); ++i)
            EXPECT_EQ(w[i], c.working[i] * 257) << c.code << " slot " << i;
    }
    // Output writes the natural order back into the variant's memory order
    // (extra channels of a single colour channel at slot 1).
    const std::pair<uint32_t, std::vector<uint8_t>> outputs[] = {
        {cmyka, {10, 20, 30, 40, 50}},
        {cmyka | 0x400, {50, 40, 30, 20, 10}},
        {cmyka | 0x800, {50, 10, 20, 30, 40}},
        {cmyka | 0xC00, {40, 30, 20, 10, 50}},
        {327817, {10, 20}},
        {327817 | 0x400, {20, 10}},
    };
    for (const auto& [code, memory] : outputs) {
        Detail::sOutputConv out;
        SelectOutputConverter(out, code);
        uint16_t w[16];
        // Each slot gets its own value, up to 160 * 257 = 41120 in slot 15, so a sample taken from
        // the wrong slot shows which slot it came from.
        for (int i = 0; i < 16; ++i)
            w[i] = uint16_t(10 * (i + 1) * 257);
        std::vector<uint8_t> got(memory.size(), 0);
        EXPECT_EQ(out.outputConv(w, got.data(), int(got.size())), got.data() + got.size());
        EXPECT_EQ(got, memory) << code;
    }
}

TEST(PixelConverters, UnsupportedCodes)
{
    LogCapture log;
    Detail::sInputConv in;
    // 393240 is float RGB with zero in the byte field; setting the field to 3 leaves a valid
    // layout with an unsupported sample size. The selector then logs and leaves the converter
    // empty, which callers have to check.
    SelectInputConverter(in, 393240 | 3);
    EXPECT_FALSE(in.inputConv);
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported bytes size: 3")));
    // 15 colour and 7 extra channels do not fit the 16 working slots.
    Detail::sOutputConv out;
    SelectOutputConverter(out, 15 << 3 | 7 << 7 | 2);
    EXPECT_FALSE(out.outputConv);
    // A processor without a converter converts nothing.
    TestXForm t(393240 | 3, 393241);
    // The output side is valid, so this shows that one absent converter is enough to make the
    // processor incomplete. Process then returns without touching the destination.
    const cInternalProcessing p(t.xf);
    EXPECT_FALSE(p.IsComplete());
    uint8_t dst[4] = {7, 7, 7, 7};
    const uint8_t src[12] = {};
    p.Process(src, dst, 1);
    EXPECT_EQ(dst[0], 7);
}

TEST(ProcessLoop, ExtraChannels)
{
    // 396441: memory B, G, R, A becomes working R, G, B, A and returns alike.
    {
        TestXForm t(396441, 396441);
        const cInternalProcessing p(t.xf);
        const uint8_t src[8] = {1, 2, 3, 200, 4, 5, 6, 7};
        uint8_t dst[8] = {};
        p.Process(src, dst, 2);
        EXPECT_EQ(std::vector<uint8_t>(dst, dst + 8), std::vector<uint8_t>(src, src + 8));
        // The round trip alone would also pass if reading and writing made the same order mistake.
        // A plain RGB output exposes the working order: red comes from the third byte, 3 * 257.
        TestXForm probe(396441, 393242);
        uint16_t rgb[3];
        cInternalProcessing(probe.xf).Process(src, rgb, 1);
        EXPECT_EQ(rgb[0], 3 * 257);
        EXPECT_EQ(rgb[2], 1 * 257);
    }
    // No alpha in, alpha out: opaque in every sample type.
    {
        // Two pixels are converted, so the opaque alpha is shown to be set for each pixel and not
        // just for the first.
        const uint8_t rgb8[6] = {10, 20, 30, 40, 50, 60};
        uint8_t out8[8];
        TestXForm a(393241, 393369);
        cInternalProcessing(a.xf).Process(rgb8, out8, 2);
        EXPECT_EQ(out8[3], 255);
        EXPECT_EQ(out8[7], 255);
        uint16_t out16[4];
        TestXForm b(393241, 393370);
        cInternalProcessing(b.xf).Process(rgb8, out16, 1);
        EXPECT_EQ(out16[3], 65535);
        float outF[4];
        TestXForm c(393241, 393368);
        cInternalProcessing(c.xf).Process(rgb8, outF, 1);
        EXPECT_EQ(outF[3], 1.0f);
    }
    // RGB plus alpha into CMYK plus alpha: alpha from input slot 3 to output
    // slot 4; gray plus alpha out reads alpha at slot 1.
    {
        const uint16_t rgba[4] = {1, 2, 3, 4444};
        uint16_t cmyka[5] = {};
        TestXForm t(393370, 524450);
        cInternalProcessing(t.xf).Process(rgba, cmyka, 1);
        // The evaluation only copies slots, and input slot 4 was never filled, so it would leave 0
        // here. Finding 4444 shows that the loop carries the extra channel itself, after the
        // evaluation.
        EXPECT_EQ(cmyka[4], 4444);
        uint16_t ga[2] = {};
        TestXForm g(393370, 327818);
        cInternalProcessing(g.xf).Process(rgba, ga, 1);
        EXPECT_EQ(ga[0], 1);
        // A bare copy would leave the green value 2 in slot 1; the alpha has to replace it.
        EXPECT_EQ(ga[1], 4444);
        // Surplus input extra channels are dropped.
        uint16_t rgb[3] = {};
        TestXForm d(393370, 393242);
        cInternalProcessing(d.xf).Process(rgba, rgb, 1);
        EXPECT_EQ(rgb[2], 3);
    }
}

TEST(ProcessLoop, CountsAndWorkingPixels)
{
    TestXForm t(393241, 393241);
    const cInternalProcessing p(t.xf);
    const uint8_t src[3] = {1, 2, 3};
    uint8_t dst[3] = {9, 9, 9};
    // Zero and negative counts both write nothing, so a count must not be treated as unsigned.
    p.Process(src, dst, 0);
    p.Process(src, dst, -5);
    EXPECT_EQ(dst[0], 9);
    // Slots no converter writes read as 0, never as stack garbage.
    TestXForm reader(393241, 327689, [](const cXForm&, const uint16_t* in, uint16_t* out) {
        out[0] = uint16_t(in[5] | in[9] | in[15]);
    });
    uint8_t gray = 1;
    cInternalProcessing(reader.xf).Process(src, &gray, 1);
    EXPECT_EQ(gray, 0);
    // An unusable transform converts nothing.
    TestXForm empty(393241, 393241, nullptr);
    const cInternalProcessing none(empty.xf);
    EXPECT_FALSE(none.IsComplete());
    none.Process(src, dst, 1);
    EXPECT_EQ(dst[0], 9);
}
