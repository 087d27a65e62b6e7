// Pixel processors and their factory: the sample rules, every specialised
// pair (interleaved and planar) against the generic processor and against a
// per-pixel reference (with
// a transform that shows its working pixels and with real ones), the two code
// mappings, and the factory's decisions.
#include "LogCapture.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/DefCMMProcessing.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "cmm/ShaperDisplayProcessing.h"
#include "cmm/SpecialisedPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <typeinfo>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;
namespace Field = Veltrin::CMM::ColorFormatField;

namespace {

// Working pixels passed through unchanged: what a processor unpacks is what
// it packs.
void Identity(const cXForm&, const uint16_t* in, uint16_t* out)
{
    // Copies the whole working array, including slots the format does not use, so the caller must
    // hand over kWorkingChannels readable values.
    std::memcpy(out, in, kWorkingChannels * sizeof(uint16_t));
}

// Every output slot mixes several input slots, so a slot filled or read in
// the wrong place shows.
void Scramble(const cXForm&, const uint16_t* in, uint16_t* out)
{
    // The sum is formed in unsigned arithmetic and cut to 16 bits. The term i * 977 keeps slots
    // apart even for equal inputs: all zeros give 0, 977, 1954 and so on. Neighbouring slots are
    // read too, so for three colour channels out[1] depends on slot 3; an unused slot that is not
    // zero, or an extra channel placed wrongly, changes the colours.
    for (int i = 0; i < kWorkingChannels; ++i)
        out[i] = uint16_t(in[i] * 7u + in[(i + 1) % 5] * 3u + in[(i + 2) % 5] + unsigned(i) * 977u);
}

// Builds a transform by hand with just the two codes and the evaluation function, bypassing the
// transform manager. A null op is accepted here and gives the invalid transform that the factory
// test needs.
cXForm::ptr_t TestXForm(uint32_t in, uint32_t out, cXForm::Operation op)
{
    cXForm::ptr_t xf(new cXForm);
    xf->inputFormat = in;
    xf->outputFormat = out;
    xf->evaluate = op;
    return xf;
}

// Joins the three tables of compiled pairs into one list, so the comparison tests cover 8-bit,
// 16-bit and float pairs with one loop.
std::vector<DataStorage::Detail::sSpecialisedPair> AllPairs()
{
    std::vector<DataStorage::Detail::sSpecialisedPair> all;
    for (auto part : {DataStorage::Detail::SpecialisedPairsU8(), DataStorage::Detail::SpecialisedPairsU16(),
                      DataStorage::Detail::SpecialisedPairsF32()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// ---- the per-pixel reference, written from the sample rules ----

bool IsLab(uint32_t code) { return Field::ColorSpace(code) == kColorFormatSpaceLab; }

// Natural channel of memory position i (the display codes store B, G, R).
int NaturalOf(uint32_t code, int i)
{
    // The count includes extra channels, which matters for the reversals below. Order 1 turns over
    // the whole pixel: with n = 4, positions 0 to 3 hold channels 3, 2, 1, 0. Order 3 turns over
    // the colours and leaves the last channel in place: 2, 1, 0, 3.
    const int n = int(Field::Channels(code));
    switch (Field::OrderBits(code)) {
    case 1: return n - 1 - i;
    case 3: return i < n - 1 ? n - 2 - i : n - 1;
    default: return i;
    }
}

uint16_t FloatToWorking(float v, float scale)
{
    // Rounds half away from zero by adding or subtracting 0.5 before the cast truncates. For
    // example 0.5 * 65535 = 32767.5 becomes 32768.0 and is stored as 32768.
    float x = v * scale;
    x = x < 0 ? x - 0.5f : x + 0.5f;
    // Written as a negated comparison because every comparison with NaN is false; a plain x <= 0
    // would let NaN through to the cast.
    if (!(x > 0))
        return 0; // negative and NaN
    // The limit is tested before the cast, since converting a float outside the range of uint16_t
    // is undefined. Infinity and 1e10 end up as 65535 this way.
    return x >= 65535.0f ? 65535 : uint16_t(x);
}

uint16_t Unpack(uint32_t code, const uint8_t* px, int natural)
{
    // Searches for the memory position that holds the wanted channel, using NaturalOf backwards.
    // The channel must be below the code's channel count, or the search runs past the pixel.
    int mem = 0;
    while (NaturalOf(code, mem) != natural)
        ++mem;
    // The Lab scale applies to the three colour channels; an extra channel of a Lab pixel uses the
    // full 65535 scale like any other format.
    const bool lab = IsLab(code) && natural < 3;
    switch (Field::BytesPerSample(code)) {
    // Multiplying by 257 maps 255 to 65535 and 200 to 51400. Lab multiplies by 256, so 255 becomes
    // 65280 and 128 becomes 32768.
    case 1: return uint16_t(lab ? px[mem] * 256u : px[mem] * 257u);
    case 2: {
        uint16_t v;
        // Copied bytewise because the sample sits in a byte buffer with no promise of alignment
        // for a wider type.
        std::memcpy(&v, px + 2 * mem, 2);
        // Rescales stored 0..65535 to working 0..65280 with rounding. 65535 gives 16777088 / 257 =
        // 65280, and 32896 gives 8421504 / 257 = 32768.
        return lab ? uint16_t((v * 256u + 128u) / 257u) : v;
    }
    default: {
        float v;
        std::memcpy(&v, px + 4 * mem, 4);
        // A Lab float of 1.0 becomes 65280, which leaves room above it: values slightly over 1
        // still get their own working value until 65535 is reached.
        return FloatToWorking(v, lab ? 65280.0f : 65535.0f);
    }
    }
}

// The counterpart of Unpack: finds the channel's place in memory by the same search, then turns
// the working value into the stored sample. It writes that one sample and leaves the rest of the
// pixel alone.
void Pack(uint32_t code, uint8_t* px, int natural, uint16_t w)
{
    int mem = 0;
    while (NaturalOf(code, mem) != natural)
        ++mem;
    const bool lab = IsLab(code) && natural < 3;
    // Working Lab values may exceed 65280, the value stored as full scale. Without the cap, 65535
    // would give (65535 + 127) / 256 = 256 in 8 bits and wrap to 0, and in 16 bits 65791, which
    // wraps to 255.
    const uint32_t capped = std::min<uint32_t>(w, 65280u);
    switch (Field::BytesPerSample(code)) {
    // Both divisions truncate after adding 127. Outside Lab, 129 gives 256 / 257 = 0 and 130 gives
    // 257 / 257 = 1, so the step from 0 to 1 lies between them; the cases in SampleRules pin this
    // down.
    case 1: px[mem] = uint8_t(lab ? (capped + 127u) / 256u : (w + 127u) / 257u); break;
    case 2: {
        // Stretches 0..65280 to 0..65535: 128 gives 33024 / 256 = 129, and 65280 gives 16777088 /
        // 256 = 65535.
        const uint16_t v = lab ? uint16_t((capped * 257u + 128u) / 256u) : w;
        std::memcpy(px + 2 * mem, &v, 2);
        break;
    }
    default: {
        // The factors are given by their bits and applied as a multiplication, because results are
        // compared bit for bit and a division could round differently. Lab above 65280 is set to
        // 1.0 directly instead of being scaled past it.
        const float v = lab ? (w > 65280 ? 1.0f : float(w) * std::bit_cast<float>(0x37808081u))
                            : float(w) * std::bit_cast<float>(0x37800080u);
        std::memcpy(px + 4 * mem, &v, 4);
        break;
    }
    }
}

// Converts one pixel at a time in the plainest way: unpack the colours, place the extra channel,
// evaluate, pack. It shares no packing code with the processors, so an error common to the generic
// and the specialised ones still shows up.
void Reference(const cXForm& xf, const uint8_t* src, uint8_t* dst, int count)
{
    const uint32_t in = xf.inputFormat, out = xf.outputFormat;
    const int cIn = int(Field::ColorChannels(in)), eIn = int(Field::ExtraChannels(in));
    const int cOut = int(Field::ColorChannels(out)), eOut = int(Field::ExtraChannels(out));
    for (int p = 0; p < count; ++p, src += Field::PixelSize(in), dst += Field::PixelSize(out)) {
        // Cleared for every pixel, so unused slots reach the transform as zero and nothing is left
        // over from the pixel before. Scramble makes this visible in the output.
        uint16_t wi[kWorkingChannels] = {}, wo[kWorkingChannels] = {};
        for (int k = 0; k < cIn; ++k)
            wi[k] = Unpack(in, src, k);
        // A single colour channel is spread over the first three slots, so a transform finds the
        // same value in each of them.
        if (cIn == 1)
            wi[1] = wi[2] = wi[0];
        // The extra channel follows the colours but never sits below slot 3: one or three colour
        // channels put it in slot 3, four put it in slot 4.
        const int extraSlot = std::max(cIn, 3);
        // The slot is filled before evaluation even when the output drops the channel, so a
        // transform that reads it sees the same value in every implementation. Without an input
        // channel it is set to full scale.
        if (eIn || eOut)
            wi[extraSlot] = eIn ? Unpack(in, src, cIn) : 65535;
        xf.Eval(wi, wo);
        for (int k = 0; k < cOut; ++k)
            Pack(out, dst, k, wo[k]);
        // Taken from the input side of the transform, not from wo: the extra channel passes by the
        // colour conversion untouched. With Scramble, packing wo here would give a different
        // value.
        if (eOut)
            Pack(out, dst, cOut, wi[extraSlot]);
    }
}

// ---- samples ----

// count pixels of the code: the edge samples first, then random ones.
std::vector<uint8_t> Samples(uint32_t code, int count, uint32_t seed)
{
    // Counts extra channels as well, so alpha samples get edge values just like the colours.
    const int n = int(Field::Channels(code));
    const std::size_t total = std::size_t(count) * std::size_t(n);
    std::vector<uint8_t> bytes(total * Field::SampleSize(code));
    // The generator restarts from the given seed on each call, so the same arguments give the same
    // samples and a failing pair can be repeated alone.
    std::mt19937 rng(seed);
    switch (Field::BytesPerSample(code)) {
    case 1: {
        // Each edge value fills a whole pixel: with n = 3, bytes 0 to 2 are 0 and bytes 3 to 5 are
        // 255. The first six pixels are edges and the rest are random.
        const uint8_t edges[] = {0, 255, 1, 128, 254, 127};
        for (std::size_t i = 0; i < total; ++i)
            bytes[i] = i < std::size(edges) * std::size_t(n) ? edges[i / n] : uint8_t(rng());
        break;
    }
    case 2: {
        const uint16_t edges[] = {0, 0xFFFF, 128, 32896, 32768, 65280, 65281, 1};
        for (std::size_t i = 0; i < total; ++i) {
            const uint16_t v = i < std::size(edges) * std::size_t(n) ? edges[i / n] : uint16_t(rng());
            std::memcpy(&bytes[2 * i], &v, 2);
        }
        break;
    }
    default: {
        const float inf = std::numeric_limits<float>::infinity();
        // The index i / n + i % n shifts the list by one per channel, so the first pixel of a
        // three-channel code holds NaN, infinity and minus infinity. Within the first 13 pixels
        // each channel meets each of the 13 values, and special values stand beside different
        // neighbours.
        const float edges[] = {std::nanf(""), inf,  -inf, 1e10f,           1.0f,  0.0f,
                               -0.25f,        2.0f, 0.5f, 128.0f / 255.0f, -0.0f, 65535.5f / 65280.0f,
                               1.0000001f};
        // The range reaches beyond 0..1 on both sides so that random samples exercise clamping
        // too, not only the listed edges.
        std::uniform_real_distribution<float> d(-0.2f, 1.2f);
        for (std::size_t i = 0; i < total; ++i) {
            const float v =
                i < std::size(edges) * std::size_t(n) ? edges[(i / n + i % n) % std::size(edges)] : d(rng);
            std::memcpy(&bytes[4 * i], &v, 4);
        }
        break;
    }
    }
    return bytes;
}

// Converts the samples with the processor (two calls, one across the run
// length) into a buffer pre-filled with a marker.
std::vector<uint8_t> RunProcessor(const cProcessing& p, uint32_t out, const std::vector<uint8_t>& src, int count)
{
    // The marker makes an unwritten byte visible: a processor that skips a sample leaves 0xA5
    // where the other result holds a converted value.
    std::vector<uint8_t> dst(std::size_t(count) * Field::PixelSize(out), 0xA5);
    // The count passed in must be above this number, or the second call gets nothing to do. Counts
    // of 150, 400 and 600 give second runs of 80, 330 and 530 pixels.
    const int first = 70;
    const uint32_t inSize = Field::PixelSize(p.xform()->inputFormat);
    p.Process(src.data(), dst.data(), first);
    // Continues exactly where the first call stopped. Any state a processor carried over wrongly
    // between calls, or a write beyond its count, would disturb the joined result.
    p.Process(src.data() + first * inSize, dst.data() + first * Field::PixelSize(out), count - first);
    return dst;
}

// The same through the planar entry: the samples split into one plane per
// memory position, converted in the same two calls, interleaved again.
std::vector<uint8_t> RunPlanar(const cProcessing& p, uint32_t out, const std::vector<uint8_t>& src, int count)
{
    const auto* planar = dynamic_cast<const cPlanarProcessing*>(&p);
    // An empty result never equals the interleaved output, so a compiled pair without a planar
    // entry fails the comparison instead of being skipped.
    if (!planar)
        return {};
    const uint32_t in = p.xform()->inputFormat;
    const std::size_t nIn = Field::Channels(in), nOut = Field::Channels(out);
    const std::size_t sIn = Field::SampleSize(in), sOut = Field::SampleSize(out);
    // Each plane is its own allocation, so a processor cannot rely on planes lying one after
    // another or at a fixed distance.
    std::vector<std::vector<uint8_t>> inPlanes(nIn, std::vector<uint8_t>(std::size_t(count) * sIn));
    std::vector<std::vector<uint8_t>> outPlanes(nOut, std::vector<uint8_t>(std::size_t(count) * sOut, 0xA5));
    // Plane i takes memory position i, not natural channel i; for a code stored as B, G, R the
    // first plane holds blue.
    for (std::size_t k = 0; k < std::size_t(count); ++k)
        for (std::size_t i = 0; i < nIn; ++i)
            std::memcpy(&inPlanes[i][k * sIn], &src[(k * nIn + i) * sIn], sIn);
    const int first = 70;
    for (const auto& [from, n] : {std::pair{0, first}, std::pair{first, count - first}}) {
        std::vector<const void*> ins;
        std::vector<void*> outs;
        // Within a plane neighbouring pixels are one sample apart, so the offset uses the sample
        // size, whereas RunProcessor steps by the pixel size.
        for (auto& plane : inPlanes)
            ins.push_back(plane.data() + std::size_t(from) * sIn);
        for (auto& plane : outPlanes)
            outs.push_back(plane.data() + std::size_t(from) * sOut);
        planar->ProcessPlanar(ins.data(), outs.data(), n);
    }
    std::vector<uint8_t> dst(std::size_t(count) * nOut * sOut);
    for (std::size_t k = 0; k < std::size_t(count); ++k)
        for (std::size_t i = 0; i < nOut; ++i)
            std::memcpy(&dst[(k * nOut + i) * sOut], &outPlanes[i][k * sOut], sOut);
    return dst;
}

// ---- shared profiles ----

class Processors : public ::testing::Test {
protected:
    static cManagerCMM_Profile* manager() { return cManagerCMM_Profile::instance(); }
    static cProfile::ptr_t ProfileOf(uint32_t code)
    {
        // Picks a profile whose colour model matches the code, since a transform needs both to
        // agree. Spaces other than Gray, RGB and CMYK fall to the Lab profile.
        switch (Field::ColorSpace(code)) {
        case kColorFormatSpaceGray: return manager()->WorkingProfile(1);
        case kColorFormatSpaceRGB: return manager()->WorkingProfile(2);
        case kColorFormatSpaceCMYK: return manager()->WorkingProfile(3);
        default: return manager()->GetProfile(QStringLiteral("*Lab"));
        }
    }
};

// ---- the sample rules ----

struct RuleCase {
    uint32_t code;
    double sample; // the stored value
    // The expected result in the reading table and the input in the storing table; sample swaps
    // roles accordingly.
    uint16_t working;
};

// In: the stored sample reaches the transform as the working value, seen
// through an identity transform into 16-bit RGB or Gray (which store the
// working value unchanged). Out: the working value stored in the code.
TEST_F(Processors, SampleRules)
{
    // Each row can be checked by hand: 200 * 257 = 51400, 128 * 256 = 32768 for Lab, and a Lab
    // float of 128 / 255 times 65280 is again 32768. The negative, oversized, infinite and NaN
    // rows fix the clamping.
    const RuleCase in[] = {
        {327689, 200, 51400},
        {327689, 255, 65535},
        {262169, 255, 65280},
        {262169, 128, 32768},
        {327690, 12345, 12345},
        {262170, 65535, 65280},
        {262170, 32896, 32768},
        {262170, 128, 128},
        {327688, 1.0, 65535},
        {327688, 0.5, 32768},
        {327688, -0.25, 0},
        {327688, 2.0, 65535},
        {327688, 1e10, 65535},
        {327688, NAN, 0},
        {327688, INFINITY, 65535},
        {262168, 128.0 / 255, 32768},
        {262168, 1.0, 65280},
        {262168, -0.5, 0},
        {262168, 65535.5 / 65280, 65535},
        {262168, INFINITY, 65535},
        {262168, NAN, 0},
    };
    for (const RuleCase& c : in) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.sample);
        const bool gray = Field::ColorChannels(c.code) == 1;
        // Gray goes to 16-bit Gray and the three-channel codes to 16-bit RGB. Neither target
        // rescales, so out[0] is the working value itself.
        const uint32_t to = gray ? 327690 : 393242;
        const cXForm::ptr_t xf = TestXForm(c.code, to, &Identity);
        const cDefCMMProcessing p(xf);
        uint8_t src[16] = {};
        const int n = int(Field::ColorChannels(c.code));
        // The same sample goes into each colour channel, so checking the first output channel is
        // enough.
        for (int k = 0; k < n; ++k) {
            if (Field::BytesPerSample(c.code) == 1)
                src[k] = uint8_t(c.sample);
            else if (Field::BytesPerSample(c.code) == 2) {
                const uint16_t v = uint16_t(c.sample);
                std::memcpy(src + 2 * k, &v, 2);
            } else {
                const float v = float(c.sample);
                std::memcpy(src + 4 * k, &v, 4);
            }
        }
        uint16_t out[3] = {};
        p.Process(src, out, 1);
        EXPECT_EQ(out[0], c.working);
    }

    // Includes values on both sides of a limit: 129 and 130 for the first rounding step, and
    // 65280, 65281 and 65535 for the Lab cap.
    const RuleCase out[] = {
        {327689, 0, 129},     {327689, 1, 130},     {327689, 128, 32896}, {327689, 255, 65535},
        {262169, 128, 32768}, {262169, 255, 65280}, {262169, 255, 65535}, {262170, 65535, 65280},
        {262170, 129, 128},   {327688, 1.0, 65535}, {262168, 1.0, 65280}, {262168, 1.0, 65281},
    };
    for (const RuleCase& c : out) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.working);
        const bool gray = Field::ColorChannels(c.code) == 1;
        const cXForm::ptr_t xf = TestXForm(gray ? 327690 : 393242, c.code, &Identity);
        const cDefCMMProcessing p(xf);
        const uint16_t src[3] = {c.working, c.working, c.working};
        uint8_t dst[16] = {};
        p.Process(src, dst, 1);
        double v = 0;
        if (Field::BytesPerSample(c.code) == 1)
            v = dst[0];
        else if (Field::BytesPerSample(c.code) == 2) {
            uint16_t s;
            std::memcpy(&s, dst, 2);
            v = s;
        } else {
            float s;
            std::memcpy(&s, dst, 4);
            v = s;
        }
        // An exact comparison, floats included: the double holds each stored 8-bit, 16-bit or
        // float value without loss.
        EXPECT_EQ(v, c.sample);
    }

