// A hostile or broken host drives the real process through the stand-in host:
// handles that change size between two answers, parameter text that names
// files or nests without end, answers that break off mid-Start, a capacity
// raised behind the slave's back. The process refuses with a log line or ends
// the loop with status 15; never a signal, never an access outside a buffer
// (the sanitizer build runs the same process).
#include <gtest/gtest.h>

#include "MainJob.h"
#include "StandinHost.h"
#include "UnblockedFifo.h"
#include "rpc/PadScript.h"

#include <QColorSpace>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace Veltrin;
using StandinHost::HostOptions;
using StandinHost::HostImage;
using StandinHost::ImageShape;
using StandinHost::Reply;
using StandinHost::SlaveExited;
using StandinHost::makeFilterRecord;
using Host = StandinHost::StandinHost;
using namespace Veltrin::RPC;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

struct Outcome {
    std::int16_t result = 1; // of Start
    std::string text;        // the filter's error text of Start
    int exitStatus = -1;
    std::array<std::int32_t, 12> rects{}; // in, out and mask rectangles Start left asked for
};

// Radial Blur spinning with both amounts at 100.
std::string spinParameters()
{
    std::string t = MainJob::defaultParameters(5);
    for (auto [from, to] :
         {std::pair{"v true\n    n sRZm", "v false\n    n sRZm"}, std::pair{"v 5\n    n sRAd", "v 100\n    n sRAd"},
          std::pair{"v 5\n    n sRAl", "v 100\n    n sRAl"}}) {
        const std::size_t at = t.find(from);
        if (at != std::string::npos)
            t.replace(at, std::strlen(from), to);
    }
    return t;
}

struct BigDocument {
    const char* name;
    int width, height, planes;
    std::string tree;
    bool longRun;
};
const BigDocument kBigDocuments[] = {
    {"30001 x 2 classic deblur", 30001, 2, 1, MainJob::deblurParameters(false, true), false},
    {"60000 x 300 Radial Blur zoom", 60000, 300, 3, MainJob::defaultParameters(5), true},
    {"65535 x 300 Radial Blur spin", 65535, 300, 3, spinParameters(), true},
    {"65535 x 300 Motion Blur", 65535, 300, 3, MainJob::defaultParameters(4), true},
};

class HostileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("lumidor-hostile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        writeSeeds();
        std::filesystem::remove_all(dir_);
    }

    // With LUMIDOR_PAD_SEEDS=<folder>, what the host sends in a scenario is
    // kept as a seed of the pad fuzz target (fault_<test>[_<case>]).
    void record(Host& host, std::string name = {})
    {
        if (!std::getenv("LUMIDOR_PAD_SEEDS"))
            return;
        std::string seed = std::string("fault_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (!name.empty())
            seed += "_" + name;
        for (char& ch : seed)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        auto& script = seeds_[seed];
        host.setRecorder([&script](const StandinHost::SentMessage& m) {
            Testing::ScriptedMessage s;
            s.code = m.code;
            s.payload = m.payload;
            s.block = m.block;
            s.claimedSize = m.claimedSize;
            s.capacity = m.capacity;
            s.hostFatal = m.hostFatal;
            script.push_back(std::move(s));
        });
    }
    void writeSeeds()
    {
        const char* folder = std::getenv("LUMIDOR_PAD_SEEDS");
        for (const auto& [name, script] : seeds_) {
            const std::vector<std::uint8_t> bytes = Testing::encodePadScript(script);
            if (!folder || bytes.size() > (64u << 10))
                continue; // a seed stays small
            std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        seeds_.clear();
    }

    // The product's own entry, Start without the window.
    HostOptions productOptions() const
    {
        HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.pad.capacity = 4096; // as the pad fuzz target's, so a recorded exchange replays there
        o.environment = {"VELTRIN_UNATTENDED=1", "VELTRIN_RPC_LOG=1", "QT_QPA_PLATFORM=offscreen",
                         "VELTRIN_LOG_RULES=default=warning", "HOME=" + dir_.string()};
        return o;
    }
    HostOptions testEntryOptions() const
    {
        HostOptions o = productOptions();
        o.testEntry = true;
        o.entryIndex = 2;
        return o;
    }
    static HostImage image(int w = 16, int h = 16, int planes = 3)
    {
        HostImage img;
        img.width = w;
        img.height = h;
        img.planes = planes;
        img.pixels.resize(std::size_t(w) * h * planes);
        for (std::size_t i = 0; i < img.pixels.size(); ++i)
            img.pixels[i] = std::uint8_t(i * 7);
        return img;
    }
    static ImageShape shape(const HostImage& img, std::int16_t mode = 3)
    {
        ImageShape s;
        s.width = img.width;
        s.height = img.height;
        s.planes = std::int16_t(img.planes);
        s.imageMode = mode;
        return s;
    }
    // Prepare, Start and Finish; the status of a process that ended early.
    static Outcome run(Host& host, const ImageShape& s, std::int64_t data = 0)
    {
        Outcome o;
        try {
            host.launch();
            host.selector(M2S_Prepare, makeFilterRecord(s, data));
            const Reply r = host.selector(M2S_Start, makeFilterRecord(s, data));
            std::memcpy(&o.result, r.payload.data() + 16, 2);
            ChangeRecordMsg c;
            std::memcpy(c.raw, r.payload.data(), std::min<std::size_t>(r.payload.size(), sizeof c.raw));
            o.text.assign(reinterpret_cast<const char*>(c.raw + 137), c.raw[136]);
            for (std::size_t i = 0; i < 4; ++i) {
                o.rects[i] = c.get<std::int32_t>(32 + 4 * i);
                o.rects[4 + i] = c.get<std::int32_t>(52 + 4 * i);
                o.rects[8 + i] = c.get<std::int32_t>(76 + 4 * i);
            }
            host.selector(M2S_Finish, makeFilterRecord(s, data));
            o.exitStatus = host.finishExchange();
        } catch (const SlaveExited& e) {
            o.exitStatus = e.status;
        }
        return o;
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // The rows of kBigDocuments that are long runs, or the others.
    void runBigDocuments(bool longRuns);

    std::filesystem::path dir_;
    std::map<std::string, std::vector<Testing::ScriptedMessage>> seeds_;
};

// The host hands out a parameters handle of 8 bytes instead of the 296 asked
// for: nothing is written into it, the run goes on from the defaults.
TEST_F(HostileHost, NewParametersHandleSmallerThanARecordKeepsNothing)
{
    Host host(productOptions());
    record(host);
    std::uint64_t params = 0;
    host.setHandleHook([&](std::int32_t code, std::uint64_t h, std::vector<unsigned char>& contents) {
        if (code == S2M_NewPIHandle && params == 0) {
            params = h;
            contents.assign(8, 0xA5);
        }
    });
    const HostImage img = image();
    host.setImage(img);
    host.setParametersText(MainJob::defaultParameters(4));
    const Outcome o = run(host, shape(img));
    EXPECT_EQ(o.exitStatus, 0);
    EXPECT_EQ(o.result, 0);
    ASSERT_NE(params, 0u);
    EXPECT_EQ(host.handles()[params], std::vector<unsigned char>(8, 0xA5));
    EXPECT_TRUE(contains(readFile(host.appLogPath()), "fewer than a record"));
}

// The host claims an image of two billion pixels a side, or one of the
// largest width or height with the other 1 (for the neural deblur, whose run
// would need some 90 GB): the run fails with "Memory insufficient." before
// anything is allocated for it, nothing on the way overflows, and the process
// answers with that text and ends normally.
TEST_F(HostileHost, HugeImageClaimIsMemoryInsufficient)
{
    struct Claim {
        const char* name; // of the recorded seed; the first keeps the test's own
        std::int32_t width, height;
        std::string tree;
    };
    const Claim claims[] = {{"", 2000000000, 2000000000, MainJob::defaultParameters(4)},
                            {"widest", 2147483647, 1, MainJob::deblurParameters(true, false)},
                            {"tallest", 1, 2147483647, MainJob::deblurParameters(true, false)}};
    for (const Claim& c : claims) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Host host(productOptions());
        record(host, c.name);
        const HostImage img = image();
        host.setImage(img);
        host.setParametersText(c.tree);
        ImageShape s = shape(img);
        s.width = c.width;
        s.height = c.height;
        const Outcome o = run(host, s);
        EXPECT_EQ(o.exitStatus, 0);
        EXPECT_NE(o.result, 0);
        EXPECT_TRUE(contains(readFile(host.appLogPath()), "Memory insufficient."));
        // The host is told why, in the change record's error text.
        EXPECT_EQ(o.text, "Memory insufficient.");
        EXPECT_EQ(host.output().pixels, img.pixels);
    }
}

// Documents wider than the 16-bit rectangles hold: Start writes the result
// and leaves no rectangle asked for, in the 32-bit fields the change record of
// such a document carries too; a host would otherwise ask to continue for
// ever. The long, thin ones run in Radial Blur as in Motion Blur (the polar
// grid of the whole image around its centre would hold a few thousand
// million samples): written, to their far ends. The long rows run in the
// release pass (BigDocumentsLong).
void HostileHost::runBigDocuments(bool longRuns)
{
    for (const BigDocument& d : kBigDocuments) {
        if (d.longRun != longRuns)
            continue;
        SCOPED_TRACE(d.name);
        HostOptions o = productOptions();
        if (d.longRun) {
            o.pad.capacity = 4u << 20;      // a long run is not recorded
            o.answerTimeoutMillis = 300000; // a whole 20-megapixel blur on a busy machine
        }
        Host host(o);
        if (!d.longRun)
            record(host);
        const HostImage img = image(d.width, d.height, d.planes);
        host.setImage(img);
        host.setParametersText(d.tree);
        const Outcome out = run(host, shape(img, d.planes == 1 ? 1 : 3));
        EXPECT_EQ(out.exitStatus, 0);
        ASSERT_EQ(out.result, 0) << readFile(host.appLogPath());
        EXPECT_EQ(out.rects, (std::array<std::int32_t, 12>{}));
        const HostImage& res = host.output();
        ASSERT_EQ(res.pixels.size(), img.pixels.size());
        // Changed near both ends of every row band.
        const std::size_t row = std::size_t(d.width) * std::size_t(d.planes), edge = 64 * std::size_t(d.planes);
        for (int y = 0; y < d.height; y += 64) {
            const std::size_t at = std::size_t(y) * row;
            EXPECT_FALSE(std::equal(img.pixels.begin() + long(at), img.pixels.begin() + long(at + edge),
                                    res.pixels.begin() + long(at)))
                << "row " << y << " left end";
            EXPECT_FALSE(std::equal(img.pixels.begin() + long(at + row - edge), img.pixels.begin() + long(at + row),
                                    res.pixels.begin() + long(at + row - edge)))
                << "row " << y << " right end";
        }
    }
}

TEST_F(HostileHost, BigDocumentsEnd) { runBigDocuments(false); }
TEST_F(HostileHost, BigDocumentsLong) { runBigDocuments(true); }

// The parameters handle answers 296 bytes, then shrinks to 8 before the lock
// asks again: the record is not used, the host's 8 bytes come back as they were.
TEST_F(HostileHost, ParametersHandleShrinkingBeforeTheLockIsNotUsed)
{
    Host host(productOptions());
    record(host);
    std::uint64_t params = 0;
    int sizeAnswers = 0;
    host.setHandleHook([&](std::int32_t code, std::uint64_t h, std::vector<unsigned char>& contents) {
        if (code == S2M_NewPIHandle && params == 0)
            params = h;
        // Prepare makes the record (one size answer, for its lock); Start
        // checks the size and then locks: its lock's answer is 8.
        if (code == S2M_GetPIHandleSize && h == params && ++sizeAnswers == 3)
            contents.resize(8);
    });
    const HostImage img = image();
    host.setImage(img);
    // Blur_AI (bytes 4 to 7 of the record) would be written from the tree.
    std::string tree = MainJob::defaultParameters(4);
    tree += "z\n{\n    v 7\n    n skSg\n    t long\n    f 0\n}\n";
    host.setParametersText(tree);
    const Outcome o = run(host, shape(img));
    EXPECT_EQ(o.exitStatus, 0);
    EXPECT_EQ(o.result, 0);
    EXPECT_GE(sizeAnswers, 3);
    const std::vector<unsigned char> defaults{0, 1, 0, 0, 6, 0, 0, 0}; // Use_AI, Use_TA, Blur_AI 6
    EXPECT_EQ(host.handles()[params], defaults);
    EXPECT_TRUE(contains(readFile(host.appLogPath()), "fewer than a record"));
}

// The title and the profile handles shrink between the size answer and the
// lock: only what is held is read.
TEST_F(HostileHost, TitleAndProfileAreReadOnlyAsFarAsHeld)
{
    Host host(testEntryOptions());
    record(host);
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    ASSERT_GT(icc.size(), 200);
    const std::uint64_t profile = host.newHandle({icc.begin(), icc.end()});
    host.setTitle(std::string(64, 't'));
    std::map<std::uint64_t, int> sizeAnswers;
    host.setHandleHook([&](std::int32_t code, std::uint64_t h, std::vector<unsigned char>& contents) {
        // The first answer is the whole handle, every later one a part.
        if (code == S2M_GetPIHandleSize && ++sizeAnswers[h] == 2)
            contents.resize(h == profile ? contents.size() / 2 : 4);
    });
    ImageShape s = shape(image());
    s.iccProfile = profile;
    s.iccProfileSize = icc.size();
    host.launch();
    auto start = [&](std::int64_t data) {
        const Reply r = host.selector(M2S_Start, makeFilterRecord(s, data));
        ChangeRecordMsg c;
        std::memcpy(c.raw, r.payload.data(), sizeof c.raw);
        return std::string(reinterpret_cast<const char*>(c.raw + 137), c.raw[136]);
    };
    EXPECT_EQ(start(0x717), "tttt");
    // Read whole at its one lock: sRGB stands for the working RGB profile.
    EXPECT_EQ(start(0x1CD).rfind("profile RGB ", 0), 0u);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

// Host parameter text that names a file, or holds any other directive, or
// nests deeper than the limit is refused as a broken tree: the run goes on
// from the record, and nothing of the named file is read.
TEST_F(HostileHost, DirectivesAndDeepTreesAreRefused)
{
    const std::filesystem::path included = dir_ / "more.info";
    std::ofstream(included) << MainJob::defaultParameters(4);
    std::string deep;
    for (int i = 0; i < 17; ++i)
        deep += "a {\n";
    deep += std::string(17, '}');
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"include", "#include \"" + included.string() + "\"\n", true},
        {"indented include", "z\n{\n   #include \"" + included.string() + "\"\n}\n", true},
        {"other directive", "#pragma once\n", true},
        {"17 levels", deep, true},
        {"16 levels", deep.substr(4, deep.size() - 5), false},
        {"braces in strings and words", "z \"{{{{{{{{{{{{{{{{{{\"\nw a{{{{{{{{{{{{{{{{{{{{\n", false},
    };
    for (const Case& c : cases) {
        Host host(productOptions());
        record(host, c.name);
        const HostImage img = image(8, 8);
        host.setImage(img);
        host.setParametersText(c.text);
        const Outcome o = run(host, shape(img));
        EXPECT_EQ(o.exitStatus, 0) << c.name;
        EXPECT_EQ(o.result, 0) << c.name;
        const std::string log = readFile(host.rpcLogPath());
        EXPECT_EQ(contains(log, "read_parameters_from_host : ptree_error caught,"), c.refused) << c.name;
        // The run used the record (deblur), not the motion settings of the file.
        EXPECT_FALSE(contains(host.parametersText(), "BlurMotion")) << c.name;
    }
}

