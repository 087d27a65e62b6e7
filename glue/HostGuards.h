#pragma once
// Scoped holds on host resources, and the rule for their closing calls: a
// guard that talks to the host never throws from its destructor. While an
// exception unwinds, the pad is in no state for another exchange (and a second
// exception would abort the process), so the call is skipped and logged. On
// other paths a failed call is logged and kept; the glue raises it once the
// entry point has returned, so the loop still ends with it.
#include <cstdint>
#include <exception>
#include <functional>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

// Counts the exceptions in flight when a guard is made, so its destructor can
// tell unwinding from an ordinary end of scope.
class UnwindProbe {
public:
    bool unwinding() const noexcept { return std::uncaught_exceptions() > count_; }

private:
    int count_ = std::uncaught_exceptions();
};

// Runs a guard's closing call from its destructor under the rule above.
void closeFromDestructor(const char* what, const UnwindProbe& probe, const std::function<void()>& close) noexcept;

// The failure a destructor had to keep, if any; raised (once) by the glue.
void rethrowDeferredHostFailure();
bool hasDeferredHostFailure();

// A master handle locked for reading or writing its contents. The size is the
// size of the copy actually held, taken after the lock: an earlier answer of
// the master may be out of date by then, and nothing may be read or written
// beyond what is held.
class HostHandleLock {
public:
    HostHandleLock() = default;
    explicit HostHandleLock(Handle h);
    ~HostHandleLock();
    HostHandleLock(const HostHandleLock&) = delete;
    HostHandleLock& operator=(const HostHandleLock&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    Ptr data() const { return data_; }
    std::int32_t size() const { return size_; }
    // Unlocks now; on this path a failure reaches the caller.
    void unlock();

private:
    Handle handle_ = nullptr;
    Ptr data_ = nullptr;
    std::int32_t size_ = 0;
    UnwindProbe probe_;
};

} // namespace Veltrin::Glue
