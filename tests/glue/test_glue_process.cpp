// Drives the real lumidor process through the stand-in host.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "StandinHost.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Veltrin::StandinHost;
using namespace Veltrin::RPC;

namespace {

// Each test starts the lumidor executable under a StandinHost, sends it messages through the
// message pad, and judges it by its replies, the callbacks it made, its exit status and the text
// in its RPC log. The GlueProcess fixture supplies the options, which have to be final before the
// host is built from them. The tests end the process, by finishExchange, a final command or a
// failure, before they read the log. Filter records carry a data value that the test entry raises
// by one in its answer, or takes as a request for a special scenario (0x4A7, 0xD5, 0x717, 0xBAD).
const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

class GlueProcess : public ::testing::Test {
protected:
    // Returned by value, so a test can change its own copy (spin mode, pad version, master pid)
    // without touching the defaults of the others.
    HostOptions options() const
    {
        HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.testEntry = true;
        // Index 2 is the test entry. It is accepted only while tests are enabled: the
        // TestEntryOutsideTests row adds LUMIDOR_TEST=0 and expects this same index to be refused.
        o.entryIndex = 2;
        o.environment = {"VELTRIN_UNATTENDED=1", "VELTRIN_RPC_LOG=1"};
        return o;
    }
    // A file that cannot be opened gives an empty string, not an exception, so a missing log shows
    // up as a failed search for the expected text.
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Reads the 64-bit data value at bytes 8 to 15 of a reply. The payload is plain bytes, hence
    // memcpy and no pointer cast. The length is not checked here, so the payload must hold at
    // least 16 bytes.
    static std::int64_t dataOf(const Reply& r)
    {
        std::int64_t d;
        std::memcpy(&d, r.payload.data() + 8, 8);
        return d;
    }
    // The 16-bit result follows the data value, at bytes 16 and 17, so the payload must hold at
    // least 18 bytes.
    static std::int16_t resultOf(const Reply& r)
    {
        std::int16_t v;
        std::memcpy(&v, r.payload.data() + 16, 2);
        return v;
    }

