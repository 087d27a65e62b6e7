// A Start that memory or threads cannot carry is refused to the host at once:
// within 2 s its change record answers -128 with the reason "Memory
// insufficient." as its error text, and after Finish the process ends with 0.
// Through the stand-in host, in every mode, under the address-space limits a
// host sets (600, 700 and 1024 MiB, with a document of which one copy fills
// the whole limit) and under thread limits (a preloaded pthread_create that
// fails beyond N running threads, as it does where the system's thread limit
// or the address space for stacks runs out). A small document runs in every
// mode under 1 GiB of address space, whatever the machine's cores.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "ImageFiles.h"
#include "MainJob.h"
#include "StandinHost.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
const std::string kSample = std::string(LUMIDOR_SAMPLE_DIR) + "/chelsea.png"; // 451 x 300
const std::string kRefusal = "Memory insufficient.";
constexpr double kAnswerSeconds = 2.0;

using Mode = MainJob::ModeParameters;
const auto everyMode = MainJob::everyModeParameters;

class MemoryRefusals : public ::testing::Test {
protected:
    MainJob::JobOptions options(const Mode& m) const
    {
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.parameters = m.tree;
        o.timeoutSeconds = 10; // far beyond the answer's bound: a silent process fails its case soon
        o.environment = {"HOME=" + dir_.string()};
        return o;
    }

    ScratchDir dir_{"lumidor-refusals"};
};

// Refused at once, told, nothing written, the process ending normally.
void expectRefused(const MainJob::JobResult& r)
{
    EXPECT_EQ(r.startResult, -128);
    EXPECT_EQ(r.errorText, kRefusal);
    EXPECT_LT(r.startSeconds, kAnswerSeconds);
    EXPECT_EQ(r.exitStatus, 0);
}

// A host claims a document of which one copy fills the whole address-space
// limit (it serves a small image, which is never read): no mode's run fits.
TEST_F(MemoryRefusals, DocumentBeyondTheAddressSpaceLimitIsRefusedAtOnce)
{
    for (const int limitMiB : {600, 700, 1024}) {
        const std::int32_t side = std::int32_t(std::ceil(std::sqrt(double(limitMiB) * 1048576.0 / 3.0)));
        for (const Mode& m : everyMode()) {
            SCOPED_TRACE(std::string(m.name) + " under " + std::to_string(limitMiB) + " MiB");
            StandinHost::HostOptions o;
            o.slavePath = kSlave;
            o.workDir = dir_.string();
            o.environment = {"VELTRIN_UNATTENDED=1", "QT_QPA_PLATFORM=offscreen", "HOME=" + dir_.string()};
            o.addressSpaceLimit = std::uint64_t(limitMiB) << 20;
            o.answerTimeoutMillis = 10000;
            StandinHost::StandinHost host(o);
            StandinHost::HostImage served;
            served.width = served.height = 16;
            served.planes = 3;
            served.pixels.assign(16 * 16 * 3, 77);
            host.setImage(served);
            host.setParametersText(m.tree);
            StandinHost::ImageShape claim;
            claim.width = claim.height = side;
            host.launch();
            host.selector(RPC::M2S_Prepare, StandinHost::makeFilterRecord(claim));
            MainJob::JobResult r;
            const auto started = std::chrono::steady_clock::now();
            const StandinHost::Reply reply = host.selector(RPC::M2S_Start, StandinHost::makeFilterRecord(claim));
            r.startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            ASSERT_EQ(reply.payload.size(), 392u);
            std::memcpy(&r.startResult, reply.payload.data() + 16, 2);
            r.errorText.assign(reinterpret_cast<const char*>(reply.payload.data() + 137), reply.payload[136]);
            host.selector(RPC::M2S_Finish, StandinHost::makeFilterRecord(claim));
            r.exitStatus = host.finishExchange();
            expectRefused(r);
            EXPECT_EQ(host.output().pixels, served.pixels);
        }
    }
}

// No thread at all can start: the application cannot be made, and that is
// told as well. With a few, the pool, the inference runtime and the run's
// own thread share them: the run either works with what it got or is refused
// like a run that ran out of memory, and never waits for a thread that did
// not start.
TEST_F(MemoryRefusals, ThreadsThatCannotStartAreRefusedAtOnce)
{
    const StandinHost::FileImage sample = StandinHost::readImageFile(kSample);
    for (const int threads : {0, 3}) {
        for (const Mode& m : everyMode()) {
            SCOPED_TRACE(std::string(m.name) + " with at most " + std::to_string(threads) + " threads");
            MainJob::JobOptions o = options(m);
            o.environment.push_back("LD_PRELOAD=" + std::string(LUMIDOR_THREAD_LIMIT_LIBRARY));
            o.environment.push_back("LUMIDOR_TEST_THREAD_LIMIT=" + std::to_string(threads));
            const MainJob::JobResult r = MainJob::runJob(o, sample);
            if (threads == 0 || r.startResult != 0) {
                expectRefused(r);
                EXPECT_EQ(r.image.pixels, sample.image.pixels);
            } else {
                EXPECT_EQ(r.exitStatus, 0);
                EXPECT_NE(r.image.pixels, sample.image.pixels);
            }
        }
    }
}

// What the process reserves before it reads a pixel (thread stacks, heap
// arenas, the runtime's pool) leaves room for a small document in every mode.
TEST_F(MemoryRefusals, SmallDocumentRunsUnderOneGiB)
{
    const StandinHost::FileImage sample = StandinHost::readImageFile(kSample);
    for (const Mode& m : everyMode()) {
        SCOPED_TRACE(m.name);
        MainJob::JobOptions o = options(m);
        o.addressSpaceLimit = std::uint64_t(1) << 30;
        const MainJob::JobResult r = MainJob::runJob(o, sample);
        EXPECT_EQ(r.startResult, 0) << r.errorText;
        EXPECT_TRUE(r.errorText.empty());
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_NE(r.image.pixels, sample.image.pixels);
    }
}

} // namespace
