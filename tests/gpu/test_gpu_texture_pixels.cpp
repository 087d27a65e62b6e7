// Texture buffers without a driver: the upload heap, format conversion, the
// single-colour test and mipmap averaging.
#include "gpu/TextureFormat.h"
#include "gpu/TextureHeap.h"
#include "gpu/TexturePixels.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// Runs with all four slots free and leaves them so.
TEST(TextureHeap, BlocksAreReusedAndTheSmallestIsReplaced)
{
    // With all slots free the four sizes land in slots 0 to 3 in this order; the expectations
    // below depend on it.
    uint8_t* a = cTextureHeap::Allocate(1000);
    uint8_t* b = cTextureHeap::Allocate(4000);
    uint8_t* c = cTextureHeap::Allocate(2000);
    uint8_t* d = cTextureHeap::Allocate(3000);
    for (const auto& s : cTextureHeap::Slots())
        EXPECT_TRUE(s.inUse);
    // Releasing only marks a slot as free. The block and its size stay, which is what the reuse
    // below rests on.
    for (uint8_t* p : {a, b, c, d})
        cTextureHeap::Release(p);

    // The first free block that is large enough, in slot order.
    EXPECT_EQ(cTextureHeap::Allocate(1500), b);
    // 1500 went to the 4000-byte block in slot 1 though the 2000-byte one in slot 2 is a closer
    // fit: the search stops at the first that is large enough. 900 fits slot 0 at once.
    EXPECT_EQ(cTextureHeap::Allocate(900), a);
    cTextureHeap::Release(a);
    cTextureHeap::Release(b);

    // Nothing large enough: the smallest free block becomes exactly the size.
    uint8_t* big = cTextureHeap::Allocate(10000);
    // The free sizes were 1000, 4000, 2000 and 3000, so slot 0 is the one replaced and slot 1
    // keeps its block.
    const auto heap = cTextureHeap::Slots();
    EXPECT_EQ(heap[0].data, big);
    EXPECT_EQ(heap[0].size, 10000u);
    EXPECT_EQ(heap[1].size, 4000u);
    cTextureHeap::Release(big);
    // A steady stream of cell uploads allocates once.
    uint8_t* cell = cTextureHeap::Allocate(128 * 128 * 4);
    EXPECT_EQ(cTextureHeap::Slots()[2].data, cell); // the 2000-byte block was the smallest
    cTextureHeap::Release(cell);
    // Once one slot has grown to 65536 bytes, the others are too small and every later request of
    // that size returns the same block.
    for (int i = 0; i < 10; ++i) {
        uint8_t* p = cTextureHeap::Allocate(128 * 128 * 4);
        EXPECT_EQ(p, cell);
        cTextureHeap::Release(p);
    }
    for (const auto& s : cTextureHeap::Slots())
        EXPECT_FALSE(s.inUse);
}

TEST(TextureHeapDeathTest, FifthBufferAndForeignPointerStop)
{
    // The death test runs its statement in a child process, so the buffers taken there do not use
    // up this process's four slots.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 5; ++i)
                cTextureHeap::Allocate(16);
        },
        "Heap is full");
    int local = 0;
    EXPECT_DEATH(cTextureHeap::Release(&local), "Invalid heap pointer");
}

TEST(TextureFormats, Table)
{
    // Indexed by format number. The last two entries, 8 and 9, answer 0 bytes and no alpha,
    // whereas asking for the full info of format 8 stops the program.
    const int bytes[] = {1, 1, 2, 2, 2, 2, 4, 4, 0, 0};
    const bool alpha[] = {true, false, true, false, true, true, false, true, false, false};
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(TextureBytesPerPixel(f), bytes[f]) << f;
        EXPECT_EQ(TextureHasAlpha(f), alpha[f]) << f;
    }
    EXPECT_EQ(TextureFormatInfo(TF_ARGB8888).bytesPerPixel, 4);
    EXPECT_DEATH(TextureFormatInfo(8), "unknown the texture format: 8");
}

