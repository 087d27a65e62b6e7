// The glue machine's exit wakes the master as a farewell, also while an error
// unwinds out of the loop; a farewell that fails must not abort the process.
#include <gtest/gtest.h>

#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/GlueMain.h"
#include "glue/HostSuites.h"
#include "glue/RectExchange.h"
#include "rpc/ScriptedMaster.h"

#include <cstdlib>
#include <stdexcept>

using namespace Veltrin;
using namespace Veltrin::RPC;

namespace {

// The script's signals, with a master semaphore that fails from the n-th post on.
class FailingFarewell final : public PadSignals {
public:
    FailingFarewell(std::unique_ptr<PadSignals> inner, int failFrom) : inner_(std::move(inner)), failFrom_(failFrom)
    {}
    void post_master() override
    {
        if (++posts_ >= failFrom_)
            throw std::runtime_error("sem_post: invalid semaphore");
        inner_->post_master();
    }
    void post_slave() override { inner_->post_slave(); }
    bool try_slave() override { return inner_->try_slave(); }
    bool wait_slave(int millis) override { return inner_->wait_slave(millis); }
    const void* master_handle() const override { return this; }

private:
    std::unique_ptr<PadSignals> inner_;
    int failFrom_;
    int posts_ = 0;
};

TEST(GlueFarewell, FailingFarewellWhileAnErrorUnwindsKeepsTheError)
{
    ::setenv("LUMIDOR_TEST", "1", 1);
    set_rpc_log_path("/dev/null");
    set_alert_presenter([](const std::string&) {});
    Testing::ScriptedMaster master(4096);
    InitMsg init;
    init.entryIndex = 2; // the test entry
    master.push(
        {M2S_Init, {reinterpret_cast<unsigned char*>(&init), reinterpret_cast<unsigned char*>(&init) + sizeof init}});
    // The test entry throws for the data word 0xBAD.
    FilterRecordMsg start;
    start.set<std::int64_t>(8, 0xBAD);
    master.push({M2S_Start, {start.raw, start.raw + sizeof start.raw}});
    master.begin();
    // S2M_Inited is the first post; the farewell the second.
    RpcSlaveBroker::attach(master.pad(), master.length(), std::make_unique<FailingFarewell>(master.padSignals(), 2),
                           [] { return true; });
    try {
        Glue::run_glue_loop("scripted");
        ADD_FAILURE() << "the loop ended without the entry's error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "test entry: failure requested");
    }
    RpcSlaveBroker::doneBroker();
    Glue::dropLockedHandles();
    Glue::clearRectHolders();
    set_alert_presenter({});
}

} // namespace
