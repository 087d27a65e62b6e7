// An outside oracle for the 8-bit kernels: pixman's a8 compositing rounds
// products by 255 exactly, so its results must equal ours on every pair.
//   SRC of an a8 image through an a8 mask      = MulFn<-1,-1,-1>(src, mask)
//   OUT_REVERSE of an a8 source onto a8 dest   = InvertMulFn<-1,-1,-1>(dest, src)
//   SRC through a mask filled with w8          = AlphaScaleFn<-1,-1>(src, w8 / 255)
//   OVER of an a8 source onto a8 dest          = AlphaUnionFn<-1,-1,-1>(dest, src)

#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <pixman.h>

#include <vector>

using namespace Veltrin::Simd;

namespace {

constexpr int kPairs = 65536;

// A 256 x 256 a8 image over a buffer of ours (its rows follow each other, so
// the buffer is also one run of 65536 samples). pixman's coordinates are
// 16-bit: one row of 65536 would not do.
struct A8 {
    A8()
        : bytes(kPairs),
          image(pixman_image_create_bits(PIXMAN_a8, 256, 256, reinterpret_cast<uint32_t*>(bytes.data()), 256))
    {}
    ~A8() { pixman_image_unref(image); }
    A8(const A8&) = delete;
    A8& operator=(const A8&) = delete;
    std::vector<uint8_t> bytes;
    pixman_image_t* image;
};

void composite(pixman_op_t op, A8& src, A8* mask, A8& dst)
{
    pixman_image_composite32(op, src.image, mask ? mask->image : nullptr, dst.image, 0, 0, 0, 0, 0, 0, 256, 256);
}

// Our kernel over the pairs as the tile driver hands them: whole tiles as
// rows of 4096.
// The first pair whose results differ, or -1.
int firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (int i = 0; i < kPairs; ++i)
        if (a[i] != b[i])
            return i;
    return -1;
}

template <class F>
void byTiles(F kernel)
{
    for (int i = 0; i < kPairs; i += 4096)
        kernel(i);
}

class PixmanOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (level() < 1)
            GTEST_SKIP() << "no SSSE3";
        for (int i = 0; i < kPairs; ++i) {
            x.bytes[i] = uint8_t(i >> 8);
            y.bytes[i] = uint8_t(i);
        }
    }
    A8 x, y;
    std::vector<uint8_t> ours = std::vector<uint8_t>(kPairs);
};

} // namespace

TEST_F(PixmanOracle, SourceThroughMaskIsMultiply)
{
    A8 dst;
    composite(PIXMAN_OP_SRC, x, &y, dst);
    byTiles([&](int i) { MulFn::run<-1, -1, -1>(4096, 1, ours.data() + i, x.bytes.data() + i, y.bytes.data() + i); });
    const int i = firstDifference(ours, dst.bytes);
    EXPECT_EQ(i, -1) << (i >> 8) << " x " << (i & 255) << ": " << int(ours[i]) << ", pixman " << int(dst.bytes[i]);
}

TEST_F(PixmanOracle, OutReverseIsInvertedMultiply)
{
    A8 dst;
    dst.bytes = y.bytes;
    composite(PIXMAN_OP_OUT_REVERSE, x, nullptr, dst);
    byTiles([&](int i) {
        InvertMulFn::run<-1, -1, -1>(4096, 1, ours.data() + i, y.bytes.data() + i, x.bytes.data() + i);
    });
    const int i = firstDifference(ours, dst.bytes);
    EXPECT_EQ(i, -1) << (i & 255) << " out of " << (i >> 8) << ": " << int(ours[i]) << ", pixman "
                     << int(dst.bytes[i]);
}

TEST_F(PixmanOracle, SourceThroughAFilledMaskIsAlphaScale)
{
    A8 src, mask, dst;
    for (int i = 0; i < 256; ++i)
        src.bytes[i] = uint8_t(i);
    for (int w8 = 0; w8 < 256; ++w8) {
        std::fill(mask.bytes.begin(), mask.bytes.end(), uint8_t(w8));
        pixman_image_composite32(PIXMAN_OP_SRC, src.image, mask.image, dst.image, 0, 0, 0, 0, 0, 0, 256, 1);
        AlphaScaleFn::run<-1, -1>(256, 1, ours.data(), src.bytes.data(), float(w8) / 255.0f);
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(ours[a], dst.bytes[a]) << a << " x " << w8;
    }
}

TEST_F(PixmanOracle, OverIsAlphaUnion)
{
    A8 dst;
    dst.bytes = y.bytes;
    composite(PIXMAN_OP_OVER, x, nullptr, dst);
    byTiles([&](int i) {
        AlphaUnionFn::run<-1, -1, -1>(4096, 1, ours.data() + i, y.bytes.data() + i, x.bytes.data() + i);
    });
    const int i = firstDifference(ours, dst.bytes);
    EXPECT_EQ(i, -1) << (i >> 8) << " over " << (i & 255) << ": " << int(ours[i]) << ", pixman " << int(dst.bytes[i]);
    // The bytes kernel works in integers: its float reference agrees on every pair too.
    byTiles([&](int i) {
        Reference::AlphaUnionFn::run<-1, -1, -1>(4096, 1, ours.data() + i, y.bytes.data() + i, x.bytes.data() + i);
    });
    const int r = firstDifference(ours, dst.bytes);
    EXPECT_EQ(r, -1) << (r >> 8) << " over " << (r & 255) << ": reference " << int(ours[r]) << ", pixman "
                     << int(dst.bytes[r]);
}