    // 16-bit Lab: every working value up to 65280 survives storing and reading.
    const cDefCMMProcessing store(TestXForm(393242, 262170, &Identity)), read(TestXForm(262170, 393242, &Identity));
    // Storing stretches the range slightly, so distinct working values keep distinct codes. For
    // example 128 is stored as 129 and read as (129 * 256 + 128) / 257 = 128. Above 65280 the cap
    // merges values, so the loop ends there.
    for (uint32_t w = 0; w <= 65280; ++w) {
        const uint16_t src[3] = {uint16_t(w), uint16_t(w), uint16_t(w)};
        uint16_t lab[3], back[3];
        store.Process(src, lab, 1);
        read.Process(lab, back, 1);
        // Stops at the first mismatch rather than reporting up to 65281 of them.
        ASSERT_EQ(back[0], w);
    }
}

// Extra channels: made full scale when only the output has one, carried
// through the working form when both have, dropped when only the input has.
TEST_F(Processors, ExtraChannelsAndEmptyRuns)
{
    const cDefCMMProcessing addAlpha(TestXForm(393241, 393369, &Identity));
    const uint8_t rgb[3] = {10, 20, 30};
    uint8_t rgba[4] = {};
    addAlpha.Process(rgb, rgba, 1);
    EXPECT_EQ(rgba[3], 255);

    const cDefCMMProcessing floatAlpha(TestXForm(393368, 524448, &Identity));
    const float in[4] = {0.1f, 0.2f, 0.3f, 0.5f};
    float cmyka[5] = {};
    floatAlpha.Process(in, cmyka, 1);
    // 0.5 is read as 32768 and scaled back, which is slightly more than 0.5. Expecting this value
    // proves that alpha goes through the 16-bit working form and is not copied as a float. The
    // alpha moves from slot 3 on the RGB side to the fifth CMYK sample.
    EXPECT_EQ(cmyka[4], 32768.0f * std::bit_cast<float>(0x37800080u)); // 0.5000076

    const cDefCMMProcessing bgra(TestXForm(396441, 396441, &Identity));
    const uint8_t px[4] = {1, 2, 3, 200};
    uint8_t back[4] = {};
    bgra.Process(px, back, 1);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(px, px + 4));

    // Nothing read or written for an empty or negative count.
    static int calls = 0;
    // The counter is static so that the lambda needs no capture; only a captureless lambda
    // converts to the plain function pointer a transform holds.
    const cDefCMMProcessing counting(
        TestXForm(393241, 393241, [](const cXForm&, const uint16_t*, uint16_t*) { ++calls; }));
    uint8_t guard[3] = {9, 9, 9};
    // The null source makes a stray read fail loudly, while guard and the call counter reveal a
    // write or an evaluation.
    counting.Process(nullptr, guard, 0);
    counting.Process(nullptr, guard, -5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(guard[0], 9);
}

