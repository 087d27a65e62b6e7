/*
 * Checks the conversions between QImage and planes of channels in both directions. Images go in
 * through setPlaneFromQImage and are then examined sample by sample with at or turned back into a
 * picture with planeToQImage. The later tests hand channels and images straight to
 * channelRampImage, scaleImageToFit and resampleImage. Each test builds its own data, so their
 * order does not matter.
 */
#include "datastorage/QImageConversion.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
// Finds the 64 by 64 tile that holds the pixel, then the byte inside it: x = 70, y = 1 gives tile
// column 1 and offset 1 * 64 + 6 = 70. Holds only for channels of one byte per sample.
uint8_t at(const DataChannel& c, int x, int y)
{
    DataChannel::TileReadOnly r(c, c.tileNumber(x / 64, y / 64));
    return r.data()[(y % 64) * 64 + x % 64];
}
} // namespace

TEST(QImageConversion, Rgb32AndArgb32RoundTrips)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage img(3, 2, format);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                img.setPixel(x, y, qRgba(10 * x, 20 * y, 30 + x + y, format == QImage::Format_ARGB32 ? 40 * x : 255));
        PixelPlane p;
        ASSERT_TRUE(setPlaneFromQImage(p, img, false, false));
        EXPECT_EQ(p.channelSet(), kSetRGB | channelBit(kChAlpha));
        EXPECT_EQ(p.channelTypeOf(0), -1);
        EXPECT_FALSE(p.profile());
        // In the ARGB32 pass this pixel has alpha 80, so a red of 20 shows that colours are stored
        // without being multiplied by alpha.
        EXPECT_EQ(at(*p.channel(kChRed), 2, 0), 20);
        if (format == QImage::Format_RGB32) {
            uint8_t a = 0;
            EXPECT_TRUE(p.channel(kChAlpha)->isUniform(&a));
            EXPECT_EQ(a, 255);
        }
        QImage back;
        ASSERT_TRUE(planeToQImage(back, p, 100));
        EXPECT_EQ(back.format(), QImage::Format_ARGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(back.pixel(x, y), img.pixel(x, y) | (format == QImage::Format_RGB32 ? 0xFF000000u : 0u));
    }
}

TEST(QImageConversion, GreyIndexedAndColouredIndexed)
{
    QImage g(4, 1, QImage::Format_Indexed8);
    QVector<QRgb> ramp, inverted;
    for (int i = 0; i < 256; ++i) {
        ramp.push_back(qRgb(i, i, i));
        inverted.push_back(qRgb(255 - i, 255 - i, 255 - i));
    }
    g.setColorTable(ramp);
    for (int x = 0; x < 4; ++x)
        g.setPixel(x, 0, uint(x * 50));
    PixelPlane p;
    setPlaneFromQImage(p, g, false, true);
    EXPECT_EQ(p.channelSet(), channelBit(kChGray) | channelBit(kChAlpha));
    EXPECT_EQ(at(*p.channel(kChGray), 3, 0), 150);
    EXPECT_EQ(at(*p.channel(kChAlpha), 3, 0), 255);
    // The indices stay the same and only the table changes: pixel 3 keeps index 150 and now reads
    // 255 - 150 = 105.
    g.setColorTable(inverted);
    setPlaneFromQImage(p, g, false, false);
    EXPECT_EQ(p.channelSet(), channelBit(kChGray));
    EXPECT_EQ(at(*p.channel(kChGray), 3, 0), 105);
    // One entry that is not grey is enough to bring in colour channels. Pixel 1 has index 50 and
    // so picks it up.
    QVector<QRgb> colours = ramp;
    colours[50] = qRgb(200, 10, 10);
    g.setColorTable(colours);
    setPlaneFromQImage(p, g, false, false);
    EXPECT_TRUE(p.hasChannel(kChRed));
    EXPECT_EQ(at(*p.channel(kChRed), 1, 0), 200);
}

TEST(QImageConversion, RampsAndBoundedSizes)
{
    DataChannel c16(ISize{3, 1}, -2);
    {
        DataChannel::TileReadWrite w(c16, 0);
        w.ptr<uint16_t>()[0] = 65535;
        w.ptr<uint16_t>()[1] = 257;
        w.ptr<uint16_t>()[2] = 0;
    }
    QImage r;
    channelRampImage(r, c16, Qt::black, Qt::white);
    EXPECT_EQ(r.pixel(0, 0), 0xFFFFFFFFu);
    // 65535 / 255 = 257, so this sample is exactly one step of the 8-bit ramp.
    EXPECT_EQ(r.pixel(1, 0), 0xFF010101u);
    EXPECT_EQ(r.pixel(2, 0), 0xFF000000u);
    // Out-of-range and NaN float samples clamp into the table.
    DataChannel f(ISize{3, 1}, -3);
    {
        DataChannel::TileReadWrite w(f, 0);
        w.ptr<float>()[0] = 7.0f;
        w.ptr<float>()[1] = -2.0f;
        w.ptr<float>()[2] = std::numeric_limits<float>::quiet_NaN();
    }
    channelRampImage(r, f, Qt::black, Qt::white);
    EXPECT_EQ(r.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(r.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(r.pixel(2, 0), 0xFF000000u);

    PixelPlane big(kSetRGB, -1, ISize{1000, 500});
    QImage small;
    planeToQImage(small, big, 100);
    EXPECT_EQ(small.size(), QSize(100, 50));
    planeToQImage(small, big, 600);
    EXPECT_EQ(small.size(), QSize(600, 300));
    QImage same;
    scaleImageToFit(same, small, 600);
    // The image already fits into 600, so it must come back sharing its pixels, not as a copy.
    EXPECT_EQ(same.constBits(), small.constBits());
}

TEST(QImageConversion, ResampleAveragesBytes)
{
    QImage img(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, qRgba(x * 3 + y, 1 + x, 7 * y, 255 - x));
    QImage out;
    resampleImage(out, img, 2, 2);
    // Averages four bytes at once, rounding down; the mask drops the bit each byte would shift
    // into its neighbour. For 3 and 6: 2 + (5 >> 1) = 4.
    auto avg = [](uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu); };
    // The order of averaging matters because each step rounds down: rows 0, 1 and 2, 1 give 0 when
    // paired by row, but 1 by column.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(out.pixel(x, y), avg(avg(img.pixel(2 * x, 2 * y), img.pixel(2 * x + 1, 2 * y)),
                                           avg(img.pixel(2 * x, 2 * y + 1), img.pixel(2 * x + 1, 2 * y + 1))));
}
