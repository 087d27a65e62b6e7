// The stand-in host program serves a TIFF file to the real process and writes
// what comes back: the test entry loads the host image into tiled planes and
// writes it back unchanged, so the output file must equal the input.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "glue/TiffFixture.h"
#include "tests/cmm/IccBytes.h"

#include "cmm/ProfileManager.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace Veltrin::Testing;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

struct HostRun {
    // Stays -1 when the shell could not be opened or the command did not end by a normal exit, so
    // a test that wants 0 fails in both cases.
    int status = -1;
    std::string output; // stdout and stderr
};

class ImageFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Single quotes keep spaces and other special characters of a path from the shell. The text
    // must not contain a single quote itself, since that would end the quoting early.
    static std::string quoted(const std::string& s) { return "'" + s + "'"; }
    // The stand-in host program with the test entry, one Start with the data word.
    HostRun host(const std::string& data, const std::string& input, const std::string& output = {}) const
    {
        // The two assignments before the program name set its environment for this one command.
        // The data word goes in unquoted, so callers pass a plain number such as 0x1A6.
        std::string cmd = "VELTRIN_UNATTENDED=1 VELTRIN_RPC_LOG=0 " + quoted(STANDIN_HOST_CLI) + " --slave " +
                          quoted(kSlave) + " --test-entry --workdir " + quoted(dir_.string()) + " --data " + data +
                          " --input " + quoted(input) + " --script start";
        if (!output.empty())
            cmd += " --output " + quoted(output);
        // Error messages arrive on the same pipe as the normal output, so a test can search one
        // string for either.
        cmd += " 2>&1";
        HostRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p)
            return r;
        char buf[512];
        std::size_t n;
        // Reads until the program closes its end of the pipe. Closing before that could lose
        // output the tests search for.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.output.append(buf, n);
        const int st = ::pclose(p);
        // pclose returns a wait status, not the exit code. A shell ended by a signal has no exit
        // code and counts as -1.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }

    ScratchDir dir_{"lumidor-files"};
};

// The bytes run 1, 14, 27 and so on, modulo 256. As 13 is odd, no value repeats within the 200
// bytes, so a shifted, swapped or cut profile differs from this one.
const std::vector<unsigned char> kProfile = [] {
    std::vector<unsigned char> p(200);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned char>(i * 13 + 1);
    return p;
}();

class ImageFilesModes : public ImageFiles, public ::testing::WithParamInterface<TiffMode> {};

TEST_P(ImageFilesModes, RoundTripThroughTheProcess)
{
    const TiffMode m = GetParam();
    // Not multiples of 64; transparency and a layer mask; a profile.
    const TiffImage in = modeFixture(m, 150, 70, {EXTRASAMPLE_UNASSALPHA, EXTRASAMPLE_UNSPECIFIED}, kProfile);
    ASSERT_TRUE(writeTiff(path("in.tif"), in));
    const HostRun r = host("0x1A6", path("in.tif"), path("out.tif"));
    // Stops here on failure, because the output file read below may not exist then. The host's own
    // output goes into the message.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("result 0"), std::string::npos) << r.output;
    const TiffImage out = readTiff(path("out.tif"));
    EXPECT_EQ(out.width, in.width);
    EXPECT_EQ(out.height, in.height);
    EXPECT_EQ(out.photometric, in.photometric);
    EXPECT_EQ(out.bitsPerSample, in.bitsPerSample);
    EXPECT_EQ(out.sampleFormat, in.sampleFormat);
    EXPECT_EQ(out.samplesPerPixel, in.samplesPerPixel);
    EXPECT_EQ(out.extraSamples, in.extraSamples);
    EXPECT_EQ(out.inkSet, in.inkSet);
    EXPECT_EQ(out.icc, kProfile);
    // Compared inside EXPECT_TRUE so that a mismatch prints the mode's name and not the sample
    // arrays.
    EXPECT_TRUE(out.samples == in.samples) << m.name;
}

// The suffix of each test name is the mode's name, so the names in kTiffModes must be unique and
// made of characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Modes, ImageFilesModes, ::testing::ValuesIn(kTiffModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, TitleIsTheFileName)
{
    // The space and the non-ASCII letters have to survive the shell, the host and the filter byte
    // for byte to match the text searched for below.
    const std::string name = "Grüße Probe.tif";
    ASSERT_TRUE(writeTiff(path(name), modeFixture(kTiffModes[0], 9, 9, {})));
    const HostRun r = host("0x717", path(name));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("start: text \"" + name + "\""), std::string::npos) << r.output;
}