    // Googletest builds a new fixture for each test, so each gets its own folder. As a member it
    // outlives the StandinHost, a local of the test body.
    ScratchDir dir_{"lumidor-glue"};
};

TEST_F(GlueProcess, FilterRunThroughEverySelector)
{
    StandinHost host(options());
    host.launch();
    ImageShape image;
    image.width = 100;
    image.height = 70;
    image.planes = 4;
    std::int64_t data = 10;
    // The data value threads the calls together: from 10 it becomes 11 after Parameters, 12 after
    // Prepare, 13 after Start, and 14 and 15 after the two Continue calls. A skipped or repeated
    // call would break the chain.
    for (std::int32_t code : {M2S_Parameters, M2S_Prepare, M2S_Start, M2S_Continue, M2S_Continue}) {
        const Reply r = host.selector(code, makeFilterRecord(image, data));
        // The code and size are asserted, not just expected, because the reads below use fixed
        // offsets into the payload.
        ASSERT_EQ(r.code, S2M_Return);
        ASSERT_EQ(r.payload.size(), 392u);
        EXPECT_EQ(dataOf(r), data + 1);
        EXPECT_EQ(resultOf(r), 0);
        if (code == M2S_Prepare) {
            // The test entry asks for the filter rectangle on all planes as output.
            ChangeRecordMsg c;
            std::memcpy(c.raw, r.payload.data(), 392);
            // The rectangle starts at offset 52 with 32-bit fields, bottom at 8 and right at 12
            // bytes from its start, so an image 100 wide and 70 high gives 70 first and then 100.
            EXPECT_EQ(c.get<std::int32_t>(52 + 8), 70);   // out bottom
            EXPECT_EQ(c.get<std::int32_t>(52 + 12), 100); // out right
            // The last plane counted from 0, so four planes give 3.
            EXPECT_EQ(c.get<std::int16_t>(70), 3);        // outHiPlane
        }
        // Hands the answer on as the next record's data, as a host carries it from one selector to
        // the next.
        data = dataOf(r);
    }
    // Start reported progress twice and tested abort once.
    EXPECT_EQ(host.callbacks(), (std::vector<std::int32_t>{S2M_ProgressProc, S2M_AbortProc, S2M_ProgressProc}));
    const Reply fin = host.selector(M2S_Finish, makeFilterRecord(image, data));
    EXPECT_EQ(fin.code, S2M_Return);
    EXPECT_EQ(host.finishExchange(), 0);
    const std::string log = readFile(host.rpcLogPath());
    // These lines belong to the end of the process, so the log is read only after finishExchange
    // has returned.
    EXPECT_NE(log.find("Slave: ~State_Active - 2"), std::string::npos);
    EXPECT_NE(log.find("work_as_slave: machine terminated"), std::string::npos);
}

// No Finish or Stop is sent here: after its 24-byte answer, 41 raised to 42, the process ends its
// side of the exchange by itself.
TEST_F(GlueProcess, AboutEndsTheExchange)
{
    StandinHost host(options());
    host.launch();
    const Reply r = host.about(41);
    ASSERT_EQ(r.code, S2M_Return);
    ASSERT_EQ(r.payload.size(), 24u);
    EXPECT_EQ(dataOf(r), 42);
    EXPECT_EQ(host.finishExchange(), 0);
}

TEST_F(GlueProcess, SpinModeRunsLikeSemaphores)
{
    HostOptions o = options();
    // The mode is part of the pad, so it has to be set before the host is constructed from the
    // options.
    o.pad.spin = true;
    StandinHost host(o);
    host.launch();
    EXPECT_EQ(host.selector(M2S_Parameters, makeFilterRecord({})).code, S2M_Return);
    EXPECT_EQ(host.selector(M2S_Start, makeFilterRecord({})).code, S2M_Return);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

// A user abort travels back as result -128 inside an ordinary answer. The process stays alive,
// which the Stop with exit status 0 confirms.
TEST_F(GlueProcess, AbortAtStartGivesMinus128)
{
    StandinHost host(options());
    host.launch();
    host.setAbort(true);
    const Reply r = host.selector(M2S_Start, makeFilterRecord({}));
    EXPECT_EQ(resultOf(r), -128);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

TEST_F(GlueProcess, HandleLockedTwiceLoadsAndStoresOnce)
{
    StandinHost host(options());
    host.launch();
    // Data 0x4A7 makes the test entry run its handle scenario during Start.
    const Reply r = host.selector(M2S_Start, makeFilterRecord({}, 0x4A7));
    ASSERT_EQ(r.code, S2M_Return);
    EXPECT_EQ(resultOf(r), 0);
    const auto& calls = host.callbacks();
    // The entry's nested locks must reach the host as a single load and a single store: one Lock,
    // one Unlock and one Dispose callback in the whole run.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_LockPIHandle), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_UnlockPIHandle), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_DisposePIHandle), 1);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

TEST_F(GlueProcess, HandleContentsReachTheMaster)
{
    StandinHost host(options());
    host.launch();
    std::vector<unsigned char> stored;
    // The contents are copied when the dispose callback arrives, while the host still lists the
    // handle. Returning true lets the host serve the callback as usual. Without a dispose, stored
    // stays empty and the comparison below fails.
    host.setCallbackHook([&](std::int32_t code) {
        if (code == S2M_DisposePIHandle && !host.handles().empty())
            stored = host.handles().begin()->second;
        return true;
    });
    host.selector(M2S_Start, makeFilterRecord({}, 0x4A7));
    EXPECT_EQ(std::string(stored.begin(), stored.end()), "lumidor-handle!!");
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

TEST_F(GlueProcess, DescriptorSuiteRoundTrips)
{
    StandinHost host(options());
    host.launch();
    // The test entry cuts a 13-byte text to its 5-byte buffer and checks the guard bytes.
    const Reply r = host.selector(M2S_Start, makeFilterRecord({}, 0xD5));
    ASSERT_EQ(r.code, S2M_Return);
    EXPECT_EQ(resultOf(r), 0);
    // Skips the progress, abort and progress callbacks that Start makes in every scenario, leaving
    // those of the descriptor suite.
    const std::vector<std::int32_t> tail(host.callbacks().begin() + 3, host.callbacks().end());
    // The order counts too: one callback code serves both acquire and release, so it must appear
    // first and last, with Free before the release.
    EXPECT_EQ(tail,
              (std::vector<std::int32_t>{S2M_AcquireOrReleaseSuite, S2M_ActionDescriptorProcs_Make,
                                         S2M_ActionDescriptorProcs_PutInteger, S2M_ActionDescriptorProcs_PutString,
                                         S2M_ActionDescriptorProcs_GetString, S2M_ActionDescriptorProcs_GetInteger,
                                         S2M_ActionDescriptorProcs_Free, S2M_AcquireOrReleaseSuite}));
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

// The flag disposed is separate from expected because an empty title has two causes: an empty
// handle, which still has to be disposed of, and no title property, where there is no handle at
// all. The name becomes the test's suffix and must be unique within the suite.
struct TitleCase {
    const char* name;
    std::optional<std::string> hostTitle; // none: the host has no title property
    std::string expected;
    bool disposed; // a handle came back and was disposed of
};

class DocumentTitle : public GlueProcess, public ::testing::WithParamInterface<TitleCase> {};

// The test entry answers the title as its error text (the counted string at 136).
TEST_P(DocumentTitle, ComesThroughTheProcess)
{
    const TitleCase c = GetParam();
    StandinHost host(options());
    host.setTitle(c.hostTitle);
    host.launch();
    const Reply r = host.selector(M2S_Start, makeFilterRecord({}, 0x717));
    ASSERT_EQ(r.code, S2M_Return);
    ASSERT_EQ(r.payload.size(), 392u);
    // Byte 136 holds the length and the text starts at 137. The length counts bytes, not
    // characters: "doc" gives 3, while the 12 characters of "Straße 7.tif" give 13 in UTF-8.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.payload.data() + 137), r.payload[136]), c.expected);
    const auto& calls = host.callbacks();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_PropertyProcs_Get), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_DisposePIHandle), c.disposed ? 1 : 0);
    // An empty handle is disposed of without ever being locked, so this count depends on the text
    // and not on disposed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), S2M_LockPIHandle), c.expected.empty() ? 0 : 1);
    EXPECT_TRUE(host.handles().empty()); // the title handle did not stay behind
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

// The explicit length 8 keeps the zero byte and "junk" in the host's title. Built from the literal
// alone, the string would already end at "doc" and the cut would go untested.
INSTANTIATE_TEST_SUITE_P(Titles, DocumentTitle,
                         ::testing::Values(TitleCase{"Utf8", std::string("Straße 7.tif"), "Straße 7.tif", true},
                                           TitleCase{"TerminatedByZero", std::string("doc\0junk", 8), "doc", true},
                                           TitleCase{"EmptyHandle", std::string(), "", true},
                                           TitleCase{"None", std::nullopt, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlueProcess, AutomationAnswer)
{
    StandinHost host(options());
    host.launch();
    AutomationMsg m;
    Reply r = host.command(M2S_Automation, &m, sizeof m);
    ASSERT_EQ(r.code, S2M_AutomationReturn);
    // Checked before the memcpy below, which reads a whole AutomationReturnMsg from the payload.
    ASSERT_EQ(r.payload.size(), 48u);
    AutomationReturnMsg a;
    std::memcpy(&a, r.payload.data(), sizeof a);
    EXPECT_EQ(a.descriptor, 0);
    EXPECT_EQ(a.hasActionParams, 0);
    EXPECT_EQ(a.recordInfo, 0);
    EXPECT_EQ(a.result, 0);

    // The first round shows that zeros come back as zeros. Nonzero values in the same message now
    // prove that the answer echoes the request.
    m.hasActionParams = 1;
    m.descriptor = 0x55AA;
    m.recordInfo = 2;
    r = host.command(M2S_Automation, &m, sizeof m);
    std::memcpy(&a, r.payload.data(), sizeof a);
    EXPECT_EQ(a.descriptor, 0x55AA);
    EXPECT_EQ(a.hasActionParams, 1);
    EXPECT_EQ(a.recordInfo, 2);
    // Automation returns to idle: a filter selector is still accepted.
    EXPECT_EQ(host.selector(M2S_Parameters, makeFilterRecord({})).code, S2M_Return);
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
}

TEST_F(GlueProcess, ExitStatusWithoutArgumentsIs255)
{
    HostOptions o = options();
    o.passPaths = false;
    StandinHost host(o);
    // Tests whose process fails at its start use launchOnly with waitExit, since no exchange
    // follows.
    host.launchOnly();
    EXPECT_EQ(host.waitExit(20000), 255);
}

TEST_F(GlueProcess, StopFirstExitsWithZero)
{
    StandinHost host(options());
    host.launch();
    EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
    EXPECT_TRUE(host.callbacks().empty());
}

// An alien call ends the process quietly with status 0, unlike the unexpected code in
// UnknownCommandCode, which ends it with 15.
TEST_F(GlueProcess, AlienCallEndsWithoutAnswer)
{
    StandinHost host(options());
    host.launch();
    EXPECT_EQ(host.sendAndWaitExit(M2S_AlienCall), 0);
}

// One way to spoil the start: setup alters a copy of the normal options, and logged is searched
// for as a part of the log, not as a whole line.
struct BadStart {
    const char* name;
    std::function<void(HostOptions&)> setup;
    const char* logged; // the error text that reaches the RPC log
};

class GlueProcessFails : public GlueProcess, public ::testing::WithParamInterface<BadStart> {};

TEST_P(GlueProcessFails, WithStatus15)
{
    HostOptions o = options();
    GetParam().setup(o);
    StandinHost host(o);
    host.launchOnly();
    // Every row ends with the same status 15, so only the log text below tells whether the
    // intended cause was hit.
    EXPECT_EQ(host.waitExit(20000), 15);
    EXPECT_NE(readFile(host.rpcLogPath()).find(GetParam().logged), std::string::npos) << readFile(host.rpcLogPath());
}

// Builds an init message: the size word, the entry index, then zeros up to size. The result never
// gets shorter than 8 bytes, so both words survive a smaller size. With (12, 2) it is 12 bytes
// long and the index is valid, which leaves the size as the only reason for refusal.
std::vector<unsigned char> initBytes(std::uint32_t size, std::int32_t index)
{
    std::vector<unsigned char> b(12, 0);
    std::memcpy(b.data(), &size, 4);
    std::memcpy(b.data() + 4, &index, 4);
    b.resize(std::max<std::uint32_t>(size, 8));
    return b;
}

// Each row changes one thing only. Indexes 7 and -1 lie on both sides of the valid range, and
// versions 4 and 6 on both sides of the expected 5.
INSTANTIATE_TEST_SUITE_P(
    BadInit, GlueProcessFails,
    ::testing::Values(
        BadStart{"InitSizeWord", [](HostOptions& o) { o.initPayload = initBytes(12, 2); },
                 "SimpleMsgBase::load failed -- invalid size"},
        BadStart{"InitIndexUndefined", [](HostOptions& o) { o.entryIndex = 7; }, "Invalid entry point index 7"},
        BadStart{"InitIndexNegative", [](HostOptions& o) { o.entryIndex = -1; }, "Invalid entry point index -1"},
        BadStart{"TestEntryOutsideTests", [](HostOptions& o) { o.environment.push_back("LUMIDOR_TEST=0"); },
                 "Invalid entry point index 2"},
        BadStart{"NotInitFirst", [](HostOptions& o) { o.initCode = M2S_Parameters; }, "Error connecting to master"},
        BadStart{"Version4", [](HostOptions& o) { o.pad.version = 4; }, "Incompatible RpcDataVersion 4 [expected:5]"},
        BadStart{"Version6", [](HostOptions& o) { o.pad.version = 6; }, "Incompatible RpcDataVersion 6 [expected:5]"},
        BadStart{"PadShorterThanCapacity", [](HostOptions& o) { o.pad.fileLength = 41 + 1024; },
                 "Message pad is smaller than its header claims"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlueProcess, UnknownCommandCode)
{
    StandinHost host(options());
    host.launch();
    // M2S_Void is a proper answer to a progress callback, but not a command for an idle process.
    EXPECT_EQ(host.sendAndWaitExit(M2S_Void), 15);
    EXPECT_NE(readFile(host.rpcLogPath()).find("Unexpected message id = 11"), std::string::npos);
}

TEST_F(GlueProcess, ShortSelectorRecord)
{
    StandinHost host(options());
    host.launch();
    FilterRecordMsg m = makeFilterRecord({});
    // Sends only the first 300 bytes of the record, fewer than the 392 a full one has.
    EXPECT_EQ(host.sendAndWaitExit(M2S_Parameters, &m, 300), 15);
    EXPECT_NE(readFile(host.rpcLogPath()).find("SimpleMsgBase::load failed -- small buffer"), std::string::npos);
}

TEST_F(GlueProcess, SelectorWhileServingIsNotPossibleButWrongReplyIs)
{
    StandinHost host(options());
    host.launch();
    // Answer the progress callback with a code it does not expect.
    host.setCallbackHook([&](std::int32_t code) {
        if (code != S2M_ProgressProc)
            return true;
        // The message has to be in the pad before postSlave wakes the process. Returning false
        // then keeps the host from answering the same callback a second time.
        host.pad().write(M2S_Boolean, nullptr, 0);
        host.pad().postSlave();
        return false;
    });
    try {
        host.selector(M2S_Start, makeFilterRecord({}));
        // Reached only if selector returns. The expected way out is SlaveExited, thrown when the
        // process ends instead of answering.
        FAIL() << "the slave answered";
    } catch (const SlaveExited& e) {
        EXPECT_EQ(e.status, 15);
    }
    EXPECT_NE(readFile(host.rpcLogPath()).find("message_code() == M2S_Void"), std::string::npos);
}

TEST_F(GlueProcess, EntryPointFailure)
{
    StandinHost host(options());
    host.launch();
    try {
        // Data 0xBAD makes the test entry fail on purpose. The error ends the process with 15 and
        // is not turned into a result in a reply.
        host.selector(M2S_Prepare, makeFilterRecord({}, 0xBAD));
        FAIL() << "the slave answered";
    } catch (const SlaveExited& e) {
        EXPECT_EQ(e.status, 15);
    }
    EXPECT_NE(readFile(host.rpcLogPath()).find("test entry: failure requested"), std::string::npos);
}

TEST_F(GlueProcess, MasterKilledWhileSlaveWaitsGivesOne)
{
    // The pad names a separate process as the master; it dies while the
    // slave waits for the answer to its progress callback.
    const pid_t master = ::fork();
    // The child only waits to be killed. It leaves by _exit, so it never runs the parent's exit
    // handlers or the remaining tests.
    if (master == 0) {
        ::pause();
        ::_exit(0);
    }
    HostOptions o = options();
    o.pad.masterPid = master;
    StandinHost host(o);
    host.launch();
    host.setCallbackHook([&](std::int32_t code) {
        // Killing alone is not enough: until waitpid reaps it, the child remains a zombie and its
        // pid still exists.
        if (code == S2M_ProgressProc) {
            ::kill(master, SIGKILL);
            ::waitpid(master, nullptr, 0);
            // No answer is given, so the process goes on waiting and has to notice the loss of its
            // master by itself.
            return false;
        }
        return true;
    });
    try {
        host.selector(M2S_Start, makeFilterRecord({}));
        FAIL() << "the slave answered";
    } catch (const SlaveExited& e) {
        // Status 1 sets a lost master apart from the 15 of protocol and entry point errors.
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_NE(readFile(host.rpcLogPath()).find("host is not running anymore"), std::string::npos);
}

} // namespace