// Every compiled pair gives the generic processor's output and the
// reference's, bit for bit, on edge and random samples.
TEST_F(Processors, EveryPairEqualsTheGenericProcessor)
{
    const auto pairs = AllPairs();
    // Guards the loop below, which would pass without testing anything if a table came back empty.
    // The number must be updated when pairs are added or removed.
    EXPECT_EQ(pairs.size(), 345u);
    constexpr int kCount = 150;
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair.in << " -> " << pair.out);
        // The seed comes from the two codes, so different pairs mostly see different random
        // samples while each pair stays repeatable.
        const auto src = Samples(pair.in, kCount, pair.in ^ pair.out);
        // Identity shows plain storing and reading errors with values that are easy to follow;
        // Scramble catches swapped or uncleared slots, which Identity can hide.
        for (cXForm::Operation op : {&Identity, &Scramble}) {
            const cXForm::ptr_t xf = TestXForm(pair.in, pair.out, op);
            const cProcessing::ptr_t special(pair.make(xf));
            const cDefCMMProcessing generic(xf);
            const auto a = RunProcessor(*special, pair.out, src, kCount);
            // The processors are compared with each other first, then with the planar entry and
            // the reference, so the failing line tells which path disagrees.
            ASSERT_EQ(a, RunProcessor(generic, pair.out, src, kCount));
            ASSERT_EQ(a, RunPlanar(*special, pair.out, src, kCount));
            std::vector<uint8_t> ref(a.size(), 0xA5);
            Reference(*xf, src.data(), ref.data(), kCount);
            ASSERT_EQ(a, ref);
        }
    }
}

