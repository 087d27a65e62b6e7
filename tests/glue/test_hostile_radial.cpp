// Radial Blur of long, thin documents whose centre lies far outside them,
// through the stand-in host: the zoom rays from such a centre are millions of
// radii long. Each document runs and is written, to its far ends.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "MainJob.h"
#include "StandinHost.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

// The Radial Blur tree with the given fields' values.
std::string radialParameters(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string t = MainJob::defaultParameters(5);
    for (const auto& [name, value] : fields) {
        const std::size_t at = t.find("\n    n " + name);
        const std::size_t v = t.rfind("v ", at);
        if (at == std::string::npos || v == std::string::npos)
            throw std::runtime_error("no field " + name);
        t.replace(v + 2, at - v - 2, value);
    }
    return t;
}

StandinHost::HostImage stripe(int width, int height)
{
    StandinHost::HostImage img;
    img.width = width;
    img.height = height;
    img.planes = 3;
    img.pixels.resize(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = std::uint8_t((i / 3 * 29) % 251);
    return img;
}

struct Case {
    const char* name;
    int width, height;
    std::vector<std::pair<std::string, std::string>> fields;
};

class HostileRadial : public ::testing::Test {
protected:
    void expectRuns(const Case& c, int timeoutSeconds) const;

    ScratchDir dir_{"lumidor-radial"};
};

// Each case runs, and the blur reaches both ends of the document.
void HostileRadial::expectRuns(const Case& c, int timeoutSeconds) const
{
    SCOPED_TRACE(c.name);
    MainJob::JobOptions o;
    o.slavePath = kSlave;
    o.workDir = dir_.string();
    o.parameters = radialParameters(c.fields);
    o.timeoutSeconds = timeoutSeconds;
    o.environment = {"HOME=" + dir_.string()};
    const StandinHost::HostImage img = stripe(c.width, c.height);
    const MainJob::JobResult r = MainJob::runJob(o, img);
    ASSERT_EQ(r.startResult, 0) << r.errorText;
    EXPECT_EQ(r.exitStatus, 0);
    ASSERT_EQ(r.image.pixels.size(), img.pixels.size());
    const long ends = 64 * 3;
    EXPECT_FALSE(std::equal(img.pixels.begin(), img.pixels.begin() + ends, r.image.pixels.begin()));
    EXPECT_FALSE(std::equal(img.pixels.end() - ends, img.pixels.end(), r.image.pixels.end() - ends));
}

// 65535 x 1 and 1 x 65535 with the centre 10000 % of the half side away along
// the long side, at the default amounts and at 100.
TEST_F(HostileRadial, FarCentreOfALongStripeRuns)
{
    const Case cases[] = {
        {"65535 x 1, zoom", 65535, 1, {{"sRCx", "10000"}}},
        {"65535 x 1, zoom at 100", 65535, 1, {{"sRCx", "10000"}, {"sRAd", "100"}, {"sRAl", "100"}}},
        {"1 x 65535, zoom at 100", 1, 65535, {{"sRCy", "-10000"}, {"sRAd", "100"}, {"sRAl", "100"}}},
    };
    for (const Case& c : cases)
        expectRuns(c, 120);
}

// 60000 x 300 around a far centre, 18 million pixels: in the release pass.
TEST_F(HostileRadial, FarCentreOfAWideDocumentRunsLong)
{
    expectRuns({"60000 x 300, zoom at 100",
                60000,
                300,
                {{"sRCx", "10000"}, {"sRCy", "10000"}, {"sRAd", "100"}, {"sRAl", "100"}}},
               300);
}

} // namespace
