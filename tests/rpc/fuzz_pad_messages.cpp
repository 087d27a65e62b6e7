// Feeds a script of master messages, decoded from the input, to the slave's
// glue loop: every code, size (32-bit message sizes included), block number,
// record and answer comes from the input, and so do a raised payload capacity
// and a host that hits a fatal error (format: PadScript.h). Both entry points
// are offered: the product's (index 0, Start without the window: parameter
// record, tree transport, host image adapter and profile) and the test entry
// (index 2).
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "PadScript.h"
#include "RPC/RpcLog.h"
#include "RPC/RpcSlaveBroker.h"
#include "ScriptedMaster.h"
#include "glue/GlueEntryTable.h"
#include "glue/GlueMain.h"
#include "glue/HostGuards.h"
#include "glue/HostImageAdapter.h"
#include "glue/HostSuites.h"
#include "glue/ParameterTreeTransport.h"
#include "glue/ProductEntry.h"
#include "glue/RectExchange.h"

#include <QtGlobal>

namespace {

struct Stopped {}; // the process would have stopped here

bool trace() { return std::getenv("LUMIDOR_FUZZ_TRACE") != nullptr; }

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The process's own HOME, removed when the process ends.
struct FuzzHome {
    std::filesystem::path path;
    ~FuzzHome()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ::setenv("VELTRIN_UNATTENDED", "1", 1);
    ::setenv("LUMIDOR_TEST", "1", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("VELTRIN_NO_SYSLOG", "1", 1);
    // The application object keeps its settings under HOME.
    static FuzzHome home;
    std::string name = (std::filesystem::temp_directory_path() / "lumidor-pad-fuzz-home-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        std::abort();
    home.path = name;
    ::setenv("HOME", name.c_str(), 1);
    ::unsetenv("VELTRIN_RPC_LOG");
    Veltrin::RPC::set_rpc_log_path("/dev/null");
    Veltrin::RPC::set_alert_presenter([](const std::string&) {});
    Veltrin::RPC::set_process_terminator([](int) { throw Stopped{}; });
    Veltrin::RPC::RpcSlaveBroker::set_master_gone_handler([] { throw Stopped{}; });
    Veltrin::Glue::setProductEntryPoint(slave_ENTRYPOINT);
    // The product's log lines would only slow the run down.
    if (!trace())
        qInstallMessageHandler(quietMessages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Veltrin;
    setUpOnce();
    Testing::ScriptedMaster master(4096);
    for (Testing::ScriptedMessage& m : Testing::decodePadScript(data, size, 512))
        master.push(std::move(m));
    master.begin();
    try {
        RPC::RpcSlaveBroker::attach(master.pad(), master.length(), master.padSignals(), [] { return true; });
        Glue::run_glue_loop("fuzz-pad");
    } catch (const Stopped&) {
        if (trace())
            std::fprintf(stderr, "stopped\n");
    } catch (const std::exception& e) {
        if (trace())
            std::fprintf(stderr, "error: %s\n", e.what());
    }
    if (trace())
        std::fprintf(stderr, "%zu messages delivered\n", master.delivered());
    // What one process would have left behind.
    RPC::RpcSlaveBroker::doneBroker();
    Glue::dropLockedHandles();
    Glue::clearRectHolders();
    Glue::dropParameterTrees();
    Glue::forgetHostColorProfile();
    try {
        Glue::rethrowDeferredHostFailure();
    } catch (...) {}
    // The neural runtime that the product entry started ends here, as the
    // process would end it before exit: left to the exit handlers, its start
    // (loading the library, the self test) could still be running while the
    // library's own statics are destroyed. Later inputs run without it.
    Glue::endProductProcess();
    return 0;
}