// The same with the real transforms between the working profiles (run-level
// evaluation of precalculated tables included; the second run is long enough
// for the grid positions kept for 8-bit input).
TEST_F(Processors, EveryPairEqualsTheReferenceWithRealTransforms)
{
    constexpr int kCount = 400;
    for (const auto& pair : AllPairs()) {
        SCOPED_TRACE(testing::Message() << pair.in << " -> " << pair.out);
        const cXForm::ptr_t xf =
            manager()->XFormManager()->GetXForm(ProfileOf(pair.in), pair.in, ProfileOf(pair.out), pair.out);
        // Checked before use because the processors below are built straight from the transform,
        // without the factory's own test of it.
        ASSERT_TRUE(xf && xf->IsUsable());
        const auto src = Samples(pair.in, kCount, pair.in + pair.out);
        const cProcessing::ptr_t special(pair.make(xf));
        const cDefCMMProcessing generic(xf);
        const auto a = RunProcessor(*special, pair.out, src, kCount);
        ASSERT_EQ(a, RunProcessor(generic, pair.out, src, kCount));
        ASSERT_EQ(a, RunPlanar(*special, pair.out, src, kCount));
        std::vector<uint8_t> ref(a.size(), 0xA5);
        // The reference evaluates pixel by pixel, while the processors may hand whole runs to the
        // transform. Equality therefore also shows that evaluating a run gives the same values as
        // single calls.
        Reference(*xf, src.data(), ref.data(), kCount);
        ASSERT_EQ(a, ref);
    }
}

