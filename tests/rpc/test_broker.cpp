// The slave broker against an in-process master on a real pad file.
#include <gtest/gtest.h>

#include "MasterPad.h"
#include "RPC/RpcErrors.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"

#include <filesystem>
#include <functional>
#include <numeric>
#include <thread>
#include <unistd.h>

using namespace Veltrin::RPC;
using Veltrin::StandinHost::MasterPad;
using Veltrin::StandinHost::PadLayout;

namespace {

// Fixture that owns the master's view of the pad and at most one master thread, while the slave
// broker under test runs on the test's own thread. A test calls open() before master(), because
// the thread works on *pad_.
class Broker : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The join comes first because the thread still uses *pad_, and because destroying or
        // reassigning a joinable std::thread ends the process. Tests that joined already skip it.
        if (master_.joinable())
            master_.join();
        RpcSlaveBroker::doneBroker();
        pad_.reset();
    }
    void open(PadLayout layout = {})
    {
        // The process id and this counter give each call its own path, so parallel runs and
        // repeated opens within one test do not meet in the same file.
        static int n = 0;
        layout.path = (std::filesystem::temp_directory_path() /
                       ("lumidor-broker-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
                          .string();
        // The pad has to exist before the broker opens it by path. It is stored in the member
        // first, so it can still be released when initBroker throws.
        pad_ = std::make_unique<MasterPad>(layout);
        RpcSlaveBroker::initBroker(layout.path.c_str());
    }
    // Runs the master's side on its own thread.
    void master(std::function<void(MasterPad&)> body)
    {
        master_ = std::thread([this, body] { body(*pad_); });
    }
    static std::vector<unsigned char> pattern(std::size_t n)
    {
        std::vector<unsigned char> v(n);
        // The shift breaks the 256-byte period of i * 7: byte 0 is 0 but byte 8192 is 1. Chunks
        // swapped or repeated in transit therefore show up in the comparison.
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<unsigned char>(i * 7 + (i >> 13));
        return v;
    }
    std::unique_ptr<MasterPad> pad_;
    std::thread master_;
};

TEST_F(Broker, RefusesOtherVersions)
{
    // One version on either side of the accepted 5, so neither an older nor a newer master gets
    // through.
    for (int version : {4, 6}) {
        PadLayout layout;
        layout.version = version;
        try {
            open(layout);
            FAIL() << "version " << version << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Incompatible RpcDataVersion " + std::to_string(version) + " [expected:5]");
        }
        // A refused open must leave nothing mapped; the clean-up here also lets the next version
        // start from a fresh broker and pad.
        RpcSlaveBroker::doneBroker();
        EXPECT_FALSE(RpcSlaveBroker::mapped());
        pad_.reset();
    }
}

TEST_F(Broker, RefusesAPadShorterThanItsCapacity)
{
    PadLayout layout;
    layout.capacity = 4096;
    layout.fileLength = 41 + 4095;
    EXPECT_THROW(open(layout), std::runtime_error);
}

TEST_F(Broker, SpinModeOpensNoSemaphore)
{
    PadLayout layout;
    layout.spin = true;
    open(layout);
    // The farewell wakes the master through its counter (taken here again).
    RpcSlaveBroker::post_master();
    // The post raises the counter to 1, and waitMaster(0) takes it back without waiting. Otherwise
    // the thread's wait below could be satisfied by this post before the slave had sent anything.
    EXPECT_EQ(pad_->view().flag_master(), 1);
    EXPECT_TRUE(pad_->waitMaster(0));
    master([](MasterPad& p) {
        ASSERT_TRUE(p.waitMaster(5000));
        p.write(M2S_Void, nullptr, 0);
        p.postSlave();
    });
    EXPECT_TRUE(RpcSlaveBroker::send_message(S2M_ProgressProc, nullptr, 0));
    // The answer stays in the pad after send_message returns, which is where its code is read
    // from.
    EXPECT_EQ(RpcSlaveBroker::message_code(), M2S_Void);
}

TEST_F(Broker, ZeroLengthSendsNoPayload)
{
    open();
    master([](MasterPad& p) {
        ASSERT_TRUE(p.waitMaster(5000));
        EXPECT_EQ(p.view().message_size(), 0u);
        EXPECT_EQ(p.view().message_code(), S2M_AbortProc);
        p.write(M2S_Boolean, nullptr, 0);
        p.postSlave();
    });
    // A real buffer with length 0 shows that the length, not the pointer, decides whether a
    // payload is sent.
    const char dummy[4] = {};
    RpcSlaveBroker::send_message(S2M_AbortProc, dummy, 0);
}

class BrokerStreams : public Broker, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(BrokerStreams, ReceivedInBlocks)
{
    PadLayout layout;
    layout.capacity = RpcMsgPad::MaxDataSize;
    open(layout);
    const std::uint64_t size = GetParam();
    const auto data = pattern(size);
    // The spare byte gives size 0 a real buffer to pass; the resize before the comparison cuts it
    // off again.
    std::vector<unsigned char> got(size + 1, 0);
    if (size == 0) {
        EXPECT_FALSE(RpcSlaveBroker::receive_data_block(got.data(), 0));
        return;
    }
    int clears = 0;
    const std::uint64_t block = RpcMsgPad::MaxDataSize;
    // The first block already lies in the pad when receiving starts. Only the later ones are
    // requested with S2M_ClearToSend, so the thread counts blocks from 1.
    pad_->write(M2S_DataStream, data.data(), std::uint32_t(std::min(size, block)), 0);
    master([&](MasterPad& p) {
        std::uint64_t sent = std::min(size, block);
        for (int i = 1; sent < size; ++i) {
            ASSERT_TRUE(p.waitMaster(5000));
            ASSERT_EQ(p.view().message_code(), S2M_ClearToSend);
            ++clears;
            const auto n = std::uint32_t(std::min(size - sent, block));
            p.write(M2S_DataStream, data.data() + sent, n, i);
            p.postSlave();
            sent += n;
        }
    });
    EXPECT_TRUE(RpcSlaveBroker::receive_data_block(got.data(), size));
    // The thread changes the clears counter without a lock, so it is joined before the counter is
    // read.
    master_.join();
    got.resize(size);
    EXPECT_EQ(got, data);
    // One request for each block after the first: 1 byte and MaxDataSize bytes both give 0,
    // MaxDataSize + 1 gives 1.
    EXPECT_EQ(clears, int((size - 1) / block));
}

TEST_P(BrokerStreams, SentInBlocks)
{
    PadLayout layout;
    layout.capacity = RpcMsgPad::MaxDataSize;
    open(layout);
    const std::uint64_t size = GetParam();
    const auto data = pattern(size);
    std::vector<unsigned char> got;
    std::vector<std::int32_t> blockNumbers;
    master([&](MasterPad& p) {
        // For size 0 the loop ends at once and nobody answers, so the slave must return without
        // waiting for the master.
        while (got.size() < size) {
            ASSERT_TRUE(p.waitMaster(5000));
            ASSERT_EQ(p.view().message_code(), S2M_DataStream);
            blockNumbers.push_back(p.view().block_number());
            got.insert(got.end(), p.view().payload(), p.view().payload() + p.view().message_size());
            // Every block but the last is answered with M2S_ClearToSend; the last gets M2S_Void,
            // the code the slave finds at the end.
            p.write(got.size() < size ? M2S_ClearToSend : M2S_Void, nullptr, 0);
            p.postSlave();
        }
    });
    static const unsigned char none = 0; // a zero-length stream from a real buffer
    EXPECT_TRUE(RpcSlaveBroker::send_data_block(size ? data.data() : &none, size));
    master_.join();
    EXPECT_EQ(got, data);
    // Rounds up to whole blocks: size 0 expects no block numbers, MaxDataSize + 1 expects 0 and 1.
    std::vector<std::int32_t> expected(std::size_t((size + RpcMsgPad::MaxDataSize - 1) / RpcMsgPad::MaxDataSize));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(blockNumbers, expected);
    if (size) {
        EXPECT_EQ(RpcSlaveBroker::message_code(), M2S_Void);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrokerStreams,
                         ::testing::Values(0, 1, RpcMsgPad::MaxDataSize, RpcMsgPad::MaxDataSize + 1));

// The block size has to follow the capacity in the pad's header, not MaxDataSize: 2500 bytes at a
// capacity of 1000 take at least three messages.
TEST_F(Broker, StreamsSplitAtASmallCapacity)
{
    PadLayout layout;
    layout.capacity = 1000;
    open(layout);
    const auto data = pattern(2500);
    std::vector<unsigned char> got;
    master([&](MasterPad& p) {
        while (got.size() < data.size()) {
            ASSERT_TRUE(p.waitMaster(5000));
            ASSERT_LE(p.view().message_size(), 1000u);
            got.insert(got.end(), p.view().payload(), p.view().payload() + p.view().message_size());
            p.write(got.size() < data.size() ? M2S_ClearToSend : M2S_Void, nullptr, 0);
            p.postSlave();
        }
    });
    EXPECT_TRUE(RpcSlaveBroker::send_data_block(data.data(), data.size()));
    master_.join();
    EXPECT_EQ(got, data);
}

// A first message that a receiver waiting for 100 bytes, starting with block 0, must refuse.
struct StreamFault {
    const char* name;
    std::int32_t code;
    std::uint32_t size;
    std::int32_t block;
};

class BrokerStreamFaults : public Broker, public ::testing::WithParamInterface<StreamFault> {};

TEST_P(BrokerStreamFaults, AreProtocolErrors)
{
    PadLayout layout;
    layout.capacity = 4096;
    open(layout);
    const StreamFault f = GetParam();
    std::vector<unsigned char> buf(8192);
    // At most 4096 bytes are really written. For the 5000-byte case only the size in the header is
    // raised afterwards, so the message claims more than the pad holds without the test writing
    // past its end.
    pad_->write(f.code, buf.data(), std::min<std::uint32_t>(f.size, 4096), f.block);
    if (f.size > 4096)
        pad_->view().store(RpcMsgPad::OffMessageSize, std::int32_t(f.size));
    // Asking for 100 bytes makes 101 one too many, while the 50-byte block has an acceptable size
    // and fails by its number alone.
    EXPECT_THROW(RpcSlaveBroker::receive_data_block(buf.data(), 100), protocol_error) << f.name;
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokerStreamFaults,
                         ::testing::Values(StreamFault{"WrongCode", M2S_Void, 100, 0},
                                           StreamFault{"EmptyBlock", M2S_DataStream, 0, 0},
                                           StreamFault{"BlockOutOfSequence", M2S_DataStream, 50, 1},
                                           StreamFault{"BlockLargerThanMissing", M2S_DataStream, 101, 0},
                                           StreamFault{"BlockLargerThanPad", M2S_DataStream, 5000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Broker, ErrorsWhileWaiting)
{
    open();
    // No master thread runs for the first two cases: what already stands in the pad must be enough
    // to make send_message throw, or it would wait for an answer that never comes.
    pad_->write(M2S_Stop, nullptr, 0);
    try {
        RpcSlaveBroker::send_message(S2M_ProgressProc, nullptr, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "send_message: M2S_Stop encountered");
    }

    // Replaces the stop message, so that host_fatal is the only reason left for the error.
    pad_->write(M2S_Void, nullptr, 0);
    pad_->view().store(RpcMsgPad::OffHostFatal, 1);
    try {
        RpcSlaveBroker::send_message(S2M_ProgressProc, nullptr, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fatal error in host process\nCan't continue");
    }
    // Cleared so that the next send reaches the master and fails on the answer's code instead.
    pad_->view().store(RpcMsgPad::OffHostFatal, 0);

    master([](MasterPad& p) {
        ASSERT_TRUE(p.waitMaster(5000));
        p.write(200, nullptr, 0);
        p.postSlave();
    });
    try {
        RpcSlaveBroker::send_message(S2M_ProgressProc, nullptr, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RpcSlaveBroker: Synchronization error");
    }
}

// The payload begins with the record's own size word, which is checked against both the bytes
// received and the record type; the last argument is the pad's capacity.
TEST(SimpleMsgLoad, SizeRules)
{
    auto payload = [](std::uint32_t sizeWord) {
        std::vector<unsigned char> p(64, 0xAB);
        std::memcpy(p.data(), &sizeWord, 4);
        return p;
    };
    InitMsg rec;
    auto p = payload(8);
    load_simple_message(&rec, p.data(), 8, 64);
    // InitMsg takes 8 bytes, the size word and then entryIndex, which therefore holds four of the
    // 0xAB filler bytes.
    EXPECT_EQ(rec.entryIndex, std::int32_t(0xABABABAB));
    // A larger message_size than the record is accepted.
    InitMsg rec2;
    load_simple_message(&rec2, p.data(), 20, 64);
    EXPECT_EQ(rec2.size, 8u);

    auto expectError = [](std::vector<unsigned char> pl, std::uint32_t total, const char* text) {
        InitMsg r;
        try {
            load_simple_message(&r, pl.data(), total, 64);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    // The received length is judged before the record's size: a size word of 12 in 8 bytes is a
    // small buffer, while 12 in 12 bytes gets as far as the mismatch with the 8-byte record. A
    // length of 2 cannot even hold the size word.
    expectError(payload(8), 4, "SimpleMsgBase::load failed -- small buffer");
    expectError(payload(12), 8, "SimpleMsgBase::load failed -- small buffer"); // also differs from the record
    expectError(payload(12), 12, "SimpleMsgBase::load failed -- invalid size");
    expectError(payload(4), 4, "SimpleMsgBase::load failed -- invalid size");
    expectError(payload(8), 65, "SimpleMsgBase::load failed -- small buffer"); // beyond the pad
    expectError(payload(8), 2, "SimpleMsgBase::load failed -- small buffer");
}

} // namespace