TEST(TextureConvert, EveryPair)
{
    struct Case {
        int src, dst;
        std::vector<uint8_t> in, out;
    };
    // Bytes are in memory order, blue first and alpha last. Alpha alone becomes white with that
    // alpha (0x40 gives FF FF FF 40), luminance fills all three colours and turns opaque, and the
    // fourth byte of XRGB is overwritten whatever it held.
    const Case cases[] = {
        {TF_Alpha8, TF_ARGB8888, {0x40, 0xFF}, {0xFF, 0xFF, 0xFF, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}},
        {TF_Luminance8, TF_ARGB8888, {0x10, 0x80}, {0x10, 0x10, 0x10, 0xFF, 0x80, 0x80, 0x80, 0xFF}},
        {TF_LuminanceAlpha8, TF_ARGB8888, {0x10, 0x20, 0x30, 0x00}, {0x10, 0x10, 0x10, 0x20, 0x30, 0x30, 0x30, 0x00}},
        {TF_XRGB8888, TF_ARGB8888, {1, 2, 3, 0, 4, 5, 6, 7}, {1, 2, 3, 0xFF, 4, 5, 6, 0xFF}},
        {TF_Luminance8, TF_LuminanceAlpha8, {0x10, 0x80}, {0x10, 0xFF, 0x80, 0xFF}},
        {TF_Alpha8, TF_LuminanceAlpha8, {0x10, 0x80}, {0xFF, 0x10, 0xFF, 0x80}},
    };
    for (const Case& c : cases) {
        // Two pixels in one row, written into rows of 16 bytes.
        std::vector<uint8_t> dst(16, 0xEE);
        ConvertTexturePixels(dst.data(), c.dst, 16, c.in.data(), ISize{2, 1}, c.src);
        EXPECT_EQ(std::vector<uint8_t>(dst.begin(), dst.begin() + c.out.size()), c.out) << c.src << "->" << c.dst;
        // The byte after the second pixel still has its filler, so the conversion stops at the
        // width and does not run on to the pitch.
        EXPECT_EQ(dst[c.out.size()], 0xEE);
    }
    // XRGB to ARGB in place, over two rows; and over 3 rows of 5 and of 37
    // (whole vector steps and a tail).
    std::vector<uint8_t> px = {1, 2, 3, 9, 4, 5, 6, 9};
    ConvertTexturePixels(px.data(), TF_ARGB8888, 4, px.data(), ISize{1, 2}, TF_XRGB8888);
    EXPECT_EQ(px, (std::vector<uint8_t>{1, 2, 3, 0xFF, 4, 5, 6, 0xFF}));
    for (int width : {5, 37}) {
        std::vector<uint8_t> wide(std::size_t(width) * 3 * 4), opaque(wide.size());
        // The stepping by 7 gives the fourth bytes differing values (21, 49, 77 and so on), so a
        // pixel missed by the vector steps or the tail keeps a byte other than 0xFF.
        for (std::size_t i = 0; i < wide.size(); ++i) {
            wide[i] = uint8_t(i * 7);
            opaque[i] = i % 4 == 3 ? 0xFF : wide[i];
        }
        ConvertTexturePixels(wide.data(), TF_ARGB8888, width * 4, wide.data(), ISize{width, 3}, TF_XRGB8888);
        EXPECT_EQ(wide, opaque) << width;
    }
    EXPECT_DEATH(ConvertTexturePixels(px.data(), TF_RGB565, 4, px.data(), ISize{1, 1}, TF_ARGB8888),
                 "Unsupported convertion texture format \\(source: 7, destination: 3\\)");
}