// Two million levels (8 MB of text) would overflow the stack when the tree is
// destroyed; the text is refused before any tree is built.
TEST_F(HostileHost, TreeNestedMillionsDeepEndsNothing)
{
    Host host(productOptions());
    record(host);
    const HostImage img = image(8, 8);
    host.setImage(img);
    std::string text;
    text.reserve(6u << 20);
    for (int i = 0; i < 2000000; ++i)
        text += "a {";
    host.setParametersText(text);
    const Outcome o = run(host, shape(img));
    EXPECT_EQ(o.exitStatus, 0);
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(contains(readFile(host.rpcLogPath()), "nested too deeply"));
}

// The host breaks off while Start holds the parameter record locked: the
// unlock is skipped (a second exception would abort the process) and the glue
// loop ends with its alert and status 15.
TEST_F(HostileHost, BrokenAnswersMidStartEndWithStatus15)
{
    struct Case {
        const char* name;
        std::int32_t at; // the callback the host breaks off at
        std::function<void(Host&)> breakOff;
        const char* alert;
    };
    const Case cases[] = {
        {"host fatal", S2M_ParametersFromHost, [](Host& h) { h.setHostFatal(); }, "Fatal error in host process"},
        {"stop", S2M_ParametersFromHost, [](Host& h) { h.answer(M2S_Stop); }, "SimpleMsgBase::load failed"},
        {"wrong code", S2M_GetRectData, [](Host& h) { h.answer(M2S_Void); }, "message_code() == M2S_DataStream"},
    };
    for (const Case& c : cases) {
        Host host(productOptions());
        record(host, c.name);
        const HostImage img = image(8, 8);
        host.setImage(img);
        host.setParametersText(MainJob::defaultParameters(4));
        host.setCallbackHook([&](std::int32_t code) {
            if (code != c.at)
                return true;
            c.breakOff(host);
            return false;
        });
        const Outcome o = run(host, shape(img));
        EXPECT_EQ(o.exitStatus, 15) << c.name;
        const std::string log = readFile(host.rpcLogPath());
        EXPECT_TRUE(contains(log, c.alert)) << c.name;
        EXPECT_TRUE(contains(log, "unlocking a host handle skipped")) << c.name;
    }
}

