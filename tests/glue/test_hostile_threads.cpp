// Thread creation that fails from some point on, whichever thread of the
// process asks next (the pool's, a run's own, the inference runtime's): a
// preloaded pthread_create lets the first N creations succeed and fails every
// later one. Through the stand-in host, windowless, in every mode: the run
// either completes or is refused with "Memory insufficient." as the change
// record's error text within 2 s past the mode's own run, and after Finish
// the process ends with 0; also for a second Start, whose application object
// is made after the first one ended with its pool. No wait in it may depend
// on a thread that never started.
#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "MainJob.h"
#include "ScratchDir.h"
#include "StandinHost.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace Veltrin;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
const std::string kSample = std::string(LUMIDOR_SAMPLE_DIR) + "/chelsea.png"; // 451 x 300
constexpr double kAnswerSeconds = 2.0;

using Mode = MainJob::ModeParameters;

struct Case {
    const Mode* mode;
    int starts;      // thread creations that succeed before every later one fails; -1: all do
    bool startTwice; // the second Start of the exchange, its pool made again
    MainJob::JobResult result;
    std::string failure; // the host's own failure (a time-out: the process hung)
};

TEST(HostileThreads, EveryRunCompletesOrIsRefusedAtOnce)
{
    const std::vector<Mode> modes = MainJob::everyModeParameters();
    std::vector<Case> cases;
    for (const Mode& m : modes) {
        for (const int starts : {-1, 0, 1, 2, 3, 5, 10, 20, 50})
            cases.push_back({&m, starts, false, {}, {}});
        for (const int starts : {-1, 5, 20})
            cases.push_back({&m, starts, true, {}, {}});
    }

    const ScratchDir root("lumidor-threads");
    const StandinHost::FileImage sample = StandinHost::readImageFile(kSample);
    // The cases run a few processes at a time; a hung one ends at its host's
    // time-out, far beyond any answer.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < cases.size();) {
            Case& c = cases[i];
            const auto dir = root / std::to_string(i);
            std::filesystem::create_directories(dir);
            MainJob::JobOptions o;
            o.slavePath = kSlave;
            o.workDir = dir.string();
            o.parameters = c.mode->tree;
            o.timeoutSeconds = 10;
            o.startTwice = c.startTwice;
            o.environment = {"HOME=" + dir.string(),
                             "LD_PRELOAD=" + std::string(LUMIDOR_THREAD_START_FAILURE_LIBRARY),
                             "LUMIDOR_TEST_THREAD_STARTS=" + std::to_string(c.starts)};
            try {
                c.result = MainJob::runJob(o, sample);
            } catch (const std::exception& e) {
                c.failure = e.what();
            }
        }
    };
    std::vector<std::thread> runners;
    for (int t = 0; t < 4; ++t)
        runners.emplace_back(work);
    for (std::thread& t : runners)
        t.join();

    // A refusal may come after work that a thread failing late found done:
    // it is bounded by the mode's own run beside it, not by the machine's load.
    std::map<const Mode*, double> runSeconds;
    for (const Case& c : cases)
        if (c.starts < 0 && !c.startTwice && c.failure.empty())
            runSeconds[c.mode] = c.result.startSeconds;

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode->name) + " with " + std::to_string(c.starts) + " thread starts" +
                     (c.startTwice ? ", the second Start" : ""));
        if (!c.failure.empty()) {
            ADD_FAILURE() << c.failure;
            continue;
        }
        const MainJob::JobResult& r = c.result;
        EXPECT_EQ(r.exitStatus, 0);
        if (c.starts < 0)
            EXPECT_EQ(r.startResult, 0) << r.errorText;
        if (r.startResult == 0) {
            EXPECT_EQ(r.errorText, "");
            EXPECT_NE(r.image.pixels, sample.image.pixels);
        } else {
            EXPECT_EQ(r.startResult, -128);
            EXPECT_EQ(r.errorText, "Memory insufficient.");
            EXPECT_LT(r.startSeconds, runSeconds[c.mode] + kAnswerSeconds);
            EXPECT_EQ(r.image.pixels, sample.image.pixels);
        }
    }
}

} // namespace
