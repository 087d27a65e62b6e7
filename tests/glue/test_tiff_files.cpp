// The stand-in host's image files: TIFF in every host mode, the host's sample
// encodings, and clear errors for files it cannot serve.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "ImageFiles.h"
#include "glue/TiffFixture.h"

#include <QColorSpace>
#include <QImage>

#include <tiffio.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace Veltrin::StandinHost;
using namespace Veltrin::Testing;

namespace {

// Writes image files into a scratch directory, reads them with readImageFile and compares the
// resulting FileImage with the host's encodings. The round trips also pass that FileImage to
// writeImageFile and read the new file back, so both directions have to agree. Parameterised
// fixtures built on this one cover the TIFF modes, single sample values and files that must be
// refused. The remaining tests deal with PNG input, extra samples and what the writer rejects.
class TiffFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    ScratchDir dir_{"lumidor-tiff"};
};

// This is a byte pattern and not a real ICC profile, so the round trip passes only if the profile
// is carried as opaque bytes. The step of 31 is odd, so 256 bytes in a row all differ (7, 38, 69,
// ...) and a lost or shifted byte is noticed.
const std::vector<unsigned char> kProfile = [] {
    std::vector<unsigned char> p(300);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned char>(i * 31 + 7);
    return p;
}();

// Adds only the parameter interface, because TiffFiles already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class TiffModes : public TiffFiles, public ::testing::WithParamInterface<TiffMode> {};

// Read into the host's mode with transparency and layer mask, written back:
// the file's samples, tags and profile come out as they went in.
TEST_P(TiffModes, ReadAndWrittenBackUnchanged)
{
    const TiffMode m = GetParam();
    // The order of the extras matters: unassociated alpha is the transparency plane and the
    // unspecified sample after it is the layer mask.
    const TiffImage in = modeFixture(m, 67, 45, {EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_UNSPECIFIED}, kProfile);
    ASSERT_TRUE(writeTiff(path("in.tif"), in));
    const FileImage f = readImageFile(path("in.tif"));
    EXPECT_EQ(f.imageMode, m.imageMode);
    EXPECT_TRUE(f.transparency);
    EXPECT_TRUE(f.layerMask);
    EXPECT_EQ(f.image.planes, m.colourPlanes + 2);
    EXPECT_EQ(f.image.bytesPerSample, m.bitsPerSample / 8);
    EXPECT_EQ(f.iccProfile, kProfile);
    writeImageFile(path("out.tif"), f);
    const TiffImage out = readTiff(path("out.tif"));
    EXPECT_EQ(out.photometric, in.photometric);
    EXPECT_EQ(out.bitsPerSample, in.bitsPerSample);
    EXPECT_EQ(out.sampleFormat, in.sampleFormat);
    EXPECT_EQ(out.samplesPerPixel, in.samplesPerPixel);
    EXPECT_EQ(out.extraSamples, in.extraSamples);
    EXPECT_EQ(out.inkSet, in.inkSet);
    EXPECT_EQ(out.icc, kProfile);
    // The host scale has 32769 steps for the 65536 values of a 16-bit file, so equality in those
    // modes needs fixture samples that survive the scaling. Arbitrary 16-bit values would not all
    // come back.
    EXPECT_TRUE(out.samples == in.samples);
}

INSTANTIATE_TEST_SUITE_P(Modes, TiffModes, ::testing::ValuesIn(kTiffModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a sample in the file with the value the host must see for it. Both are wider than any
// sample used here, so 8-bit, 16-bit and signed cases fit in one table.
struct Encoding {
    const char* name;
    int mode; // index into kTiffModes
    int plane;
    std::int32_t file; // the file's sample (signed for Lab a/b)
    std::uint32_t host;
};

class TiffEncodings : public TiffFiles, public ::testing::WithParamInterface<Encoding> {};

// One pixel whose every sample holds the file value; the plane asked for
// must arrive in the host's encoding.
TEST_P(TiffEncodings, FileSampleToHostSample)
{
    const Encoding e = GetParam();
    TiffImage s = modeFixture(kTiffModes[e.mode], 1, 1, {});
    const std::size_t bytes = s.bitsPerSample / 8;
    for (std::size_t i = 0; i < s.samples.size(); i += bytes) {
        // The cast keeps the low bits, so a negative a or b is stored in two's complement: -128
        // becomes 0x80 here and -32768 becomes 0x8000 below.
        if (bytes == 1)
            s.samples[i] = static_cast<unsigned char>(e.file);
        else {
            const std::uint16_t v = static_cast<std::uint16_t>(e.file);
            std::memcpy(&s.samples[i], &v, 2);
        }
    }
    ASSERT_TRUE(writeTiff(path("px.tif"), s));
    const FileImage f = readImageFile(path("px.tif"));
    // With a single pixel, plane p starts at p x bytes. This first read is complete only for 8-bit
    // samples; 16-bit ones replace it below.
    std::uint32_t host = f.image.pixels[std::size_t(e.plane) * bytes];
    if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, &f.image.pixels[std::size_t(e.plane) * 2], 2);
        host = v;
    }
    EXPECT_EQ(host, e.host);
}

