// Image rectangles between the stand-in host and the real process.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "StandinHost.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace Veltrin::StandinHost;
using namespace Veltrin::RPC;

namespace {

// Launches the lumidor executable behind a StandinHost and checks the pixels and rectangle
// requests that pass between them. Each test gives the host an image, launches the process, sends
// a selector with a filter record, and then looks at the result code in the reply, the host's
// output or the recorded callbacks. The image and any hook must be in place before the selector
// goes out, because the process asks for rectangles while that selector is being served. Each test
// ends with M2S_Stop, after which the process must exit with 0.
const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
constexpr std::int64_t kInvert = 0x1AB;

// One pixel layout for a run. A pixel takes planes x bytes, so RGB48 needs 3 x 2 = 6. The
// byteOrder goes to the pad only; the samples in a HostImage stay in native order whatever its
// value.
struct Mode {
    const char* name;
    std::int16_t imageMode;
    std::int32_t bytes;
    std::int16_t planes;
    std::int32_t byteOrder;
};

// Derives each sample from x, y and plane, so that swapped axes, shifted rows or mixed planes show
// up as differences. At x = 149, y = 99, p = 2 the base is 1043 + 1287 + 202 = 2532, stored as 228
// in 8 bits (2532 mod 256) and as 0.532 in a float.
HostImage makeImage(const Mode& m, std::int32_t w, std::int32_t h)
{
    HostImage img;
    img.width = w;
    img.height = h;
    img.planes = m.planes;
    img.bytesPerSample = m.bytes;
    img.pixels.resize(std::size_t(w) * h * m.planes * m.bytes);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            for (int p = 0; p < m.planes; ++p) {
                unsigned char* s = img.pixels.data() + img.sampleOffset(x, y, p);
                const std::uint32_t v = std::uint32_t(x * 7 + y * 13 + p * 101);
                if (m.bytes == 1) {
                    *s = std::uint8_t(v);
                } else if (m.bytes == 2) {
                    // The factor spreads the value over both bytes, so a wrong byte order is
                    // visible: v = 7 gives 1757, which is 0x06DD and not the same as 0xDD06.
                    const std::uint16_t s16 = std::uint16_t(v * 251);
                    std::memcpy(s, &s16, 2);
                } else {
                    const float f = float(v % 1000) / 1000.0f;
                    std::memcpy(s, &f, 4);
                }
            }
    return img;
}

// Uses the offsets of in to index out, so both images must have the same shape and sample size.
// Two-byte samples are inverted over the full range 0..65535, not over the host's 0..32768; floats
// get a tolerance because 1 - a is rounded.
bool isInverted(const HostImage& in, const HostImage& out)
{
    for (std::size_t i = 0; i < in.pixels.size(); i += std::size_t(in.bytesPerSample)) {
        if (in.bytesPerSample == 1 && out.pixels[i] != std::uint8_t(255 - in.pixels[i]))
            return false;
        if (in.bytesPerSample == 2) {
            std::uint16_t a, b;
            std::memcpy(&a, &in.pixels[i], 2);
            std::memcpy(&b, &out.pixels[i], 2);
            if (b != std::uint16_t(65535 - a))
                return false;
        }
        if (in.bytesPerSample == 4) {
            float a, b;
            std::memcpy(&a, &in.pixels[i], 4);
            std::memcpy(&b, &out.pixels[i], 4);
            if (std::fabs(b - (1.0f - a)) > 1e-6f)
                return false;
        }
    }
    return true;
}

// Takes a Mode for the TEST_P cases, but also serves the TEST_F cases below; those must not call
// GetParam, as they have no parameter.
class RectExchange : public ::testing::TestWithParam<Mode> {
protected:
    HostOptions options(std::uint32_t capacity, std::int32_t byteOrder = RpcByteOrderMark) const
    {
        HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.testEntry = true;
        o.entryIndex = 2;
        o.environment = {"VELTRIN_UNATTENDED=1", "VELTRIN_RPC_LOG=0"};
        o.pad.capacity = capacity;
        o.pad.byteOrder = byteOrder;
        return o;
    }
    ScratchDir dir_{"lumidor-rects"};
};

TEST_P(RectExchange, FilterInvertsTheImageTileByTile)
{
    const Mode m = GetParam();
    StandinHost host(options(64 * 1024, m.byteOrder));
    // The image needs 3 x 2 tiles of 64, the last column being 22 pixels wide and the last row 36
    // high, so partial tiles are covered too.
    const HostImage img = makeImage(m, 150, 100); // not multiples of 64
    host.setImage(img);
    host.launch();
    ImageShape layout;
    layout.width = img.width;
    layout.height = img.height;
    layout.planes = m.planes;
    layout.imageMode = m.imageMode;
    const Reply r = host.selector(M2S_Start, makeFilterRecord(layout, kInvert));
    ASSERT_EQ(r.code, S2M_Return);
    std::int16_t result;
    // The filter's result is a 16-bit value at byte 16 of the payload. It is separate from the
    // reply code: a selector can return normally and still carry an error here.
    std::memcpy(&result, r.payload.data() + 16, 2);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(isInverted(img, host.output())) << m.name;
    // Every rectangle fetched came in bands, far fewer than the 6 tiles x 2 kinds.
    const auto& calls = host.callbacks();
    const auto gets = std::count(calls.begin(), calls.end(), S2M_GetRectData);
    const auto sets = std::count(calls.begin(), calls.end(), S2M_SetRectData);
    EXPECT_GE(gets, 2);
    EXPECT_LT(gets, 12);
    EXPECT_GE(sets, 1);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

// The swapped cases use samples of 2 and 4 bytes, where a missed swap changes the value; the check
// stays the same as for the unswapped ones, since the host's own images do not depend on the pad's
// order.
INSTANTIATE_TEST_SUITE_P(Modes, RectExchange,
                         ::testing::Values(Mode{"Gray8", 1, 1, 1, 1234}, Mode{"RGB8", 3, 1, 3, 1234},
                                           Mode{"CMYK8", 4, 1, 4, 1234}, Mode{"RGB48", 11, 2, 3, 1234},
                                           Mode{"RGB48Swapped", 11, 2, 3, 4321},
                                           Mode{"Gray32Swapped", 17, 4, 1, 4321}, Mode{"RGB96", 16, 4, 3, 1234}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectExchange, WholeBandInOneTransferWithALargePad)
{
    // 4000 x 3000 RGB, 4 MiB pad: the first 64 x 64 tile brings a band of 4000 x 320.
    StandinHost host(options(RpcMsgPad::MaxDataSize));
    HostImage img;
    img.width = 4000;
    img.height = 3000;
    img.planes = 3;
    img.pixels.assign(std::size_t(4000) * 3000 * 3, 7);
    host.setImage(img);
    std::vector<std::int32_t> sizes;
    // Copies the rectangle while the request is still in the pad. Each request adds four numbers,
    // so a final size of 4 also proves that there was exactly one request.
    host.setCallbackHook([&](std::int32_t code) {
        if (code == S2M_GetRectData) {
            std::int32_t v[4];
            std::memcpy(v, host.pad().view().payload() + 8, 16);
            sizes.insert(sizes.end(), v, v + 4);
        }
        return true;
    });
    host.launch();
    ImageShape layout;
    layout.width = 4000;
    layout.height = 3000;
    layout.planes = 3;
    layout.imageMode = 3;
    FilterRecordMsg rec = makeFilterRecord(layout);
    // Ask for the first tile at Continue: in rectangle (0,0)-(64,64), planes 0..2.
    const std::int32_t in[4] = {0, 0, 64, 64}; // top, left, bottom, right
    // The rectangle fills bytes 88 to 103, and the first and last plane follow at 104 and 106. The
    // last plane is inclusive, so 0 and 2 ask for three planes.
    std::memcpy(rec.raw + 88, in, 16);
    rec.set<std::int16_t>(104, 0);
    rec.set<std::int16_t>(106, 2);
    const Reply r = host.selector(M2S_Continue, rec);
    ASSERT_EQ(r.code, S2M_Return);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], 0);    // left
    EXPECT_EQ(sizes[1], 0);    // top
    // A row takes 4000 x 3 = 12000 bytes, so 4 MiB holds 349 rows; whole tile rows of 64 bring
    // that down to 5 x 64 = 320.
    EXPECT_EQ(sizes[2], 320);  // bottom
    EXPECT_EQ(sizes[3], 4000); // right
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

TEST_F(RectExchange, ModeWithoutSampleSizeFailsAdvanceState)
{
    StandinHost host(options(64 * 1024));
    HostImage img;
    img.width = img.height = 32;
    img.planes = 1;
    img.pixels.assign(32 * 32, 0);
    host.setImage(img);
    host.launch();
    ImageShape layout;
    layout.width = layout.height = 32;
    layout.planes = 1;
    layout.imageMode = 2; // indexed colour: no sample size
    const Reply r = host.selector(M2S_Start, makeFilterRecord(layout, kInvert));
    std::int16_t result;
    std::memcpy(&result, r.payload.data() + 16, 2);
    EXPECT_EQ(result, -50);
    // The refusal must come before any pixels are requested, and the process must still be able to
    // stop normally afterwards.
    EXPECT_EQ(std::count(host.callbacks().begin(), host.callbacks().end(), S2M_GetRectData), 0);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

} // namespace

namespace {

// Unlike Mode, this counts the colour planes alone; the test adds two more for transparency and
// the layer mask.
struct ImageMode {
    const char* name;
    std::int16_t imageMode;
    std::int32_t bytes;
    std::int16_t colourPlanes;
};

class HostImageRoundTrip : public ::testing::TestWithParam<ImageMode> {};

// The host image goes into tiled planes and back unchanged, in every mode,
// with transparency and a layer mask, on sizes that are not multiples of 64:
// several tiles per plane, and one tile per plane (where every plane asks for
// the same output rectangle).
TEST_P(HostImageRoundTrip, OutputEqualsInput)
{
    const ImageMode m = GetParam();
    for (const auto& [w, h] : {std::pair{150, 70}, std::pair{60, 44}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Each size gets a fresh directory and a fresh host.
        const auto dir = std::filesystem::temp_directory_path() / ("lumidor-image-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir.string();
        o.testEntry = true;
        o.entryIndex = 2;
        o.environment = {"VELTRIN_UNATTENDED=1", "VELTRIN_RPC_LOG=0"};
        o.pad.capacity = 256 * 1024;
        StandinHost host(o);
        const Mode layout{m.name, m.imageMode, m.bytes, std::int16_t(m.colourPlanes + 2), 1234};
        HostImage img = makeImage(layout, w, h);
        // Values above 32768 would saturate on the way in and come back changed: 40000 would
        // return as 32768. The modulo turns it into 7231, which survives.
        if (m.bytes == 2) // the host's 16-bit samples run from 0 to 32768
            for (std::size_t i = 0; i < img.pixels.size(); i += 2) {
                std::uint16_t v;
                std::memcpy(&v, &img.pixels[i], 2);
                v = std::uint16_t(v % 32769);
                std::memcpy(&img.pixels[i], &v, 2);
            }
        host.setImage(img);
        host.clearOutput();
        host.launch();
        ImageShape is;
        is.width = img.width;
        is.height = img.height;
        is.planes = std::int16_t(m.colourPlanes + 2);
        is.imageMode = m.imageMode;
        is.transparency = true;
        is.layerMask = true;
        const Reply r = host.selector(M2S_Start, makeFilterRecord(is, 0x1A6));
        ASSERT_EQ(r.code, S2M_Return);
        std::int16_t result;
        std::memcpy(&result, r.payload.data() + 16, 2);
        EXPECT_EQ(result, 0);
        // This compares bytes, so float samples must come back bit for bit, without the tolerance
        // that isInverted allows.
        EXPECT_TRUE(host.output().pixels == img.pixels) << m.name;
        EXPECT_GT(std::count(host.callbacks().begin(), host.callbacks().end(), S2M_SetRectData), 0);
        EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
        std::filesystem::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HostImageRoundTrip,
                         ::testing::Values(ImageMode{"Gray8", 1, 1, 1}, ImageMode{"RGB8", 3, 1, 3},
                                           ImageMode{"CMYK8", 4, 1, 4}, ImageMode{"Lab8", 9, 1, 3},
                                           ImageMode{"Gray16", 10, 2, 1}, ImageMode{"RGB48", 11, 2, 3},
                                           ImageMode{"Lab48", 12, 2, 3}, ImageMode{"CMYK64", 13, 2, 4},
                                           ImageMode{"RGB96", 16, 4, 3}, ImageMode{"Gray32", 17, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
