/*
 * Runs the glue loop on the calling thread and the master on a second one, with both talking
 * through the host's pad. runInProcess installs the hooks once, posts the first message, starts
 * the master thread, and joins it after the loop has ended. An exception from either side is
 * carried over and rethrown to the caller.
 */
#include "InProcess.h"

#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "glue/FoundationHooks.h"
#include "glue/GlueEntryTable.h"
#include "glue/GlueMain.h"
#include "glue/ProductEntry.h"
#include "product/window/WindowStart.h"

#include <QCoreApplication>

#include <exception>
#include <thread>

namespace Veltrin::StandinHost {
namespace {

std::function<void()>& onApplication()
{
    // A function-local static is ready on first use, whichever function asks first.
    static std::function<void()> f;
    return f;
}

void applicationMade()
{
    if (onApplication())
        onApplication()();
}

void setUpOnce()
{
    // Runs once per process: registering the routine again would call the callback more than once
    // for each application object.
    static const bool done = [] {
        Glue::installFoundationHooks();
        Glue::setProductEntryPoint(slave_ENTRYPOINT);
        installProductWindow();
        qAddPreRoutine(&applicationMade);
        return true;
    }();
    (void)done;
}

} // namespace

void setOnApplication(std::function<void()> callback) { onApplication() = std::move(callback); }

int runInProcess(StandinHost& host, const std::function<void(StandinHost&)>& master)
{
    setUpOnce();
    RPC::set_rpc_log_path(host.rpcLogPath().c_str());
    // The init message is in the pad before the loop starts. Its answer is awaited on the master
    // thread, since this thread has to run the loop.
    host.launchOnly();
    std::exception_ptr failure;
    std::thread masterThread([&] {
        try {
            host.awaitInited();
            master(host);
        } catch (const SlaveExited&) {
            // The loop ended on its own (the master asked it to).
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            // Sent after a failure too, so that a loop still waiting for a message can end. Errors
            // no longer matter here.
            host.answer(RPC::M2S_Stop);
        } catch (...) {}
    });
    int status = -1;
    try {
        status = Glue::run_glue_loop(host.padPath().c_str());
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // A negative value would read as still running. This must come before the join, because the
    // master may be polling for the end.
    host.markInProcessEnded(status < 0 ? 0 : status);
    masterThread.join();
    if (failure)
        std::rethrow_exception(failure);
    return status;
}

} // namespace Veltrin::StandinHost