// CMYK is inverted, since the file counts ink and the host has its maximum at no ink. Signed a and
// b are first shifted to start at 0: in 8 bits, 0 becomes 128. In 16 bits the shifted value is
// then scaled by 32768 / 65535: 256 becomes 33024 and then 16512, and 32767 becomes 65535 and then
// 32768.
INSTANTIATE_TEST_SUITE_P(
    Values, TiffEncodings,
    ::testing::Values(Encoding{"Gray16White", 4, 0, 65535, 32768}, Encoding{"Gray16Half", 4, 0, 32768, 16384},
                      Encoding{"CMYK8NoInk", 2, 0, 0, 255}, Encoding{"CMYK8FullInk", 2, 3, 255, 0},
                      Encoding{"CMYK64NoInk", 7, 1, 0, 32768}, Encoding{"CMYK64FullInk", 7, 2, 65535, 0},
                      Encoding{"Lab8ANeutral", 3, 1, 0, 128}, Encoding{"Lab8ALowest", 3, 1, -128, 0},
                      Encoding{"Lab8BHighest", 3, 2, 127, 255}, Encoding{"Lab8LWhite", 3, 0, 255, 255},
                      Encoding{"Lab48ANeutral", 6, 1, 0, 16384}, Encoding{"Lab48AOne", 6, 1, 256, 16512},
                      Encoding{"Lab48BLowest", 6, 2, -32768, 0}, Encoding{"Lab48BHighest", 6, 2, 32767, 32768},
                      Encoding{"Lab48LWhite", 6, 0, 65535, 32768}),
    [](const auto& info) { return std::string(info.param.name); });

// Every 16-bit host value, plain, inverted and signed, survives a write and a read.
TEST_F(TiffFiles, EveryHost16BitValueSurvives)
{
    // The three modes take different paths: gray (10) is only scaled, Lab (12) has signed a and b,
    // and CMYK (13) is inverted.
    for (std::int16_t mode : {10, 12, 13}) {
        FileImage f;
        f.imageMode = mode;
        f.image.planes = mode == 10 ? 1 : mode == 12 ? 3 : 4;
        // 257 x 128 gives 32896 pixels, enough for all 32769 values from 0 to 32768. A smaller
        // image would leave some untested.
        f.image.width = 257;
        f.image.height = 128;
        f.image.bytesPerSample = 2;
        f.image.pixels.resize(std::size_t(257) * 128 * f.image.planes * 2);
        for (std::size_t i = 0; i < f.image.pixels.size() / 2; ++i) {
            // Dividing by the plane count gives the pixel index, so all planes of a pixel share
            // one value and each plane runs through the whole range.
            const std::uint16_t v = std::uint16_t((i / std::size_t(f.image.planes)) % 32769);
            std::memcpy(&f.image.pixels[i * 2], &v, 2);
        }
        writeImageFile(path("all.tiff"), f);
        const FileImage back = readImageFile(path("all.tiff"));
        EXPECT_TRUE(back.image.pixels == f.image.pixels) << "mode " << mode;
    }
}

TEST_F(TiffFiles, MinIsWhiteGrayIsInverted)
{
    TiffImage s = modeFixture(kTiffModes[0], 2, 1, {});
    s.photometric = PHOTOMETRIC_MINISWHITE;
    // In this photometric 0 is white, so the reader must return 255 - 0 = 255 and 255 - 200 = 55.
    s.samples = {0, 200};
    ASSERT_TRUE(writeTiff(path("white.tif"), s));
    const FileImage f = readImageFile(path("white.tif"));
    EXPECT_EQ(f.imageMode, 1);
    EXPECT_EQ(f.image.pixels, (std::vector<unsigned char>{255, 55}));
}

// A single unspecified extra sample is a layer mask without transparency.
TEST_F(TiffFiles, LoneUnspecifiedExtraIsTheLayerMask)
{
    // The type of the extra sample decides its role, not its position: as the first extra it must
    // still not be taken for transparency.
    ASSERT_TRUE(writeTiff(path("mask.tif"), modeFixture(kTiffModes[1], 5, 5, {EXTRASAMPLE_UNSPECIFIED})));
    const FileImage f = readImageFile(path("mask.tif"));
    EXPECT_FALSE(f.transparency);
    EXPECT_TRUE(f.layerMask);
    EXPECT_EQ(f.image.planes, 4);
}

