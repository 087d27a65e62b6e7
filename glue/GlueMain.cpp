/*
 * Connects this process to a master through the pad and serves its commands until a stop, a dead
 * master or an error. GlueMain() prepares hooks and logs and hands the pad path to
 * work_as_slave(), whose loop reads the current message code and lets dispatch() bracket the
 * matching handler with two state machine events. Errors leave the handlers as exceptions and end
 * in slave_exception_handler(), which finishes the process. The connected() flag, set during the
 * M2S_Init handshake, is shared by the exit paths so that the farewell is sent once.
 */
#include "glue/GlueMain.h"

#include "RPC/RpcErrors.h"
#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/GlueEntryTable.h"
#include "glue/GlueMachine.h"
#include "glue/GlueSelectors.h"
#include "glue/HostCallHooks.h"
#include "platform/ProcessInfo.h"
#include "platform/Unwinder.h"

#include <cxxabi.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Veltrin::Glue {

using namespace RPC;

namespace {

// True from an accepted M2S_Init until the next disconnectFromMaster(). It starts false, so a
// failed handshake sends no farewell.
bool& connected()
{
    static bool c = false;
    return c;
}

// __cxa_demangle() returns a malloc'ed buffer, hence the std::free deleter. A name it cannot
// decode comes back unchanged; "St13runtime_error" becomes "std::runtime_error".
std::string demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

std::string buildSystemInfo()
{
    utsname u{};
    int major = 0, minor = 0, patch = 0;
    // Scanning stops at the first part that does not match and leaves the rest 0: "1.2-x" gives 1,
    // 2, 0.
    if (::uname(&u) == 0)
        std::sscanf(u.release, "%d.%d.%d", &major, &minor, &patch);
    std::string text =
        "Linux " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + " (x86_64)";
    // The shift by 20 turns bytes into whole units of 1048576: 8589934592 bytes print as 8192Mb.
    text += "  Processors:" + std::to_string(Platform::processorCount()) +
            " RAM:" + std::to_string(Platform::physicalMemoryBytes() >> 20) + "Mb";
    return text;
}

// One command of the master, as the dispatch table says.
void dispatch(std::unique_ptr<GlueMachine>& machine, std::int32_t code)
{
    // If the handler throws, Return is not posted and the exception leaves the loop, so no further
    // command is served from the half-finished state.
    auto serve = [&](GlueEvent ev, auto&& handler) {
        machine->post(ev);
        handler();
        machine->post(GlueEvent::Return);
    };
    switch (code) {
    // The reset goes through the caller's pointer, so the loop in run_glue_loop() finds a null
    // machine and ends.
    case M2S_Stop:
        machine->terminate();
        machine.reset();
        break;
    case M2S_About: serve(GlueEvent::About, [] { glueProcessAbout(); }); break;
    case M2S_Parameters: serve(GlueEvent::Parameters, [] { glueProcessSelector(filterSelectorParameters); }); break;
    case M2S_Prepare: serve(GlueEvent::Prepare, [] { glueProcessSelector(filterSelectorPrepare); }); break;
    case M2S_Start: serve(GlueEvent::Start, [] { glueProcessSelector(filterSelectorStart); }); break;
    case M2S_Continue: serve(GlueEvent::Continue, [] { glueProcessSelector(filterSelectorContinue); }); break;
    case M2S_Finish: serve(GlueEvent::Finish, [] { glueProcessSelector(filterSelectorFinish); }); break;
    // GlueEvent has no automation member, so this command shares the Start event.
    case M2S_Automation: serve(GlueEvent::Start, [] { glueProcessAutomation(); }); break;
    case M2S_AlienCall: serve(GlueEvent::AlienCall, [] {}); break;
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "Unexpected message id = %d", code);
        throw std::runtime_error(text);
    }
    }
}

} // namespace

// The text is built on the first call and kept in a static, so the returned pointer stays valid
// for later callers.
const char* systemInfoText()
{
    static const std::string text = buildSystemInfo();
    return text.c_str();
}

