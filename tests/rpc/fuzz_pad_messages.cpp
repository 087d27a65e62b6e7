// Feeds a script of master messages, decoded from the input, to the slave's
// glue loop: every size, code, block number and record comes from the input.
// Input: repeated [code u8][flags u8][size u16 LE][block u8][payload: size bytes]
//   flags bit 0: claim a message_size of size * 97 (beyond the payload)
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "RPC/RpcLog.h"
#include "RPC/RpcSlaveBroker.h"
#include "ScriptedMaster.h"
#include "glue/GlueMain.h"
#include "glue/HostSuites.h"
#include "glue/RectExchange.h"

namespace {

struct Stopped {};  // the process would have stopped here

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    ::setenv("VELTRIN_UNATTENDED", "1", 1);
    ::setenv("LUMIDOR_TEST", "1", 1);
    ::unsetenv("VELTRIN_RPC_LOG");
    Veltrin::RPC::set_rpc_log_path("/dev/null");
    Veltrin::RPC::set_alert_presenter([](const std::string&) {});
    Veltrin::RPC::set_process_terminator([](int) { throw Stopped{}; });
    Veltrin::RPC::RpcSlaveBroker::set_master_gone_handler([] { throw Stopped{}; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Veltrin;
    setUpOnce();
    Testing::ScriptedMaster master(4096);
    std::size_t pos = 0;
    int messages = 0;
    while (pos + 5 <= size && messages < 64) {
        Testing::ScriptedMessage m;
        m.code = data[pos];
        const std::uint8_t flags = data[pos + 1];
        std::size_t n = data[pos + 2] | (std::size_t(data[pos + 3]) << 8);
        m.block = data[pos + 4];
        pos += 5;
        n = std::min(n, size - pos);
        m.payload.assign(data + pos, data + pos + n);
        pos += n;
        if (flags & 1) m.claimedSize = std::int64_t(n) * 97;
        master.push(std::move(m));
        ++messages;
    }
    master.begin();
    try {
        RPC::RpcSlaveBroker::attach(master.pad(), master.length(), master.signals(), [] { return true; });
        Glue::run_glue_loop("fuzz-pad");
    } catch (const Stopped&) {
        if (std::getenv("LUMIDOR_FUZZ_TRACE")) std::fprintf(stderr, "stopped\n");
    } catch (const std::exception& e) {
        if (std::getenv("LUMIDOR_FUZZ_TRACE")) std::fprintf(stderr, "error: %s\n", e.what());
    }
    if (std::getenv("LUMIDOR_FUZZ_TRACE")) std::fprintf(stderr, "%zu messages delivered\n", master.delivered());
    RPC::RpcSlaveBroker::doneBroker();
    Glue::dropLockedHandles();
    Glue::clearRectHolders();
    return 0;
}