TEST_F(TiffFiles, PngProfileIsRead)
{
    QImage q(8, 4, QImage::Format_RGB888);
    q.fill(Qt::red);
    q.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    ASSERT_TRUE(q.save(QString::fromStdString(path("p.png"))));
    const FileImage f = readImageFile(path("p.png"));
    EXPECT_EQ(f.imageMode, 3);
    // PNG stores the profile compressed, so the expected bytes are taken from the colour space
    // itself and the reader must return them unpacked.
    const QByteArray icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    EXPECT_EQ(f.iccProfile, std::vector<unsigned char>(icc.begin(), icc.end()));
}

// 16-bit gray stays 16-bit (image mode 10), and is written back so.
TEST_F(TiffFiles, Png16BitGrayKeepsItsDepth)
{
    QImage q(3, 1, QImage::Format_Grayscale16);
    const std::uint16_t values[3] = {0, 1000, 65535};
    std::memcpy(q.scanLine(0), values, sizeof values);
    ASSERT_TRUE(q.save(QString::fromStdString(path("g16.png"))));
    const FileImage f = readImageFile(path("g16.png"));
    EXPECT_EQ(f.imageMode, 10);
    ASSERT_EQ(f.image.planes, 1);
    ASSERT_EQ(f.image.bytesPerSample, 2);
    std::uint16_t host[3];
    std::memcpy(host, f.image.pixels.data(), sizeof host);
    EXPECT_EQ(host[0], 0);
    // 1000 x 32768 / 65535 is about 500.008, hence 500.
    EXPECT_EQ(host[1], 500); // host range 0..32768
    EXPECT_EQ(host[2], 32768);
    writeImageFile(path("back.png"), f);
    const QImage back(QString::fromStdString(path("back.png")));
    ASSERT_EQ(back.format(), QImage::Format_Grayscale16);
    std::uint16_t again[3];
    std::memcpy(again, back.constScanLine(0), sizeof again);
    EXPECT_EQ(again[0], 0);
    // 500 scales back to about 999.98, which becomes 999 or 1000 depending on the rounding, so a
    // difference of 1 is accepted. Black and white must be exact.
    EXPECT_NEAR(again[1], 1000, 1);
    EXPECT_EQ(again[2], 65535);
}

// One file that the reader must refuse. The make function gets the full path and creates the file
// there, or does nothing for the missing one; says is matched as a substring. TIFF cases can leave
// out the file name, while the PNG cases pass their own.
struct BadFile {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says; // part of the error text
    const char* file = "bad.tif";
};

// A PNG file whose header claims a size: the signature, IHDR, one small IDAT
// and IEND, with their checksums.
std::string pngClaiming(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType)
{
    // Computes the CRC-32 that PNG uses, bit by bit, with the register inverted before and after.
    // The term 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so it applies
    // the polynomial without a branch. With a wrong checksum the file could be refused for that
    // and not for its size.
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG integers are big-endian: 400000 becomes the bytes 00 06 1A 80.
    const auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The length counts only the data, while the checksum covers type and data but not the length.
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(std::uint32_t(data.size())) + type + data + be32(crc(type + data));
    };
    // Width and height take 8 bytes and the remaining fields 5, which makes the 13 bytes an IHDR
    // must have.
    const std::string header = be32(width) + be32(height) + std::string{char(depth), char(colourType), 0, 0, 0};
    // The length is given because the data contains zero bytes, at which a plain literal would
    // end. Unpacked, it is a filter byte and one sample: a whole 1 x 1 image in 8-bit gray, but
    // far too little for the large sizes claimed.
    const std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10); // zlib of two zero bytes
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}


class TiffRefused : public TiffFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(TiffRefused, WithAClearError)
{
    const std::string p = path(GetParam().file);
    GetParam().make(p);
    try {
        readImageFile(p);
        // FAIL returns from the test and throws nothing by default, so the handler below does not
        // catch it. An exception of a type other than runtime_error also fails the test.
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find(p), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    }
}

// ASSERT macros need a function that returns void. A failed write leaves only this helper; the
// test body goes on and then reports the reader's error as well.
void writeWith(const std::string& p, TiffImage s) { ASSERT_TRUE(writeTiff(p, s)); }

TiffImage rgb8(std::vector<std::uint16_t> extras = {})
{
    return modeFixture(kTiffModes[1], 40, 30, std::move(extras));
}

