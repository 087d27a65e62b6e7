// The parameter tree between the stand-in host and the real process, through
// the descriptor-parameter procedures, kept by the host so a run can be replayed.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "StandinHost.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace Veltrin::StandinHost;
using namespace Veltrin::RPC;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";

class ParameterTransport : public ::testing::Test {
protected:
    // One Start run; returns the change record and leaves the host's text in `text`.
    ChangeRecordMsg run(std::string& text, std::int64_t data, std::uint64_t descriptor)
    {
        HostOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.testEntry = true;
        o.entryIndex = 2;
        o.environment = {"VELTRIN_UNATTENDED=1", "VELTRIN_RPC_LOG=0"};
        StandinHost host(o);
        host.setParametersText(text);
        host.launch();
        ImageShape layout;
        layout.descriptorParameters = true;
        layout.descriptor = descriptor;
        const Reply r = host.selector(M2S_Start, makeFilterRecord(layout, data));
        EXPECT_EQ(host.sendAndWaitExit(M2S_Stop), 0);
        text = host.parametersText();
        ChangeRecordMsg c;
        if (r.payload.size() == 392)
            std::memcpy(c.raw, r.payload.data(), 392);
        return c;
    }
    ScratchDir dir_{"lumidor-params"};
};

TEST_F(ParameterTransport, WrittenTreeReachesTheHostAndReplays)
{
    std::string text = "z\n{\n    v 41\n    n sKRa\n    t long\n    f 0\n}\n";
    ChangeRecordMsg c = run(text, 0x9A1, 0x77);
    EXPECT_EQ(c.get<std::uint64_t>(128), StandinHost::StoredDescriptor);
    EXPECT_NE(text.find("v 42"), std::string::npos) << text;
    EXPECT_NE(text.find("n sKRa"), std::string::npos);
    EXPECT_NE(text.find("t doub"), std::string::npos);
    EXPECT_NE(text.find("v 2.5"), std::string::npos);
    EXPECT_NE(text.find("v lumidor"), std::string::npos);
    EXPECT_NE(text.find("t bool"), std::string::npos);

    // The host keeps the text; the next run reads it back.
    run(text, 0x9A1, StandinHost::StoredDescriptor);
    EXPECT_NE(text.find("v 43"), std::string::npos) << text;
}

TEST_F(ParameterTransport, WithoutHostDescriptorNothingIsRead)
{
    std::string text = "z\n{\n    v 41\n    n sKRa\n    t long\n    f 0\n}\n";
    run(text, 0x9A1, 0);
    EXPECT_NE(text.find("v 1"), std::string::npos) << text;
}

TEST_F(ParameterTransport, EmptyTreeGoesAsAnEmptyText)
{
    std::string text = "z\n{\n    v 1\n}\n";
    run(text, 0x9A2, 0);
    EXPECT_EQ(text, "");
}

TEST_F(ParameterTransport, UnparsableHostTextReadsAsNoParameters)
{
    std::string text = "z\n{\n    v 41\n"; // unbalanced
    run(text, 0x9A1, 0x77);
    EXPECT_NE(text.find("v 1"), std::string::npos) << text;
}

} // namespace