// Returns false when the wait fails or the first message is not M2S_Init, and throws
// protocol_error for a bad entry index. In these cases connected() is not set.
bool connectToMaster()
{
    const PadView p = RpcSlaveBroker::view();
    rpc_log("connectToMaster()... broken_system: %d flag_master: %d flag_slave: %d\n", int(p.broken_system()),
            p.flag_master(), p.flag_slave());
    if (!RpcSlaveBroker::slave_wait(5000)) {
        rpc_log("connectToMaster()... slave_wait() failed, broken_system: %d flag_master: %d flag_slave: %d\n",
                int(p.broken_system()), p.flag_master(), p.flag_slave());
        return false;
    }
    rpc_log("slave_wait() passed\n");
    if (RpcSlaveBroker::message_code() != M2S_Init) {
        rpc_log("message_code() == %d, expected %d [M2S_Init]\n", RpcSlaveBroker::message_code(), int(M2S_Init));
        return false;
    }
    rpc_log("received M2S_Init [%d], %d bytes\n", RpcSlaveBroker::message_code(),
            int(RpcSlaveBroker::message_size()));
    InitMsg init;
    RpcSlaveBroker::load(init);
    // Only the defined entries may be selected; any other index is the
    // master's fault, never a call through an unchecked table slot.
    if (!selectEntryPoint(init.entryIndex)) {
        char text[80];
        std::snprintf(text, sizeof text, "Invalid entry point index %d in M2S_Init", init.entryIndex);
        rpc_log_always("%s\n", text);
        throw protocol_error(text);
    }
    rpc_log("selected EP # %d\n", init.entryIndex);
    // Set before the answer goes out: if send_record() throws, disconnectFromMaster() still wakes
    // the master.
    connected() = true;
    InitedMsg inited;
    inited.pid = ::getpid();
    RpcSlaveBroker::send_record(S2M_Inited, inited);
    rpc_log("'S2M_Inited' message sent\n");
    rpc_log("connectToMaster() : OK\n");
    return true;
}

void disconnectFromMaster() noexcept
{
    rpc_log("Glue: disconnectFromMaster()\n");
    // Wake the master once per connection, however often the exit paths call this.
    if (!connected())
        return;
    // Cleared before the post, so a failed farewell is not tried again.
    connected() = false;
    // The farewell runs from the machine's exit, also while an error unwinds:
    // it must not throw, and a lost farewell changes nothing for the slave.
    try {
        RpcSlaveBroker::post_master();
    } catch (const std::exception& e) {
        rpc_log_always("disconnectFromMaster: the master was not woken: %s\n", e.what());
    } catch (...) {
        rpc_log_always("disconnectFromMaster: the master was not woken\n");
    }
}

// Must run inside a catch block: the bare throw re-raises the current exception to sort it by
// type, and with none active it would call std::terminate().
void slave_exception_handler()
{
    try {
        throw;
    } catch (const std::exception& e) {
        rpc_alert("std::exception %s: %s\n", demangled(typeid(e).name()).c_str(), e.what());
    } catch (const char* text) {
        rpc_alert("exception: %s", text);
    } catch (...) {
        rpc_alert("Unknown Exception raised");
    }
    rpc_log("[HostEmu] slave_exception_handler\n");
    disconnectFromMaster();
    RpcSlaveBroker::doneBroker();
    terminate_process(15);
}

int run_glue_loop(const char* padPath)
{
    rpc_log("work_as_slave, parent pid = %d\n", RpcSlaveBroker::host_id());
    // When a command throws, unwinding destroys this machine before work_as_slave() reaches its
    // handler. The handler's own disconnectFromMaster() then sends nothing if the machine's exit
    // has already done so.
    auto machine = std::make_unique<GlueMachine>(GlueMachine::padConnection(padPath));
    machine->start();
    if (machine->terminated())
        throw std::runtime_error("Error initializing FSM");
    // The null test comes first because dispatch() resets the pointer on M2S_Stop.
    while (machine && !machine->terminated() && RpcSlaveBroker::master_alive()) {
        const std::int32_t code = RpcSlaveBroker::message_code();
        rpc_log("message_code() = %d\n", code);
        dispatch(machine, code);
    }
    if (machine && !machine->terminated()) {
        rpc_log("work_as_slave: host is not running (dead?)\n");
        // Nobody is left to disconnect from: leave without the outer state's exit.
        (void)machine.release();
    } else
        rpc_log("work_as_slave: machine terminated\n");
    return 0;
}

int work_as_slave(const char* padPath)
{
    try {
        return run_glue_loop(padPath);
    } catch (...) {
        // Declared [[noreturn]], which is why no return statement follows the catch.
        slave_exception_handler();
    }
}

int GlueMain(int argc, char** argv)
{
    Platform::loadUnwinder();
    // glib ends the process when one of its allocations fails; Qt's own
    // event dispatcher leaves memory running out to the process's handlers.
    ::setenv("QT_NO_GLIB", "1", 0);
    const HostCallHooks& hooks = hostCallHooks();
    if (hooks.handleCommandLineOptions(argc, argv))
        return 0;
    hooks.createPlatformApplication();
    // Tested after the options hook, which takes argc by reference and may have shortened it. The
    // program name, the pad path and two log paths must remain, which makes 4.
    if (argc < 4) {
        hooks.showInstallationMessage(argc, argv);
        return -1;
    }
    const std::string padPath = argv[1];
    const std::string rpcLogPath = argv[2];
    const std::string appLogPath = argv[3];
    set_rpc_log_path(rpcLogPath.c_str());
    hooks.setHostLogFilePath(appLogPath);
    hooks.initLogger();
    rpc_log("System info:\n\t%s\n", systemInfoText());
    rpc_log("[GlueMain] Start\n");
    hooks.bringToFront();
    const int result = work_as_slave(padPath.c_str());
    rpc_log("[GlueMain] Finish\n");
    return result;
}

} // namespace Veltrin::Glue