// The sizes the PNG cases claim are never allocated by the test. 200000 x 200000 in 16-bit RGB
// would take 240 billion bytes and 40000 x 40000 RGBA 6.4 billion, so both must stop at the
// header. The image 400000 wide needs only 400000 bytes and is refused for its width, hence the
// different text.
INSTANTIATE_TEST_SUITE_P(
    Files, TiffRefused,
    ::testing::Values(
        BadFile{"Missing", [](const std::string&) {}, "cannot read"},
        BadFile{"GarbageAfterHeader",
                [](const std::string& p) {
                    // The four header bytes are valid, but the directory offset that follows reads
                    // as 0xFFFFFFFF, far past the end of this 64-byte file.
                    std::ofstream(p, std::ios::binary) << std::string("II*\0", 4) << std::string(60, '\xFF');
                },
                "cannot open the TIFF file"},
        BadFile{"Truncated",
                [](const std::string& p) {
                    TiffImage s = rgb8();
                    s.layout = TiffLayout::Strips;
                    writeWith(p, s);
                    // Half of the file can lose the directory or just some samples, so the
                    // expected text is only the word that errors for either would share.
                    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                },
                "cannot"},
        BadFile{"MultiInk",
                [](const std::string& p) {
                    TiffImage s = modeFixture(kTiffModes[0], 4, 4, {});
                    s.photometric = PHOTOMETRIC_SEPARATED;
                    s.inkSet = INKSET_MULTIINK;
                    writeWith(p, s);
                },
                "only CMYK"},
        BadFile{"SignedGray",
                [](const std::string& p) {
                    TiffImage s = modeFixture(kTiffModes[4], 4, 4, {});
                    s.sampleFormat = SAMPLEFORMAT_INT;
                    writeWith(p, s);
                },
                "unsupported samples"},
        BadFile{"FloatCMYK",
                [](const std::string& p) {
                    TiffImage s = modeFixture(kTiffModes[8], 4, 4, {EXTRASAMPLE_UNSPECIFIED});
                    s.photometric = PHOTOMETRIC_SEPARATED;
                    s.inkSet = INKSET_CMYK;
                    writeWith(p, s);
                },
                "unsupported photometric"},
        BadFile{"AssociatedAlpha", [](const std::string& p) { writeWith(p, rgb8({EXTRASAMPLE_ASSOCALPHA})); },
                "associated"},
        BadFile{"ThreeExtraSamples",
                [](const std::string& p) {
                    // Transparency and layer mask use up two extras, so there is no plane left for
                    // the third.
                    writeWith(p, rgb8({EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_UNSPECIFIED, EXTRASAMPLE_UNSPECIFIED}));
                },
                "extra samples"},
        // The same size guard for other files, from the header, before the
        // image is decoded into memory.
        BadFile{
            "PngClaiming16BitRgbOf200000Square",
            [](const std::string& p) { std::ofstream(p, std::ios::binary) << pngClaiming(200000, 200000, 16, 2); },
            "image too large", "bad.png"},
        BadFile{"PngClaimingRgbaOf40000Square",
                [](const std::string& p) { std::ofstream(p, std::ios::binary) << pngClaiming(40000, 40000, 8, 6); },
                "image too large", "bad.png"},
        BadFile{"PngClaiming400000Wide",
                [](const std::string& p) { std::ofstream(p, std::ios::binary) << pngClaiming(400000, 1, 8, 0); },
                "unsupported image size 400000 x 1", "bad.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// A PNG of the same making that claims a small size still reads.
TEST_F(TiffFiles, SmallPngOfTheFixtureReads)
{
    // Shows that the PNG cases above are refused for the size they claim and not because
    // pngClaiming builds a broken file.
    const std::string p = path("small.png");
    std::ofstream(p, std::ios::binary) << pngClaiming(1, 1, 8, 0);
    EXPECT_EQ(readImageFile(p).image.width, 1);
}

TEST_F(TiffFiles, WriterRefusesWhatTheFileCannotHold)
{
    // One FileImage is changed step by step, so each throw depends on the mode set just before it.
    // The 16 bytes are 2 x 2 pixels of four 8-bit planes: RGB and the layer mask.
    FileImage f;
    f.imageMode = 3;
    f.layerMask = true;
    f.image.width = f.image.height = 2;
    f.image.planes = 4;
    f.image.pixels.assign(16, 9);
    EXPECT_THROW(writeImageFile(path("m.png"), f), std::runtime_error); // no layer mask in PNG
    f.imageMode = 2;
    EXPECT_THROW(writeImageFile(path("m.tif"), f), std::runtime_error); // indexed colour
    f.imageMode = 11;
    EXPECT_THROW(writeImageFile(path("m.tif"), f), std::runtime_error); // 8-bit samples for a 16-bit mode
    // A refused write must leave no file behind, so this has to follow both TIFF attempts at the
    // same path.
    EXPECT_FALSE(std::filesystem::exists(path("m.tif")));
    // Mode 3 matches the 8-bit samples again, which leaves the missing directory as the reason for
    // the last throw.
    f.imageMode = 3;
    EXPECT_THROW(writeImageFile(path("no/such/dir/m.tif"), f), std::runtime_error);
}

} // namespace
