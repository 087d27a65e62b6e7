#pragma once
// How the two sides of the pad wake each other: the master's two named
// semaphores, or spin counters inside the pad when the master asks for them.
#include <memory>
#include <string>

#include "RPC/RpcMsgPad.h"

namespace Veltrin::RPC {

class PadSignals {
public:
    virtual ~PadSignals() = default;
    virtual void post_master() = 0;
    virtual void post_slave() = 0;
    virtual bool try_slave() = 0;            // take one wake-up without waiting
    virtual bool wait_slave(int millis) = 0; // take one wake-up, waiting at most millis
    virtual const void* master_handle() const { return nullptr; }
    virtual const void* slave_handle() const { return nullptr; }
};

// Opens the master's existing semaphores; throws an interprocess error with
// the system's error code when either cannot be opened.
std::unique_ptr<PadSignals> open_semaphore_signals(const SemaphoreNames& names);
// Spin counters flag_master / flag_slave of the pad.
std::unique_ptr<PadSignals> make_spin_signals(PadView pad);

} // namespace Veltrin::RPC