// The display's table-driven processor for 8-bit RGB between matrix-shaper
// profiles stays within 1 of the generic processor (its one folded matrix
// rounds once where the stages round at each step) and carries alpha exactly,
// through the stages with a black point correction and through the joined
// stage; its planar entry gives the same texels. Precalculated transforms
// keep their processors.
TEST_F(Processors, ShaperDisplayProcessorFollowsTheGenericProcessor)
{
    cProfile::ptr_t adobe(new cProfile);
    // Needs this profile file to be installed on the machine; without it the test fails here
    // rather than skipping.
    ASSERT_TRUE(adobe->LoadFile(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc")));
    const cProfile::ptr_t srgb = manager()->GetProfile(QStringLiteral("*sRGB"));
    ASSERT_TRUE(srgb);
    constexpr int kCount = 600;
    // The manager's default flags with tables switched off. The loop runs once with these and once
    // with the no-table flag alone, so both kinds of stage sequence are covered.
    const uint32_t bpc = manager()->XFormManager()->defaultFlags() | kXFormNoPrecalc;
    for (const uint32_t flags : {bpc, kXFormNoPrecalc})
        for (const auto& [in, out] : {std::pair<uint32_t, uint32_t>{393241, 394265}, {393369, 396441}}) {
            SCOPED_TRACE(testing::Message() << flags << ": " << in << " -> " << out);
            sXFormOptions options;
            options.flags = int32_t(flags);
            const cXForm::ptr_t xf = manager()->XFormManager()->GetXForm(adobe, in, srgb, out, options);
            ASSERT_TRUE(xf && xf->IsUsable());
            const cProcessing::ptr_t shaper = MakeShaperDisplayProcessing(xf);
            ASSERT_TRUE(shaper);
            const auto src = Samples(in, kCount, in + flags);
            const cDefCMMProcessing generic(xf);
            const auto ours = RunProcessor(*shaper, out, src, kCount),
                       theirs = RunProcessor(generic, out, src, kCount);
            const std::size_t inSize = Field::PixelSize(in), outSize = Field::PixelSize(out);
            ASSERT_EQ(ours.size(), theirs.size());
            for (std::size_t i = 0; i < ours.size(); ++i) {
                // With three-byte output the remainder is 0, 1 or 2, so the alpha branch is
                // reached only for four-byte pixels. Alpha must match exactly, because it takes no
                // part in the matrix arithmetic.
                if (i % outSize == 3)
                    ASSERT_EQ(ours[i], theirs[i]) << "alpha of pixel " << i / outSize;
                else
                    ASSERT_LE(std::abs(int(ours[i]) - int(theirs[i])), 1) << "byte " << i;
            }
            const cPlanarDisplayProcessing* planar = PlanarDisplayProcessing(shaper.get());
            ASSERT_TRUE(planar);
            std::vector<uint8_t> planes[4];
            // Splits by memory position. For three-byte input the fourth plane is filled with
            // zeros but is never handed over.
            for (int k = 0; k < 4; ++k)
                for (int p = 0; p < kCount; ++p)
                    planes[k].push_back(k < int(inSize) ? src[std::size_t(p) * inSize + std::size_t(k)] : 0);
            std::vector<uint8_t> texels(std::size_t(kCount) * 4);
            // A null alpha plane tells the processor that the source has no alpha, in which case
            // the texels must come out opaque.
            planar->ProcessPlanes(planes[0].data(), planes[1].data(), planes[2].data(),
                                  inSize == 4 ? planes[3].data() : nullptr, texels.data(), kCount);
            for (int p = 0; p < kCount; ++p)
                for (std::size_t k = 0; k < 4; ++k) {
                    // Texels have four bytes whatever the output code says. For a three-byte code
                    // the first three must equal the interleaved result and the fourth must be
                    // 255.
                    const uint8_t want = k < outSize ? ours[std::size_t(p) * outSize + k] : 255;
                    ASSERT_EQ(texels[std::size_t(p) * 4 + k], want) << "pixel " << p << ", byte " << k;
                }
        }
    // No options are passed, so the no-table flag is absent and the transform is precalculated.
    // The maker must refuse it with a null pointer, which callers use as the sign to take another
    // processor.
    const cXForm::ptr_t table = manager()->XFormManager()->GetXForm(adobe, 393241, srgb, 394265);
    ASSERT_TRUE(table);
    EXPECT_FALSE(MakeShaperDisplayProcessing(table));
}

// ---- codes ----

TEST_F(Processors, CodeMappingsOfTheCodesInUse)
{
    for (uint32_t code : kColorFormatsInUse) {
        SCOPED_TRACE(code);
        const PixelFormat f = PixelFormatFromColorFormat(code);
        // Asserted, not just expected, since the further checks on a format with the wrong channel
        // count would only repeat the failure.
        ASSERT_EQ(uint32_t(f.count()), Field::Channels(code));
        EXPECT_EQ(uint32_t(f.pixelSize()), Field::PixelSize(code));
        // Going there and back must return the same code, so no two codes in use may map to the
        // same pixel format.
        EXPECT_EQ(ColorFormatFromPixelFormat(f), code);
    }
    const auto ids = [](const PixelFormat& f) {
        std::vector<int> v;
        for (int i = 0; i < f.count(); ++i)
            v.push_back(f.pair(i).id);
        return v;
    };
    EXPECT_EQ(ids(PixelFormatFromColorFormat(396441)), (std::vector<int>{kChBlue, kChGreen, kChRed, kChAlpha}));
    EXPECT_EQ(ids(PixelFormatFromColorFormat(394265)), (std::vector<int>{kChBlue, kChGreen, kChRed}));
    EXPECT_EQ(PixelFormatFromColorFormat(524322), PixelFormat(ChannelSet(kSetCMYK), kTypeU16));
    EXPECT_EQ(PixelFormatFromColorFormat(0x70019).count(), 0); // space 7 names no channels
    EXPECT_EQ(PixelFormatFromColorFormat(393243).count(), 0);  // sample size 3
    {
        LogCapture log;
        EXPECT_EQ(PixelFormatFromColorFormat(393369 | 0x2000).count(), 0);
        EXPECT_TRUE(log.contains(QStringLiteral("CMM Flavor in color format not supported\n")));
    }

    // Layouts without a code.
    const auto code = [](std::initializer_list<ChannelId> list, ChannelType t) {
        const std::vector<ChannelId> v(list);
        return ColorFormatFromPixelFormat(PixelFormat(v.data(), int(v.size()), t));
    };
    // The leading alpha shows in two places: 0x80 counts one extra channel and 0x800 sets the
    // order bits. The next case, a full reversal of R, G, B, A, sets 0x400 instead, which is case
    // 1 of NaturalOf.
    EXPECT_EQ(code({kChAlpha, kChRed, kChGreen, kChBlue}, kTypeU8), 393241u | 0x80u | 0x800u);
    EXPECT_EQ(code({kChAlpha, kChBlue, kChGreen, kChRed}, kTypeU8), 393241u | 0x80u | 0x400u);
    EXPECT_EQ(code({kChRed, kChGreen, kChBlue, kChAlpha, kChMask}, kTypeU8), 393241u | 0x100u);
    // Zero is the answer for whatever a code cannot express: colours in an unlisted order, an
    // extra channel between colours or on both sides of them, colours of two models, indexed
    // pixels and double samples.
    EXPECT_EQ(code({kChGreen, kChRed, kChBlue}, kTypeU8), 0u);
    EXPECT_EQ(code({kChRed, kChAlpha, kChGreen, kChBlue}, kTypeU8), 0u);
    EXPECT_EQ(code({kChAlpha, kChRed, kChGreen, kChBlue, kChMask}, kTypeU8), 0u);
    EXPECT_EQ(code({kChGray, kChRed, kChGreen, kChBlue}, kTypeU8), 0u);
    EXPECT_EQ(code({kChIndexed}, kTypeU8), 0u);
    EXPECT_EQ(code({kChRed, kChGreen, kChBlue}, kTypeDouble), 0u);
    // Eight non-colour channels do not fit the three bits of the count.
    EXPECT_EQ(code({kChGray, 13, 14, 15, 16, 17, 18, 19, 20}, kTypeU8), 0u);
    // Seven extras are the largest count that fits: 7 << 7 sets all three bits, and an eighth
    // would spill into the next field.
    EXPECT_EQ(code({kChGray, 13, 14, 15, 16, 17, 18, 19}, kTypeU8), 327689u | (7u << 7));
    {
        LogCapture log;
        ChannelPair mixed[] = {{kChRed, kTypeU8}, {kChGreen, kTypeU16}, {kChBlue, kTypeU8}, {-1, 0}};
        EXPECT_EQ(ColorFormatFromPixelFormat(PixelFormat(mixed)), 0u);
        EXPECT_TRUE(log.contains(QStringLiteral("Not identical pixel type in Veltrin pixel format not supported\n")));
    }
}

// ---- the factory ----

TEST_F(Processors, FactoryDecisions)
{
    const PixelFormat rgb8(ChannelSet(kSetRGB), kTypeU8), rgbF(ChannelSet(kSetRGB), kTypeFloat);
    const PixelFormat rgba8(ChannelSet(kSetRGB | channelBit(kChAlpha)), kTypeU8);
    const PixelFormat gray8(ChannelSet(kSetGray), kTypeU8), cmyk16(ChannelSet(kSetCMYK), kTypeU16);
    const PixelFormat indexed(ChannelSet(kSetIndexed), kTypeU8), alpha(channelBit(kChAlpha), kTypeU8);
    const cProfile::ptr_t srgb = manager()->WorkingProfile(2);
    const cProfile::ptr_t otherRgb = BuildSRGBProfile(); // equal contents, another object
    const sXFormOptions o;
    eProcessingStatus s;

    EXPECT_FALSE(CreateCMMProcessing(rgb8, srgb, rgb8, srgb, o, &s));
    EXPECT_EQ(s, eProcessingStatus::Unneeded);
    EXPECT_FALSE(CreateCMMProcessing(rgb8, {}, rgb8, {}, o, &s));
    // An empty profile stands for the working profile of the format's colour model. That is the
    // srgb object here, so both sides are the same and nothing needs converting.
    EXPECT_FALSE(CreateCMMProcessing(rgb8, {}, rgb8, srgb, o, &s));
    EXPECT_EQ(s, eProcessingStatus::Unneeded);
    // Between equal profiles a different sample type alone does not call for a colour conversion,
    // so no processor is made here either.
    EXPECT_FALSE(CreateCMMProcessing(rgb8, srgb, rgbF, srgb, o, &s));
    EXPECT_FALSE(CreateCMMProcessing(indexed, {}, rgb8, {}, o, &s));
    // Unlike Unneeded, this status says that the format has no colours to convert. The caller gets
    // a null pointer in both cases and needs the status to tell them apart.
    EXPECT_EQ(s, eProcessingStatus::NoColorModel);
    EXPECT_FALSE(CreateCMMProcessing(alpha, {}, rgb8, {}, o, &s));
    EXPECT_EQ(s, eProcessingStatus::NoColorModel);

    const cProcessing::ptr_t toGray = CreateCMMProcessing(rgb8, {}, gray8, {}, o, &s);
    ASSERT_TRUE(toGray);
    EXPECT_EQ(s, eProcessingStatus::Created);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // template brackets.
    EXPECT_TRUE((dynamic_cast<const tDefCMMProcessing<393241, 327689>*>(toGray.get())));

    const cProcessing::ptr_t special = CreateCMMProcessing(rgba8, srgb, cmyk16, {}, o);
    EXPECT_TRUE((dynamic_cast<const tDefCMMProcessing<393369, 524322>*>(special.get())));

    // Profiles are compared as objects, not by contents: the two sRGB profiles are equal, yet a
    // processor is made. Compare the case above, where one shared object gave none.
    const cProcessing::ptr_t mixed = CreateCMMProcessing(rgb8, srgb, rgbF, otherRgb, o);
    EXPECT_TRUE(dynamic_cast<const cDefCMMProcessing*>(mixed.get()));
    const ChannelId bgraIds[] = {kChBlue, kChGreen, kChRed, kChAlpha};
    const cProcessing::ptr_t bgra = CreateCMMProcessing(PixelFormat(bgraIds, 4, kTypeU8), srgb, cmyk16, {}, o);
    EXPECT_TRUE(dynamic_cast<const cDefCMMProcessing*>(bgra.get()));
    const PixelFormat twoExtra(ChannelSet(kSetRGB | channelBit(kChAlpha) | channelBit(kChMask)), kTypeU8);
    const cProcessing::ptr_t generic = CreateCMMProcessing(twoExtra, srgb, cmyk16, {}, o);
    EXPECT_TRUE(dynamic_cast<const cDefCMMProcessing*>(generic.get()));

    // The display's pairs come from their own entry.
    const cXForm::ptr_t display = manager()->XFormManager()->GetXForm(srgb, 393241, srgb, 394265);
    ASSERT_TRUE(display);
    // The same transform is given to both entries. The general one answers with the generic
    // processor, and only the display entry looks up the compiled display pair.
    EXPECT_TRUE(dynamic_cast<const cDefCMMProcessing*>(CreateProcessingForXForm(display).get()));
    EXPECT_TRUE((dynamic_cast<const tDefCMMProcessing<393241, 394265>*>(CreateDisplayProcessing(display).get())));

    // A needed conversion that cannot be made says so.
    {
        LogCapture log;
        const PixelFormat twoModels(ChannelSet(kSetRGB | kSetGray), kTypeU8);
        EXPECT_FALSE(CreateCMMProcessing(twoModels, {}, rgb8, srgb, o, &s));
        EXPECT_EQ(s, eProcessingStatus::NoColorModel);
        // Double samples have no colour format code, as the code tests show, so the profiles call
        // for a conversion that no transform can be built for. This must be reported as Failed and
        // logged, not passed off as unneeded.
        const PixelFormat gapped(ChannelSet(kSetRGB), kTypeDouble);
        EXPECT_FALSE(CreateCMMProcessing(gapped, srgb, cmyk16, {}, o, &s));
        EXPECT_EQ(s, eProcessingStatus::Failed);
        EXPECT_TRUE(log.contains(QStringLiteral("Colour conversion failed")));
    }
    {
        LogCapture log;
        // A transform without an evaluation function must be turned down before a processor is
        // built, because processing would call a null pointer.
        EXPECT_FALSE(CreateProcessingForXForm(TestXForm(393241, 393241, nullptr)));
        EXPECT_TRUE(log.contains(QStringLiteral("XForm not valid\n")));
        EXPECT_FALSE(CreateProcessingForXForm(TestXForm(393241 | 0x1000, 393241, &Identity)));
        EXPECT_TRUE(log.contains(QStringLiteral("Pixel format not supported\n")));
    }
}

} // namespace

// Long runs of 8-bit pixels of three colour channels through a precalculated
// table go straight from bytes to bytes; runs too short for the kept grid
// positions take the working pixels. Both give the same bytes for every 8-bit
// colour (alpha varied with it) of the colour widgets' B, G, R, A, and on a
// lattice of colours for plain pairs with an extra channel added or dropped;
// also in place over repeated colours, as the colour fields convert their rows.
TEST_F(Processors, LongEightBitRunsEqualTheWorkingPixelPath)
{
    cProfile::ptr_t adobe(new cProfile);
    ASSERT_TRUE(adobe->LoadFile(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc")));
    const cProfile::ptr_t srgb = manager()->GetProfile(QStringLiteral("*sRGB"));
    ASSERT_TRUE(srgb);
    // One chunk covers the 65536 colours that share the top byte, so 256 chunks walk through all
    // 24 bits without holding every colour in memory at once.
    constexpr int kChunk = 1 << 16;
    for (const auto& [in, out, step] :
         {std::tuple{396441u, 396441u, 1u}, {393241u, 393369u, 5u}, {393369u, 393241u, 3u}}) {
        SCOPED_TRACE(testing::Message() << in << " -> " << out);
        const cXForm::ptr_t xf = manager()->XFormManager()->GetXForm(srgb, in, adobe, out);
        // Makes sure that the transform is of the kind with a direct byte path; otherwise both
        // runs could take the same path and the comparison would prove nothing.
        ASSERT_TRUE(xf && RunsTetrahedral3(*xf));
        const cProcessing::ptr_t p = CreateProcessingForXForm(xf);
        ASSERT_TRUE(p);
        const std::size_t inSize = Field::PixelSize(in), outSize = Field::PixelSize(out);
        std::vector<uint8_t> src(kChunk * inSize), straight(kChunk * outSize), stepped(kChunk * outSize);
        for (uint32_t first = 0; first < (1u << 24); first += kChunk) {
            int n = 0;
            for (uint32_t c = first; c < first + kChunk; ++c) {
                // Keeps the colours whose three bytes are all multiples of step. Both 5 and 3
                // divide 255, so the lattice includes black and white. Step 5 leaves 52 * 52 =
                // 2704 colours in a chunk, or none if its top byte is not a multiple.
                if ((c & 0xFF) % step || ((c >> 8) & 0xFF) % step || (c >> 16) % step)
                    continue;
                uint8_t* px = &src[std::size_t(n++) * inSize];
                // The first three bytes come from the colour number and a fourth is mixed from it,
                // so alpha changes from pixel to pixel and a wrongly carried one is noticed.
                for (std::size_t k = 0; k < inSize; ++k)
                    px[k] = uint8_t(k < 3 ? c >> (8 * k) : c * 31u + (c >> 16));
            }
            // Skips chunks that the lattice left empty. A run below the threshold would also not
            // take the byte path that is being compared.
            if (n < kPositions8Repaid)
                continue;
            p->Process(src.data(), straight.data(), n);
            // Pieces of one pixel less than the threshold keep each call on the working-pixel
            // path, whatever the value of the threshold is.
            for (int k = 0; k < n; k += kPositions8Repaid - 1)
                p->Process(&src[std::size_t(k) * inSize], &stepped[std::size_t(k) * outSize],
                           std::min(n - k, kPositions8Repaid - 1));
            // Compares n pixels only; behind them the buffers may still hold results of an earlier
            // chunk.
            ASSERT_TRUE(std::equal(straight.begin(), straight.begin() + std::ptrdiff_t(n * outSize), stepped.begin()))
                << "colours from " << first;
        }
    }
    // In place, over runs of one colour and single colours.
    const cXForm::ptr_t xf = manager()->XFormManager()->GetXForm(srgb, 396441, adobe, 396441);
    const cProcessing::ptr_t p = CreateProcessingForXForm(xf);
    std::mt19937 rng(4);
    std::vector<uint8_t> row(4 * 1000);
    for (std::size_t i = 0; i < 1000; ++i) {
        // Groups of seven pixels: four of one colour, then three random ones. Pixels 7 to 10, for
        // instance, all hold 0x10305. This gives both repeated colours and sudden changes within
        // one row.
        const uint32_t c = i % 7 < 4 ? uint32_t(i / 7) * 0x10305u : uint32_t(rng());
        std::memcpy(&row[4 * i], &c, 4);
    }
    // inPlace starts as a copy, so row stays intact as the source for the separate conversion.
    std::vector<uint8_t> apart(row.size()), inPlace = row;
    for (std::size_t k = 0; k < 1000; k += kPositions8Repaid - 1)
        p->Process(&row[4 * k], &apart[4 * k], int(std::min<std::size_t>(1000 - k, kPositions8Repaid - 1)));
    // Source and destination are the same buffer, so each pixel must be read before its place is
    // written. A shortcut for repeated colours that looked back at the previous source pixel would
    // find converted bytes there, and the result would differ from apart.
    p->Process(inPlace.data(), inPlace.data(), 1000);
    EXPECT_EQ(inPlace, apart);
}
