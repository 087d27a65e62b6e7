/*
 * Plays the master's side of the pad protocol on the slave's own thread: each post to the master
 * writes the next scripted message into the pad and counts one wake-up, which the slave's wait
 * then takes. Nothing runs in parallel, so a plain integer can stand for the slave's semaphore.
 * The script has to be pushed before begin(), because an empty script delivers M2S_Stop at once.
 */
#include "ScriptedMaster.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "RPC/RpcMsgPad.h"

namespace Veltrin::Testing {

using namespace RPC;

class ScriptSignals final : public PadSignals {
public:
    explicit ScriptSignals(ScriptedMaster& m) : m_(m) {}
    void post_master() override
    {
        if (m_.deliverNext())
            ++m_.pending_;
    }
    void post_slave() override { ++m_.pending_; }
    bool try_slave() override
    {
        if (m_.pending_ == 0)
            return false;
        --m_.pending_;
        return true;
    }
    bool wait_slave(int) override
    {
        // A script answers at once; a wait without an answer would never end,
        // unless the host has hit a fatal error, which the slave sees when its
        // wait times out.
        if (m_.pending_ == 0) {
            if (PadView(m_.memory_.data()).host_fatal() != 0)
                return false;
            throw std::runtime_error("scripted master: the slave waits for nothing");
        }
        --m_.pending_;
        return true;
    }

private:
    ScriptedMaster& m_;
};

ScriptedMaster::ScriptedMaster(std::uint32_t capacity)
    : memory_(RpcMsgPad::HeaderSize + capacity + 8, 0), capacity_(capacity)
{
    const PadView p(memory_.data());
    p.store(RpcMsgPad::OffVersion, RpcDataVersion);
    p.store(RpcMsgPad::OffMaxDataSize, std::int32_t(capacity));
    p.store(RpcMsgPad::OffMasterPid, 1);
    p.store(RpcMsgPad::OffByteOrder, RpcByteOrderMark);
    memory_[RpcMsgPad::OffBrokenSystem] = 1;
}

void ScriptedMaster::begin() { pending_ = deliverNext() ? 1 : 0; }

std::unique_ptr<PadSignals> ScriptedMaster::padSignals() { return std::make_unique<ScriptSignals>(*this); }

bool ScriptedMaster::deliverNext()
{
    const PadView p(memory_.data());
    ScriptedMessage m;
    if (script_.empty()) {
        m.code = M2S_Stop;
    } else {
        m = std::move(script_.front());
        script_.pop_front();
    }
    ++delivered_;
    // Only the capacity stated in the header changes here; the memory keeps its constructed size,
    // so the copy below is clamped to capacity_ instead of this value.
    if (m.capacity >= 0)
        p.store(RpcMsgPad::OffMaxDataSize, std::int32_t(std::uint32_t(m.capacity)));
    // The previous message's code and size stay in the pad, and begin() or post_master() adds no
    // wake-up.
    if (m.hostFatal) {
        p.store(RpcMsgPad::OffHostFatal, 1);
        return false;
    }
    const std::size_t n = std::min<std::size_t>(m.payload.size(), capacity_);
    if (n)
        std::memcpy(p.payload(), m.payload.data(), n);
    p.store(RpcMsgPad::OffBlockNumber, m.block);
    // The claim may differ from what was copied: 10 payload bytes with a claimedSize of 970 give a
    // message_size of 970.
    p.store(RpcMsgPad::OffMessageSize, std::int32_t(m.claimedSize >= 0 ? std::uint32_t(m.claimedSize) : n));
    p.store(RpcMsgPad::OffMessageCode, m.code);
    return true;
}

} // namespace Veltrin::Testing