// The master raises the payload capacity after Init and sends a block larger
// than the pad: refused as a protocol error, never copied.
TEST_F(HostileHost, CapacityRaisedAfterInitIsRefused)
{
    Host host(productOptions());
    record(host);
    const HostImage img = image(8, 8);
    host.setImage(img);
    host.setCallbackHook([&](std::int32_t code) {
        if (code != S2M_ParametersFromHost)
            return true;
        const std::uint32_t claimed = 3u << 20; // the pad holds 4 KiB
        Msg8 length;
        length.set<std::uint32_t>(4, claimed);
        host.answer(M2S_Int32, &length, sizeof length);
        host.awaitSlave(); // S2M_ClearToSend
        host.raiseCapacity(RpcMsgPad::MaxDataSize);
        const char block[16] = "z { v 1 }";
        host.answer(M2S_DataStream, block, sizeof block, claimed);
        return false;
    });
    const Outcome o = run(host, shape(img));
    EXPECT_EQ(o.exitStatus, 15);
    EXPECT_TRUE(contains(readFile(host.rpcLogPath()), "exceeds the mapped"));
}

// The host names a FIFO, a folder or a device as the RPC log or the
// application log: the process does not open it (a FIFO's open would wait
// for a reader, and the host for the first message, for ever), says so on
// stderr and runs as with no log file.
TEST_F(HostileHost, LogPathsThatAreNoRegularFilesAreNotOpened)
{
    struct Case {
        const char* name;
        bool rpcLog; // else the application log
        enum { Fifo, Folder, Device } kind;
        const char* said;
    };
    const Case cases[] = {{"rpc log fifo", true, Case::Fifo, "is not a regular file: not opened"},
                          {"rpc log folder", true, Case::Folder, "is not a regular file: not opened"},
                          {"app log fifo", false, Case::Fifo, "(not a regular file)"},
                          {"app log device", false, Case::Device, "(not a regular file)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions o = productOptions();
        o.stderrPath = (dir_ / "stderr.txt").string();
        o.answerTimeoutMillis = 15000;
        Host host(o);
        const std::string path = c.rpcLog ? host.rpcLogPath() : host.appLogPath();
        std::unique_ptr<UnblockedFifo> fifo;
        if (c.kind == Case::Fifo) {
            fifo = std::make_unique<UnblockedFifo>(path, std::chrono::seconds(10));
            ASSERT_TRUE(fifo->made());
        } else if (c.kind == Case::Folder) {
            std::filesystem::create_directory(path);
        } else {
            std::filesystem::create_symlink("/dev/null", path);
        }
        const HostImage img = image(8, 8);
        host.setImage(img);
        host.setParametersText(MainJob::defaultParameters(4));
        const Outcome o2 = run(host, shape(img));
        EXPECT_EQ(o2.exitStatus, 0);
        EXPECT_EQ(o2.result, 0);
        if (fifo)
            EXPECT_FALSE(fifo->unblocked());
        const std::string said = readFile(o.stderrPath);
        EXPECT_TRUE(contains(said, path) && contains(said, c.said)) << said;
        // The other log is written as ever.
        EXPECT_FALSE(readFile(c.rpcLog ? host.appLogPath() : host.rpcLogPath()).empty());
        fifo.reset();
        std::filesystem::remove_all(path);
    }
}

// In spin mode the slave wakes the master once when it leaves, as it does
// through the semaphore.
TEST_F(HostileHost, SpinModeSlaveSaysFarewell)
{
    HostOptions o = testEntryOptions();
    o.pad.spin = true;
    Host host(o);
    host.launch();
    ASSERT_EQ(host.about().code, S2M_Return);
    EXPECT_EQ(host.finishExchange(), 0);
    EXPECT_EQ(host.pad().view().flag_master(), 1);
}

} // namespace