TEST_F(ImageFiles, ProfileReachesTheFilter)
{
    ASSERT_TRUE(writeTiff(path("icc.tif"), modeFixture(kTiffModes[1], 9, 9, {}, kProfile)));
    // 32-bit FNV-1a over the profile: xor the byte in, then multiply, wrapping at 32 bits. The
    // order of the two steps matters, as the result must equal the hash the filter reports for the
    // bytes it received.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : kProfile)
        hash = (hash ^ c) * 16777619u;
    char expected[64];
    std::snprintf(expected, sizeof expected, "start: text \"icc %zu %08x\"", kProfile.size(), unsigned(hash));
    const HostRun r = host("0x1CC", path("icc.tif"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;

    // The counterpart without a profile: the filter has to say so rather than report an empty or
    // earlier one.
    ASSERT_TRUE(writeTiff(path("plain.tif"), modeFixture(kTiffModes[1], 9, 9, {})));
    EXPECT_NE(host("0x1CC", path("plain.tif")).output.find("start: text \"icc none\""), std::string::npos);
}

// Which profile the filter works with: the host's when it fits the mode, else
// the working profile of the mode's kind; nothing for RGB without a profile.
TEST_F(ImageFiles, DocumentProfileFollowsTheModeAndTheWorkingProfiles)
{
    // Builds a profile with just a colour space and a description, the two things the expected
    // texts show. Colour space signatures are four characters long, so "RGB " brings its own space
    // and the expected text has two before the description.
    const auto icc = [](const char* space, const char* description) {
        IccBytes::Header h;
        h.colorSpace = space;
        const QByteArray b = IccBytes::profile(h, {{"desc", IccBytes::desc(description)}});
        return std::vector<unsigned char>(b.begin(), b.end());
    };
    auto* manager = Veltrin::DataStorage::cManagerCMM_Profile::instance();
    ASSERT_NE(manager, nullptr);
    // Asks the profile manager of the test process for the description, so the table needs no
    // fixed profile names. A missing profile gives "?", which makes the comparison fail instead of
    // dereferencing null.
    const auto working = [&](int kind) {
        const auto profile = manager->GetProfile(manager->WorkingProfileName(kind));
        return profile ? profile->Text(Veltrin::CMM::Sig("desc")).toStdString() : std::string("?");
    };
    const auto mode = [](std::int16_t imageMode) {
        for (const TiffMode& m : kTiffModes)
            if (m.imageMode == imageMode)
                return m;
        throw std::logic_error("no such mode");
    };
    struct Case {
        std::int16_t imageMode;
        std::vector<unsigned char> icc;
        std::string expected;
    };
    // Besides missing profiles and those of another colour space, a fitting one can be replaced
    // too: in mode 3 a description beginning with "sRGB" gives way to working(2), while mode 16
    // keeps "sRGB linear". Likewise "Gray D50 virtual profile" yields working(1), but "Dot Gain
    // 20%" is kept.
    const Case cases[] = {
        {3, {}, "profile none"},
        {3, icc("RGB ", "Camera RGB"), "profile RGB  Camera RGB"},
        {3, icc("RGB ", "sRGB as the camera saw it"), "profile RGB  " + working(2)},
        {1, {}, "profile GRAY " + working(1)},
        {10, icc("GRAY", "Dot Gain 20%"), "profile GRAY Dot Gain 20%"},
        {1, icc("GRAY", "Gray D50 virtual profile"), "profile GRAY " + working(1)},
        {4, icc("RGB ", "Camera RGB"), "profile CMYK " + working(3)},
        {13, icc("CMYK", "Press CMYK"), "profile CMYK Press CMYK"},
        {9, {}, "profile Lab  " + working(4)},
        {16, {}, "profile none"},
        {16, icc("RGB ", "sRGB linear"), "profile RGB  sRGB linear"},
        {17, icc("RGB ", "Camera RGB"), "profile RGB  Camera RGB"},
        // A profile that does not read counts as none.
        {1, std::vector<unsigned char>(300, 0x5A), "profile GRAY " + working(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.imageMode) + " expecting " + c.expected);
        // Each case overwrites the same file, so the cases must run one after another.
        ASSERT_TRUE(writeTiff(path("p.tif"), modeFixture(mode(c.imageMode), 5, 3, {}, c.icc)));
        const HostRun r = host("0x1CD", path("p.tif"));
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("start: text \"" + c.expected + "\""), std::string::npos) << r.output;
    }
}

// A non-zero status alone would also come from a host that never ran, so the message is checked as
// well. No output file may be left behind that could pass for a result.
TEST_F(ImageFiles, UnreadableFileEndsTheHostWithAnError)
{
    const TiffImage s = modeFixture(kTiffModes[1], 9, 9, {EXTRASAMPLE_ASSOCALPHA});
    ASSERT_TRUE(writeTiff(path("assoc.tif"), s));
    const HostRun r = host("0x1A6", path("assoc.tif"), path("out.tif"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("associated (premultiplied) alpha is not supported"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(path("out.tif")));
}

} // namespace
