// GetString of the action descriptor suite against a master whose byte count
// exceeds the caller's buffer: only the buffer is written.
#include <gtest/gtest.h>

#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/ActionSuites.h"
#include "rpc/ScriptedMaster.h"

#include <cstring>

using namespace Veltrin;
using namespace Veltrin::RPC;

namespace {

struct GetStringCase {
    const char* name;
    std::uint32_t maxLength;
    std::string masterText; // the bytes the master streams (count = their number)
    std::int16_t result;
    std::string expected; // the caller's 16-byte buffer afterwards ('~' = untouched)
};

class GetString : public ::testing::TestWithParam<GetStringCase> {};

TEST_P(GetString, WritesAtMostTheBuffer)
{
    const GetStringCase c = GetParam();
    Testing::ScriptedMaster master(4096);
    ByteRecord<24> reply;
    reply.set<std::int16_t>(8, c.result);
    reply.set<std::uint32_t>(16, std::uint32_t(c.masterText.size()));
    master.push({M2S_ActionDescriptorProcs_GetStringReply, {reply.raw, reply.raw + 24}});
    // The characters follow the second request, only after a result of 0.
    if (c.result == 0)
        master.push({M2S_DataStream, {c.masterText.begin(), c.masterText.end()}});
    RpcSlaveBroker::attach(master.pad(), master.length(), master.padSignals(), [] { return true; });

    char buffer[16 + 8];
    std::memset(buffer, '~', sizeof buffer); // 8 guard bytes after the caller's 16
    auto* descriptor = reinterpret_cast<Glue::PIActionDescriptor>(std::uintptr_t(0xD0000010));
    const Glue::SPErrT err = Glue::actionDescriptorSuite()->GetString(descriptor, 0x6E616D65, buffer, c.maxLength);
    EXPECT_EQ(err, c.result);
    EXPECT_EQ(std::string(buffer, 16), c.expected);
    EXPECT_EQ(std::string(buffer + 16, 8), std::string(8, '~'));
    // The reply, then the stream or (after an error) the script's end: the
    // second request was sent either way, and nothing after it.
    EXPECT_EQ(master.delivered(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GetString,
    ::testing::Values(GetStringCase{"LongerThanTheBuffer", 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0,
                                    std::string("ABCDEFG\0~~~~~~~~", 16)},
                      GetStringCase{"LongerThanAllOfIt", 16, std::string(64, 'x'), 0, std::string(15, 'x') + '\0'},
                      GetStringCase{"TerminatedAndCut", 5, std::string("lumidor-text\0", 13), 0,
                                    std::string("lumi\0~~~~~~~~~~~", 16)},
                      GetStringCase{"Fits", 16, std::string("abc\0", 4), 0, std::string("abc\0\0~~~~~~~~~~~", 16)},
                      GetStringCase{"NoRoom", 0, "abc", 0, std::string(16, '~')},
                      GetStringCase{"ErrorSendsNothing", 16, "ignored", -1715, std::string(16, '~')}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
