/*
 * Runs the closing calls of host guards without letting an exception out of a destructor.
 * HostHandleLock locks in its constructor and its destructor unlocks through closeFromDestructor,
 * which either skips the call or parks its failure in one process-wide slot. The glue later
 * empties that slot through rethrowDeferredHostFailure.
 */
#include "glue/HostGuards.h"

#include "RPC/RpcLog.h"
#include "glue/HostImageAdapter.h"

#include <algorithm>
#include <utility>

namespace Veltrin::Glue {
namespace {

std::exception_ptr& deferred()
{
    static std::exception_ptr failure;
    return failure;
}

const char* describe(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void closeFromDestructor(const char* what, const UnwindProbe& probe, const std::function<void()>& close) noexcept
{
    if (probe.unwinding()) {
        RPC::rpc_log_always("%s skipped: an error is unwinding\n", what);
        return;
    }
    try {
        close();
    } catch (...) {
        const std::exception_ptr e = std::current_exception();
        RPC::rpc_log_always("%s failed: %s\n", what, describe(e));
        // The first failure wins: a later one is logged but does not replace the one already kept.
        if (!deferred())
            deferred() = e;
    }
}

bool hasDeferredHostFailure() { return deferred() != nullptr; }

void rethrowDeferredHostFailure()
{
    // The slot is emptied before the throw, so a second call does nothing.
    if (std::exception_ptr e = std::exchange(deferred(), nullptr))
        std::rethrow_exception(e);
}

HostHandleLock::HostHandleLock(Handle h) : handle_(h)
{
    if (!h)
        return;
    data_ = hostLockHandle(h, false);
    if (!data_)
        return;
    // The glue answers the size of a locked handle from its own copy.
    size_ = std::max<std::int32_t>(0, hostGetHandleSize(h));
}

HostHandleLock::~HostHandleLock()
{
    if (data_)
        closeFromDestructor("unlocking a host handle", probe_, [this] { unlock(); });
}

void HostHandleLock::unlock()
{
    if (!data_)
        return;
    // Cleared before the host call, so if that call throws, the destructor finds no data and does
    // not unlock twice.
    data_ = nullptr;
    size_ = 0;
    hostUnlockHandle(handle_);
}

} // namespace Veltrin::Glue