TEST(TextureMonotone, Table)
{
    // Results in this table: 0 for mixed pixels, 1 for one visible colour, -1 for an Alpha8 block
    // of zeros, 255 for transparent pixels that repeat and 254 for transparent pixels whose
    // colours vary.
    struct Case {
        const char* name;
        int format;
        std::vector<uint8_t> pixels;
        int result;
        uint32_t key;
    };
    auto repeat = [](std::vector<uint8_t> pixel, int n) {
        std::vector<uint8_t> v;
        for (int i = 0; i < n; ++i)
            v.insert(v.end(), pixel.begin(), pixel.end());
        return v;
    };
    std::vector<uint8_t> varied = repeat({0x11}, 16);
    varied[9] = 0x12;
    std::vector<uint8_t> transparentVaried = repeat({1, 2, 3, 0}, 8);
    // Byte 4 is the blue of the second pixel, so the colours differ while every alpha stays 0.
    transparentVaried[4] = 9;
    std::vector<uint8_t> oneVisible = transparentVaried;
    // Byte 31 is the alpha of the last of eight pixels: a single barely visible pixel at the very
    // end must turn the result to 0.
    oneVisible[31] = 1;
    // Luminance alternates between 0x30 and 0x40 and still counts as repeating, since the same
    // pair of pixels recurs. Changing byte 8, the fifth pixel's luminance, breaks the pair and
    // gives 254.
    std::vector<uint8_t> laTransparent = repeat({0x30, 0, 0x40, 0}, 4);
    std::vector<uint8_t> laVaried = laTransparent;
    laVaried[8] = 0x77;
    std::vector<uint8_t> laAlternating = repeat({0x30, 0, 0x40, 0x10}, 4);
    const Case cases[] = {
        {"alpha visible", TF_Alpha8, repeat({0x80}, 16), 1, 0x80000000u},
        {"alpha zero", TF_Alpha8, repeat({0}, 16), -1, 0},
        {"alpha varied", TF_Alpha8, varied, 0, 0},
        {"alpha one pixel", TF_Alpha8, {0x20}, 1, 0x20000000u},
        {"luminance", TF_Luminance8, repeat({0x42}, 16), 1, 0xFF424242u},
        {"la opaque", TF_LuminanceAlpha8, repeat({0x42, 0x80}, 8), 1, 0x80424242u},
        {"la one pixel", TF_LuminanceAlpha8, {0x42, 0x80}, 1, 0x80424242u},
        {"la transparent repeating", TF_LuminanceAlpha8, laTransparent, 255, 0x404030u},
        {"la transparent varied", TF_LuminanceAlpha8, laVaried, 254, 0x404030u},
        {"la alternating alpha", TF_LuminanceAlpha8, laAlternating, 0, 0},
        {"la first two differ", TF_LuminanceAlpha8, repeat({0x42, 0x80, 0x42, 0x81}, 4), 0, 0},
        {"argb opaque", TF_ARGB8888, repeat({1, 2, 3, 0xFF}, 8), 1, 0xFF030201u},
        {"argb transparent equal", TF_ARGB8888, repeat({1, 2, 3, 0}, 8), 255, 0x00030201u},
        {"argb transparent varied", TF_ARGB8888, transparentVaried, 254, 0xFFFFFFu},
        {"argb one visible", TF_ARGB8888, oneVisible, 0, 0},
        {"xrgb", TF_XRGB8888, repeat({1, 2, 3, 0xFF}, 8), 1, 0xFF030201u},
        {"rgb565 never", TF_RGB565, repeat({0, 0}, 8), 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t key = 0;
        // The count is in pixels, not bytes: 32 bytes of ARGB are 8 pixels.
        const int count = int(c.pixels.size()) / TextureBytesPerPixel(c.format);
        EXPECT_EQ(DetectMonotonePixels(&key, c.pixels.data(), count, c.format), c.result) << c.name;
        // For mixed pixels the key has no meaning and is not compared.
        if (c.result != 0) {
            EXPECT_EQ(key, c.key) << c.name;
        }
    }
}

TEST(TextureMipmaps, Downsample)
{
    // 4 x 2 single-byte texels to 2 x 1: rounded means of each 2 x 2 block.
    const uint8_t src[] = {0, 1, 10, 20, 2, 2, 30, 41};
    uint8_t dst[2];
    DownsampleTextureLevel(dst, 2, 1, src, 4, 2, 1);
    // Adding 2 before the shift rounds to nearest: 7 >> 2 = 1 for a mean of 1.25, and 103 >> 2 =
    // 25 for 25.25.
    EXPECT_EQ(dst[0], (0 + 1 + 2 + 2 + 2) >> 2);
    EXPECT_EQ(dst[1], (10 + 20 + 30 + 41 + 2) >> 2);
    // One texel high: pairs.
    const uint8_t row[] = {3, 4, 200, 255};
    DownsampleTextureLevel(dst, 2, 1, row, 4, 1, 1);
    // Pairs round halves up: (3 + 4 + 1) / 2 = 4 and (200 + 255 + 1) / 2 = 228.
    EXPECT_EQ(dst[0], 4);
    EXPECT_EQ(dst[1], 228);
    // One texel wide, two bytes per texel.
    const uint8_t column[] = {10, 100, 11, 101};
    uint8_t one[2];
    DownsampleTextureLevel(one, 1, 1, column, 1, 2, 2);
    // Each byte of the texel is averaged with its own kind from the row below: 10 and 11 give 11,
    // 100 and 101 give 101.
    EXPECT_EQ(one[0], 11);
    EXPECT_EQ(one[1], 101);
}

} // namespace
